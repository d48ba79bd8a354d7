// The text page's object without a window: the scripted repository, fake
// players, and pushes, look-ups and toasts caught.

#include "features/sentence/presentation/lecture_text_details_page.h"

#include "tests/features/sentence/presentation/scripted_textbook_repository.h"
#include "tests/support/await_task.h"
#include "tests/support/test_support.h"
#include "tests/vanto_audio/fake_player_runtime.h"

#include "core/toast/app_toast.h"
#include "vanto_audio/src/audio/audio_runtime.h"
#include "vanto_audio/src/audio/audio_session.h"

#include <gtest/gtest.h>

namespace movra::features::sentence {
namespace {

using shared::UnitInfoBean;
using shared::UnitSentenceInfoBean;

// Tests the text page's object on its own, with the container, the params and the hooks set by
// hand instead of by a window. The page loads from the scripted repository and plays through a
// session on fake players, while the hooks write its pushes and look-ups into lists the tests
// read. Loading and playing go on after a call returns, so the tests run pending work or poll
// until the change shows. The cache finds no file and ignores requests to warm or evict.
class PageCache final : public vanto_audio::AudioCache
{
public:
    QCoro::Task<std::optional<QString>> get(QString, bool) override { co_return std::nullopt; }
    void warm(const QString &) override {}
    void evict(const QString &) override {}
};

UnitPageInfoBean pageOf(std::optional<qint64> id)
{
    UnitPageInfoBean page;
    page.pageId = id;
    page.pageName = QStringLiteral("P%1").arg(id.value_or(0));
    return page;
}

// The spaces around the text are part of the test data, and the single word in the list is the one
// the word taps name.
UnitSentenceInfoBean sentenceOf(qint64 id)
{
    UnitSentenceInfoBean sentence;
    sentence.sentenceId = id;
    sentence.nameEn = QStringLiteral(" Sentence %1. ").arg(id);
    sentence.voiceUsUrl = QStringLiteral("https://a/s%1.mp3").arg(id);
    sentence.textList = std::vector<shared::SentenceTextWordBean>{
        shared::SentenceTextWordBean{.words = QStringLiteral("Sentence")}};
    return sentence;
}

class LectureTextDetailsPageTest : public ::testing::Test
{
protected:
    LectureTextDetailsPageTest()
    {
        core::AppToast::resetForTests();
        repository->units = {UnitInfoBean{.unitId = 3, .unitName = QStringLiteral("Unit 1")}};
        repository->pages[3] = {pageOf(11), pageOf(std::nullopt)};
        repository->sentences[11] = {sentenceOf(110), sentenceOf(111)};
        params.unitId = 3;
        params.bookId = 7;
        params.bookName = QStringLiteral("Unit 1");
        params.title = QStringLiteral("我的书");
        runtime = vanto_audio::test::makeFakePlayerRuntime(std::make_shared<PageCache>(), log, players);
    }
    // The page goes first because it plays through the session, which is disposed after it. The
    // toasts are global, so they are cleared for the next test.
    ~LectureTextDetailsPageTest() override
    {
        page.reset();
        runtime->disposeSession(&owner);
        core::AppToast::resetForTests();
    }

    // The container, params and hooks must be in place before componentComplete, which starts the
    // page's work; the repository has to be scripted before this call.
    void open()
    {
        page = std::make_unique<LectureTextDetailsPage>();
        page->setContainer(&container);
        page->setParams(params);
        // The hooks capture the fixture, so the page must not outlive it. The delete question is
        // always answered with yes.
        page->setHooks({.push = [this](const QString &location) { pushes << location; },
                        .confirmDelete = []() -> QCoro::Task<std::optional<bool>> { co_return true; },
                        .lookUp = [this](const QString &word) { lookUps << word; },
                        .audioSession = [this] { return runtime->session(&owner); }});
        page->componentComplete();
        settle();
    }
    // Asks the session itself instead of the page, through the same owner address that the hook
    // uses, so both see one session.
    bool playing() const
    {
        return runtime->session(&owner)->snapshot().status ==
               vanto_audio::AudioSessionStatus::playing;
    }
    QStringList toasts() const
    {
        QStringList texts;
        for (const auto &request : core::AppToast::pending())
            texts << request.message;
        return texts;
    }
    static void settle() { movra::test::processPending(); }

    std::shared_ptr<test::ScriptedTextbookRepository> repository = std::make_shared<test::ScriptedTextbookRepository>();
    router::LectureTextDetailsParams params;
    platform::Container container{{.overrides = {textbookRepositoryProvider.overrideWithValue(
                                       std::static_pointer_cast<TextbookRepository>(repository))}}};
    std::shared_ptr<vanto_audio::test::FakeMediaPlayer::Log> log =
        std::make_shared<vanto_audio::test::FakeMediaPlayer::Log>();
    std::vector<vanto_audio::test::FakeMediaPlayer *> players;
    std::shared_ptr<vanto_audio::AudioRuntime> runtime;
    // Only its address is used, as the key of the session; the number has no meaning.
    int owner = 0;
    std::unique_ptr<LectureTextDetailsPage> page;
    QStringList pushes;
    QStringList lookUps;
};

TEST_F(LectureTextDetailsPageTest, AVisitPlaysItsFirstSentenceOnceAndExercisesOpenOnTheShownPage)
{
    open();
    // Nothing has been tapped yet: opening the page is enough to start the first sentence.
    ASSERT_TRUE(movra::test::runUntil([this] { return playing(); }, 10'000));
    EXPECT_EQ(page->pages().size(), 2);
    ASSERT_NE(page->tabs(), nullptr);
    EXPECT_EQ(page->tabs()->length(), 2);

    // Opening an exercise stops the player before the test looks at the push, and the address
    // carries the id of the page shown, 11.
    page->chooseExercise(1);
    EXPECT_FALSE(page->player()->isPlaying());
    ASSERT_EQ(pushes.size(), 1);
    EXPECT_EQ(pushes.at(0), QStringLiteral("/sentence/recite-text?unitId=3&bookId=7&pageId=11"));

    // The second page has no id: no exercise but the follow reading opens.
    page->tapTab(1);
    settle();
    // The cursor follows the tab with a delay, and the exercise choice below depends on it.
    ASSERT_TRUE(movra::test::runUntil([this] { return page->cursorPage() == 1; }, 10'000));
    page->chooseExercise(3);
    // Still the one push from before: without a page id the choice ends in a toast.
    EXPECT_EQ(pushes.size(), 1);
    EXPECT_EQ(toasts(), QStringList{QStringLiteral("课文页面信息异常，请刷新后重试")});
    page->follow();
    ASSERT_EQ(pushes.size(), 2);
    EXPECT_TRUE(pushes.at(1).startsWith(QStringLiteral("/sentence/lecture-text-follow?unitId=3&bookId=7")));
    // Follow reading names the page by its index, which exists even where the id does not.
    EXPECT_TRUE(pushes.at(1).contains(QStringLiteral("pageIndex=1")));
}

TEST_F(LectureTextDetailsPageTest, AFirstPageWithoutSentencesStartsNothingUntilAPageWithSentencesIsShown)
{
    // The first page has an id but an empty sentence list, so there is something to load but
    // nothing to play.
    repository->pages[3] = {pageOf(12), pageOf(11)};
    repository->sentences[12] = {};
    open();
    settle();
    EXPECT_FALSE(playing());
    // Settling on the second page starts its sentences without a tap, since no playback has begun
    // on this visit.
    page->pageSettled(1);
    ASSERT_TRUE(movra::test::runUntil([this] { return playing(); }, 10'000));
    EXPECT_EQ(page->cursorPage(), 1);
}

TEST_F(LectureTextDetailsPageTest, WithEnglishCoveredAWordTapUncoversThenLooksUp)
{
    open();
    ASSERT_TRUE(movra::test::runUntil([this] { return page->player()->isPlaying(); }, 10'000));
    // Cover 2 hides the English text, so the first tap on a word only uncovers sentence 110 and
    // the second one looks the word up.
    page->setCoverIndex(2);
    page->tapWord(0, 0, QStringLiteral("Sentence"));
    EXPECT_EQ(page->controller()->state().value().revealedSentenceIds, std::vector<qint64>{110});
    EXPECT_TRUE(lookUps.isEmpty());
    page->tapWord(0, 0, QStringLiteral("Sentence"));
    EXPECT_EQ(lookUps, QStringList{QStringLiteral("Sentence")});
    // The look-up also stops the sentence that was playing.
    EXPECT_FALSE(page->player()->isPlaying());

    // Off the playing sentence a tap plays that sentence once.
    page->tapWord(0, 1, QStringLiteral("Sentence"));
    // Still one look-up, because the tapped sentence is not the one at the cursor.
    EXPECT_EQ(lookUps.size(), 1);
    ASSERT_TRUE(movra::test::runUntil([this] { return page->cursorSentence() == 1; }, 10'000));
}

TEST_F(LectureTextDetailsPageTest, ASentenceTapUncoversOnlyACoveredSentence)
{
    open();
    // Shown uncovered anyway: no reveal is kept (a cover change forgets them).
    page->tapSentence(1);
    EXPECT_TRUE(page->controller()->state().value().revealedSentenceIds.empty());
    page->setCoverIndex(1);
    page->tapSentence(1);
    // The tap gives the index 1 and the state keeps the sentence's id, 111.
    EXPECT_EQ(page->controller()->state().value().revealedSentenceIds, std::vector<qint64>{111});
    ASSERT_TRUE(movra::test::runUntil([this] { return page->cursorSentence() == 1; }, 10'000));
}

TEST_F(LectureTextDetailsPageTest, DeletingTheLastPageOfAnOwnBookLeavesTheEmptyUnit)
{
    params.dataType = router::SentenceContentSource::selfCreated;
    repository->pages[3] = {pageOf(11)};
    open();
    ASSERT_TRUE(movra::test::runUntil([this] { return playing(); }, 10'000));
    // Emptied before the delete, so that the reload after it finds no page left.
    repository->pages[3] = {};
    movra::test::await(page->deletePageFlow());
    settle();
    EXPECT_TRUE(repository->calls.contains(QStringLiteral("delete 11")));
    EXPECT_TRUE(page->pages().isEmpty());
    // Without pages there are no tabs at all, so code using them has to allow for null.
    EXPECT_EQ(page->tabs(), nullptr);
    EXPECT_FALSE(playing());

    // A refused delete leaves the page as it was and says why.
    repository->pages[3] = {pageOf(11)};
    page->retry();
    // The retry is not awaited, so the page's return is polled before the next delete is tried.
    ASSERT_TRUE(movra::test::runUntil([this] { return page->pages().size() == 1; }, 10'000));
    repository->deleteFails = true;
    // The controller throws on a refused delete, but the flow catches it and shows a toast, so
    // this await does not throw.
    movra::test::await(page->deletePageFlow());
    EXPECT_EQ(page->pages().size(), 1);
    EXPECT_FALSE(toasts().isEmpty());
}

} // namespace
} // namespace movra::features::sentence
