// The follow-reading page in the application's router against the
// in-process stand-in, sounds on fake players: a sentenceIndex plays that
// sentence at once, the eye cycles the covers, a tapped word marks its
// first equal word while its card is open, a swipe during a recording
// keeps the take on the old sentence unscored and plays the next one, a
// record tap logged out asks for the login, a take is scored by the
// stand-in with stars and coloured words, and an article shows no tabs (an
// unfinished or bodiless one the empty view without the record bar).
// Screenshots at the three window sizes go to $MOVRA_SCREENSHOT_DIR when
// it is set.

#include "features/sentence/presentation/lecture_text_follow_details_page.h"
#include "features/sentence/presentation/sentence_qml.h"

#include "tests/features/wordbook/wordbook_window_test.h"

#include "features/sentence/data/repositories/textbook_repository.h"

#include "core/network/api/api_providers.h"
#include "shared/evaluation/voice_evaluation_gateway.h"
#include "vanto_audio/src/audio/audio_slot.h"

#include <QQuickItem>

namespace movra::features::sentence {
namespace {

// Used both to find the opened page and to wait until it has left the scene.
const QString kFollowPage = QStringLiteral("lectureTextFollowPage");

// The stand-in's evaluation upload is plain loopback http.
class LoopbackEvaluationTextbookRepository final : public TextbookRepository
{
public:
    explicit LoopbackEvaluationTextbookRepository(std::shared_ptr<platform::HttpClient> client)
        : TextbookRepository(client)
        , gateway_(std::move(client), nullptr, shared::OutsideAddressPolicy{.allowLoopback = true})
    {
    }
    // Replaces the evaluation request alone; pages, sentences and articles still go through the
    // base class. The arguments are taken by value so they can be moved into the request.
    QCoro::Task<Data<shared::VoiceEvaluationBean>> evaluateSentenceAudio(QString path, QString sentence) override
    {
        return gateway_.evaluate(vanto_audio::VoiceEvaluationRequest::sentence(std::move(path), std::move(sentence)));
    }

private:
    shared::VoiceEvaluationGateway gateway_;
};

class LectureTextFollowWindowTest : public wordbook::test::WordbookWindowTest
{
protected:
    LectureTextFollowWindowTest()
        : WordbookWindowTest({textbookRepositoryProvider.overrideWith([](platform::Ref &ref) {
              return std::static_pointer_cast<TextbookRepository>(
                  std::make_shared<LoopbackEvaluationTextbookRepository>(ref.watch(core::apiHttpClientProvider)));
          })})
    {
    }

    void SetUp() override
    {
        // The callback registers the sentence types with the engine, which the page's QML needs.
        // The fake players keep a log of their calls, and clips() reads it.
        showSignedIn([this](QQmlEngine &engine) { registerSentenceQml(engine, app); },
                     wordbook::test::WindowSound::fakePlayersOverLoopback);
    }
    // Each test leaves the page in the same way, whatever state it ended in.
    void TearDown() override { returnHome(kFollowPage); }

    // The query must bring its own question mark, as it is appended to the path unchanged.
    LectureTextFollowDetailsPage *open(const QString &query)
    {
        return openPage<LectureTextFollowDetailsPage>(QStringLiteral("/sentence/lecture-text-follow") + query,
                                                      kFollowPage);
    }
    // Several cards can hold items of the same name, so one visible match is enough and hidden
    // ones are passed over. Use shownOnCard when it matters which card shows the item.
    bool shown(const QString &name) const
    {
        for (QQuickItem *item : scene.findAll(name))
            if (item->isVisible())
                return true;
        return false;
    }
    // Whether the card of that index shows a visible item of that name.
    bool shownOnCard(int card, const QString &name) const
    {
        QQuickItem *item = scene.find(QStringLiteral("followCard%1").arg(card));
        // Walks the card's item tree with an explicit stack. If the card was not found the stack
        // starts with a null pointer, which the check below skips, so the answer is false.
        std::vector<QQuickItem *> open{item};
        while (!open.empty()) {
            QQuickItem *next = open.back();
            open.pop_back();
            if (!next)
                continue;
            if (next->objectName() == name && next->isVisible())
                return true;
            for (QQuickItem *child : next->childItems())
                open.push_back(child);
        }
        return false;
    }
    // The clips loaded so far: their file names.
    QStringList clips() const
    {
        QStringList names;
        for (const QString &call : log->calls)
            if (call.startsWith(QLatin1String("load ")))
                names << call.mid(5).section(QLatin1Char(' '), 0, 0).section(QLatin1Char('/'), -1);
        return names;
    }
    int uploads() const
    {
        int count = 0;
        // The condition adds 1 or 0, so a path that contains both words is still counted once.
        for (const auto &call : server->calls())
            count += call.path.find("evaluate") != std::string::npos || call.path.find("voiceEvaluation") != std::string::npos;
        return count;
    }
    void shoot(const QString &name)
    {
        // Without the variable this does nothing, so the tests do not depend on a place to write
        // pictures.
        const QByteArray folder = qgetenv("MOVRA_SCREENSHOT_DIR");
        if (!folder.isEmpty())
            scene.screenshotEverySize(QString::fromUtf8(folder), name);
    }
};

TEST_F(LectureTextFollowWindowTest, ASentenceIndexPlaysItsSentenceAndTheEyeCyclesTheCovers)
{
    LectureTextFollowDetailsPage *page = open(QStringLiteral("?unitId=5&bookId=1&bookName=Unit%201&sentenceIndex=2"));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(movra::test::runUntil([&] { return shown(QStringLiteral("followCard2")); }, 10'000));
    // Indices start at 0 and the clip names at 1, so sentence index 2 plays lecture_3.mp3. The
    // clip is loaded without any tap, which shows that the index in the query starts it.
    ASSERT_TRUE(movra::test::runUntil([&] { return clips().contains(QStringLiteral("lecture_3.mp3")); }, 10'000));
    EXPECT_EQ(page->currentIndex(), 2);
    EXPECT_EQ(page->voice().playback, vanto_audio::PronunciationPlayback::standard);
    EXPECT_TRUE(shown(QStringLiteral("followColorParaphrase")));
    EXPECT_TRUE(shown(QStringLiteral("followRecordBar")));
    EXPECT_TRUE(shown(QStringLiteral("followTabs")));
    shoot(QStringLiteral("follow-reading-legend"));

    // The state opens with eye type 1, so three taps lead to 2, 3 and back to 1. Each step is
    // awaited before the next tap, because a second tap could otherwise arrive before the first
    // has taken effect.
    for (const int eye : {2, 3, 1}) {
        scene.tap(QStringLiteral("followEye2"));
        ASSERT_TRUE(movra::test::runUntil([&] { return page->shown() && page->shown()->eyeType == eye; }, 5'000));
        // Type 1 is the look already captured before the loop.
        if (eye != 1)
            shoot(QStringLiteral("follow-reading-cover-%1").arg(eye));
    }
}

TEST_F(LectureTextFollowWindowTest, ATappedWordMarksItsFirstEqualWordWhileItsCardIsOpen)
{
    // Stands for the open word card: the lookup below stays unfinished until this slot is
    // completed, which lets the test look at the page in between.
    vanto_audio::AudioSlot<void> cardOpen;
    QStringList looked;
    LectureTextFollowDetailsPage *page = open(QStringLiteral("?unitId=5&bookId=1"));
    ASSERT_NE(page, nullptr);
    page->setHooks({.lookUp = [&](const QString &word) -> QCoro::Task<void> {
        looked << word;
        // The coroutine waits on its own copy, and completing cardOpen still ends that wait.
        auto waiting = cardOpen;
        co_await waiting.wait();
    }});
    ASSERT_TRUE(movra::test::runUntil([&] { return shown(QStringLiteral("followCard0")); }, 10'000));
    // The name holds the sentence index and then the word index, so this taps the second word of
    // the first sentence.
    scene.tap(QStringLiteral("followWord0_1"));
    ASSERT_TRUE(movra::test::runUntil([&] { return page->textSelectIndex() == 1; }, 5'000));
    EXPECT_EQ(looked, QStringList{QStringLiteral("morning")});
    EXPECT_TRUE(shown(QStringLiteral("followWordMark")));
    // Ends the lookup. The page clears the mark when the hook's task finishes, so it must return
    // to -1 with no further tap.
    cardOpen.complete();
    ASSERT_TRUE(movra::test::runUntil([&] { return page->textSelectIndex() == -1; }, 5'000));
    EXPECT_FALSE(shown(QStringLiteral("followWordMark")));
}

TEST_F(LectureTextFollowWindowTest, ASwipeDuringARecordingKeepsTheTakeUnscoredAndPlaysTheNextSentence)
{
    int toggles = 0;
    LectureTextFollowDetailsPage *page = open(QStringLiteral("?unitId=5&bookId=1"));
    ASSERT_NE(page, nullptr);
    // The hook counts requests in place of a real recorder. Nothing reports phases by itself, so
    // the test has to play the recorder's part with recorderPhaseReported.
    page->setHooks({.toggleRecorder = [&] { ++toggles; }});
    // Waits for the first sentence's clip to load, so that the recording starts after the page's
    // own opening playback was begun.
    ASSERT_TRUE(movra::test::runUntil([&] { return clips().contains(QStringLiteral("lecture_1.mp3")); }, 10'000));

    page->toggleRecording();
    ASSERT_EQ(toggles, 1);
    page->recorderPhaseReported(QStringLiteral("recording"));
    EXPECT_TRUE(page->recording());
    shoot(QStringLiteral("follow-reading-recording"));

    // Swiping while recording must ask the recorder to stop, which is the second toggle.
    page->swipeTo(1);
    EXPECT_EQ(toggles, 2);
    page->recorderPhaseReported(QStringLiteral("idle"));
    // The take arrives after the page has moved on. It has to be stored with sentence 0, where it
    // was recorded, although sentence 1 is now current. The path is only remembered here and
    // nothing is sent.
    movra::test::await(page->recordedFlow(QStringLiteral("/tmp/thrown-away.wav")));
    ASSERT_TRUE(movra::test::runUntil([&] { return clips().contains(QStringLiteral("lecture_2.mp3")); }, 10'000));
    const LectureTextFollowDetailsState *state = page->shown();
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->pageList[0].currentIndex, 1);
    EXPECT_EQ(state->pageList[0].sentenceList[0].myAudio, QStringLiteral("/tmp/thrown-away.wav"));
    EXPECT_FALSE(state->pageList[0].sentenceList[0].score);
    // The new sentence must not receive a score that belongs to the old one.
    EXPECT_FALSE(state->pageList[0].sentenceList[1].score);
    EXPECT_FALSE(page->voice().evaluating);
    EXPECT_EQ(uploads(), 0);
}

TEST_F(LectureTextFollowWindowTest, ARecordTapLoggedOutAsksForTheLoginAndRecordsNothing)
{
    int toggles = 0;
    int prompts = 0;
    LectureTextFollowDetailsPage *page = open(QStringLiteral("?unitId=5&bookId=1"));
    ASSERT_NE(page, nullptr);
    page->setHooks({.showLoginPrompt = [&]() -> QCoro::Task<void> {
                        ++prompts;
                        co_return;
                    },
                    .toggleRecorder = [&] { ++toggles; }});
    ASSERT_TRUE(movra::test::runUntil([&] { return shown(QStringLiteral("followRecordButton")); }, 10'000));
    // Signs out after the page is open, so the login has to be checked at the moment of the tap
    // and not only when the page is built.
    movra::test::await(core::AuthSession::signOut(app));
    scene.tap(QStringLiteral("followRecordButton"));
    // Waiting for the prompt first gives the tap time to take effect; otherwise the zero toggles
    // below would prove nothing.
    ASSERT_TRUE(movra::test::runUntil([&] { return prompts == 1; }, 5'000));
    EXPECT_EQ(toggles, 0);
    EXPECT_FALSE(page->voice().recording);
}

TEST_F(LectureTextFollowWindowTest, ATakeIsScoredWithStarsPartialScoresAndColouredWords)
{
    const QString take = QStringLiteral(MOVRA_RECORDING_FIXTURES_DIR "/spoken_banana.wav");
    LectureTextFollowDetailsPage *page = open(QStringLiteral("?unitId=5&bookId=1&bookName=Unit%201"));
    ASSERT_NE(page, nullptr);
    // An empty hook keeps a real recorder out of the test. The phases are reported by hand and the
    // take comes from a prepared file.
    page->setHooks({.toggleRecorder = [] {}});
    ASSERT_TRUE(movra::test::runUntil([&] { return shown(QStringLiteral("followRecordButton")); }, 10'000));
    page->toggleRecording();
    page->recorderPhaseReported(QStringLiteral("recording"));
    page->toggleRecording();
    page->recorderPhaseReported(QStringLiteral("stopping"));
    // Evaluation is shown as soon as the recorder is stopping, before the file exists, so there is
    // no moment in which the page looks idle between recording and scoring.
    EXPECT_TRUE(page->voice().evaluating);
    EXPECT_FALSE(page->recording());
    shoot(QStringLiteral("follow-reading-evaluating"));
    page->recorderPhaseReported(QStringLiteral("idle"));
    // The task ends after the take was sent and its result stored, so the state can be read
    // directly afterwards.
    movra::test::await(page->recordedFlow(take));

    const shared::UnitSentenceInfoBean &scored = page->shown()->pageList[0].sentenceList[0];
    ASSERT_TRUE(scored.score);
    EXPECT_GE(*scored.score, 0);
    EXPECT_EQ(scored.myAudio, take);
    ASSERT_TRUE(scored.rate);
    // The stored rate must agree with the shared rounding rule: a score of 62 gives 62 / 20 = 3.1.
    EXPECT_DOUBLE_EQ(*scored.rate, followStarRate(*scored.score));
    // About a second of recording: 62, three stars and a half.
    EXPECT_EQ(*scored.score, 62);
    ASSERT_TRUE(scored.textList && !scored.textList->empty());
    EXPECT_EQ(scored.textList->front().words, QStringLiteral("Good"));
    // A word score is present only after an evaluation, so this shows that the words come from the
    // result and not from the lesson.
    EXPECT_TRUE(scored.textList->front().wordScore);
    ASSERT_TRUE(movra::test::runUntil([&] { return shownOnCard(0, QStringLiteral("followScoreResult")); }, 5'000));
    // The legend gives way to the result on the scored card alone. Card 1 still shows its own,
    // which is why this looks inside a single card.
    EXPECT_FALSE(shownOnCard(0, QStringLiteral("followColorParaphrase")));
    EXPECT_TRUE(shownOnCard(1, QStringLiteral("followColorParaphrase")));
    // One of three clips is enough, so the test does not fix which one goes with this score.
    ASSERT_TRUE(movra::test::runUntil([&] { return clips().contains(QStringLiteral("greate.mp3"))
                                                  || clips().contains(QStringLiteral("good.mp3"))
                                                  || clips().contains(QStringLiteral("try_again.mp3")); }, 5'000));
    shoot(QStringLiteral("follow-reading-scored"));
}

TEST_F(LectureTextFollowWindowTest, AnArticleShowsNoTabsAndAnUnfinishedOrBodilessOneTheEmptyViewWithoutTheBar)
{
    LectureTextFollowDetailsPage *page =
        open(QStringLiteral("?writeId=1011&courseTestArticle=1&bookName=%E6%96%87%E7%AB%A0"));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(movra::test::runUntil([&] { return shown(QStringLiteral("followCard0")); }, 10'000));
    // An article has just one page, so there is nothing to switch between, but its sentences can
    // still be recorded.
    EXPECT_FALSE(shown(QStringLiteral("followTabs")));
    EXPECT_TRUE(shown(QStringLiteral("followRecordBar")));
    shoot(QStringLiteral("follow-reading-article"));

    // The stand-in's unfinished article and its finished one without a body.
    for (const char *writeId : {"89001", "89002"}) {
        SCOPED_TRACE(writeId);
        // Leaves the page and waits until it is gone, so that the next open() cannot find the
        // previous article's page under the same name.
        router().go(QStringLiteral("/wordbook"));
        scene.waitGone(kFollowPage);
        page = open(QStringLiteral("?writeId=") + QString::fromLatin1(writeId));
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(movra::test::runUntil([&] { return shown(QStringLiteral("followEmpty")); }, 10'000));
        EXPECT_FALSE(shown(QStringLiteral("followRecordBar")));
    }
}

} // namespace
} // namespace movra::features::sentence
