// The follow-reading page's parameters, loader and controller over a
// scripted repository: the query in and out, the unit, own-book and article
// paths, the clamps, page changes with replies merged into the state as it
// is by then, a failed page, the small state changes and the stored scores
// with their stars.

#include "features/sentence/presentation/lecture_text_follow_details_controller.h"

#include "tests/features/sentence/presentation/scripted_textbook_repository.h"
#include "tests/support/await_task.h"
#include "tests/support/test_support.h"

#include "platform/router/route_uri.h"

#include <gtest/gtest.h>

namespace movra::features::sentence {
namespace {

using router::LectureTextFollowDetailsParams;
using shared::UnitSentenceInfoBean;
using test::ScriptedTextbookRepository;

// Builds a unit page from an optional id. Null is a valid input: it gives the page the name "no
// id", and the fixture puts such a page at index 1 to show that opening it sends no sentence
// request.
UnitPageInfoBean followPage(std::optional<qint64> id)
{
    UnitPageInfoBean page;
    page.pageId = id;
    page.pageName = id ? QStringLiteral("P%1").arg(*id) : QStringLiteral("no id");
    return page;
}

// The default colour #111111 differs from the #000000 that article words are given, so a list from
// this helper cannot be mistaken for one built from an article.
shared::SentenceTextWordBean followWord(const char *text, const char *color = "#111111")
{
    shared::SentenceTextWordBean word;
    word.words = QString::fromUtf8(text);
    word.wordsColor = QString::fromUtf8(color);
    return word;
}

// Every field follows from the id alone, so two calls with the same id compare equal. The
// evaluation test relies on this when it builds sentence 112 again to prove that its old words
// were kept.
UnitSentenceInfoBean followSentence(qint64 id)
{
    UnitSentenceInfoBean sentence;
    sentence.sentenceId = id;
    sentence.nameEn = QStringLiteral("Sentence %1.").arg(id);
    sentence.voiceUsUrl = QStringLiteral("https://cdn.example/%1.mp3").arg(id);
    sentence.textList = std::vector<shared::SentenceTextWordBean>{followWord("Sentence"), followWord("one")};
    return sentence;
}

// Goes through the same parser a route location passes, so the tests cover the reading of query
// text rather than parameters set by hand. It throws when a required parameter is missing.
LectureTextFollowDetailsParams followQuery(const QString &location)
{
    return LectureTextFollowDetailsParams::fromQuery(platform::RouteUri::parse(location).queryParameters());
}

TEST(LectureTextFollowDetailsParamsTest, TheQueryReadsAndWritesOnlyWhatDiffersFromTheDefaults)
{
    // Only two of the parameters are given; the rest must come out at their defaults. Of these,
    // sentenceIndex is -1 rather than 0, so that "no sentence asked for" can be told apart from
    // "the first sentence".
    const LectureTextFollowDetailsParams unit = followQuery(QStringLiteral("/sentence/lecture-text-follow?unitId=12&bookId=3"));
    EXPECT_EQ(unit.writeId, 0);
    EXPECT_EQ(unit.unitId, 12);
    EXPECT_EQ(unit.bookId, 3);
    EXPECT_EQ(unit.bookName, QString());
    EXPECT_EQ(unit.dataType, router::SentenceContentSource::textbook);
    EXPECT_EQ(unit.courseTestArticle, router::CourseTestArticleType::custom);
    EXPECT_EQ(unit.pageIndex, 0);
    EXPECT_EQ(unit.sentenceIndex, -1);
    // Writing the parameters out and parsing them again must leave just the two that were set. A
    // default that leaked into the location would raise the size above 2.
    const auto written = platform::RouteUri::parse(unit.toLocation(unit.path())).queryParameters();
    EXPECT_EQ(written.size(), 2);
    EXPECT_EQ(written.value(QStringLiteral("unitId")), QStringLiteral("12"));
    EXPECT_EQ(written.value(QStringLiteral("bookId")), QStringLiteral("3"));

    // A nonzero writeId makes the location an article one, so unitId and bookId may be absent and
    // read as 0 instead of being refused.
    const LectureTextFollowDetailsParams article = followQuery(QStringLiteral("/sentence/lecture-text-follow?writeId=77"));
    EXPECT_EQ(article.writeId, 77);
    EXPECT_EQ(article.unitId, 0);
    EXPECT_EQ(article.bookId, 0);

    // The number 2 is accepted without an error and gives custom, the same kind an absent
    // courseTestArticle gives.
    EXPECT_EQ(followQuery(QStringLiteral("/sentence/lecture-text-follow?writeId=9&courseTestArticle=2")).courseTestArticle,
              router::CourseTestArticleType::custom);
    // A writeId of 0 counts as no article, which makes unitId required again. The message is
    // compared as a whole, so the parameter name in it matters too.
    try {
        followQuery(QStringLiteral("/sentence/lecture-text-follow?writeId=0&bookId=3"));
        // This records a failure without throwing, so the handler below sees only what the parser
        // itself throws.
        ADD_FAILURE() << "no unitId was accepted";
    } catch (const std::exception &error) {
        EXPECT_EQ(QString::fromUtf8(error.what()), QStringLiteral("缺少或无效的必传路由参数：unitId"));
    }
}

TEST(FollowStarRateTest, StarsAreAFifthOfTheScoreRoundedHalfUpOnTheDecimalValue)
{
    // The rate is the score divided by 20, rounded to one decimal with halves going up: 85 gives
    // 4.25 and so 4.3. For 87 the quotient is 4.35, which a double holds slightly too low, yet the
    // result must be 4.4. The -1 stored for an unreadable score gives 0.0, not a negative number
    // of stars.
    const struct
    {
        qint64 score;
        double rate;
    } cases[] = {{85, 4.3}, {87, 4.4}, {89, 4.5}, {99, 5.0}, {100, 5.0}, {60, 3.0}, {0, 0.0}, {-1, 0.0}};
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(followStarRate(c.score), c.rate) << c.score;
}

// Each test sets params and the scripted repository first and then calls opened(), which loads the
// state. The provider is looked up with the current params, so changing them between two calls of
// opened() asks for another controller.
class LectureTextFollowDetailsControllerTest : public ::testing::Test
{
protected:
    LectureTextFollowDetailsControllerTest()
    {
        // Unit 3 has three pages and the middle one has no id. Pages 11 and 13 get five sentences
        // each, numbered from ten times the page id: 110 to 114 and 130 to 134.
        repository->pages[3] = {followPage(11), followPage(std::nullopt), followPage(13)};
        for (qint64 page : {11, 13})
            repository->sentences[page] = {followSentence(page * 10), followSentence(page * 10 + 1),
                                           followSentence(page * 10 + 2), followSentence(page * 10 + 3),
                                           followSentence(page * 10 + 4)};
        params.unitId = 3;
        params.bookId = 7;
    }
    // Ends the listeners while the container they belong to still exists.
    ~LectureTextFollowDetailsControllerTest() override { subscriptions.clear(); }

    const auto &provider() const { return lectureTextFollowDetailsControllerProvider(params); }
    // Loads the state for the current params and returns it as a value or as an error, so a test
    // can check either one. The listener stays in subscriptions, which keeps the provider in use
    // after this method returns.
    platform::AsyncValue<LectureTextFollowDetailsState> opened()
    {
        subscriptions.push_back(
            container.listen(provider(), [](const platform::AsyncValue<LectureTextFollowDetailsState> &) {}));
        try {
            // The wait throws when the load fails. The exception is dropped on purpose, because
            // the same failure is then read from the container as an AsyncValue.
            movra::test::await(container.readFuture(provider()));
        } catch (...) {
        }
        return container.read(provider());
    }
    // Returns a copy of the state as it is now, so a copy taken earlier can be compared with a
    // later one. Call it after opened() has given a value.
    LectureTextFollowDetailsState shown() { return container.read(provider()).value(); }
    LectureTextFollowDetailsController &controller() { return container.read(provider().notifier()); }

    // Must stay declared before container, since members are initialised in order of declaration
    // and the container's override uses this pointer.
    std::shared_ptr<ScriptedTextbookRepository> repository = std::make_shared<ScriptedTextbookRepository>();
    LectureTextFollowDetailsParams params;
    // The cast to the base type gives the override the value type that textbookRepositoryProvider
    // holds. The tests keep the derived pointer for scripting replies and reading the calls.
    platform::Container container{{.overrides = {textbookRepositoryProvider.overrideWithValue(
                                       std::static_pointer_cast<TextbookRepository>(repository))}}};
    std::vector<platform::ProviderSubscription> subscriptions;
};

TEST_F(LectureTextFollowDetailsControllerTest, AUnitOpensItsClampedPageAndSentenceByItsBooksPath)
{
    // The calls column is compared exactly and in order, so a needless request fails a row just as
    // a missing one does. The last two columns are the page and the sentence expected to be
    // selected.
    const struct
    {
        const char *name;
        router::SentenceContentSource source;
        qint64 pageIndex;
        qint64 sentenceIndex;
        QStringList calls;
        int page;
        int sentence;
    } cases[] = {
        {"textbook, defaults", router::SentenceContentSource::textbook, 0, -1, {"pages 3", "sentences 11"}, 0, 0},
        {"page 9 of 3, sentence 7 of 5", router::SentenceContentSource::textbook, 9, 7, {"pages 3", "sentences 13"},
         2, 0},
        {"own book, sentence 4", router::SentenceContentSource::selfCreated, 0, 4,
         {"own pages 7 3", "own sentences 7 11 3"}, 0, 4},
        {"a page without id asks nothing", router::SentenceContentSource::textbook, 1, 2, {"pages 3"}, 1, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Releases the previous row's listener and empties the call list, so each row is checked
        // against its own requests alone.
        subscriptions.clear();
        repository->calls.clear();
        params.dataType = c.source;
        params.pageIndex = c.pageIndex;
        params.sentenceIndex = c.sentenceIndex;
        ASSERT_TRUE(opened().hasValue());
        const LectureTextFollowDetailsState state = shown();
        EXPECT_EQ(repository->calls, c.calls);
        ASSERT_EQ(state.pageList.size(), 3u);
        // The two indices are corrected in different ways. Page 9 of 3 is clamped to the last
        // page, index 2, while sentence 7 of 5 falls back to the first sentence, index 0. On the
        // page without an id the asked sentence 2 also becomes 0, as there are no sentences to
        // select.
        EXPECT_EQ(state.tabCurrentPageIndex, c.page);
        EXPECT_EQ(state.pageList[std::size_t(c.page)].currentIndex, c.sentence);
        EXPECT_EQ(state.eyeType, 1);
        EXPECT_EQ(state.textSelectIndex, -1);
        // The opening page is loaded before the state is first given out, so it must not be left
        // marked as loading.
        EXPECT_TRUE(state.loadingPageIndices.empty());
    }
}

TEST_F(LectureTextFollowDetailsControllerTest, AnArticleGivesOnePageOnlyWhenFinishedWithABody)
{
    WordWritingArticleBean finished;
    finished.articleStatus = 1;
    SectionBean section;
    section.cn = QStringLiteral("早上好。");
    section.en = QStringLiteral("Good morning.");
    section.enVoice = QStringLiteral("https://cdn.example/a.mp3");
    SectionSplitBean good;
    good.text = QStringLiteral("Good");
    // The red is there to be ignored: the follow page starts article words at #000000, so that
    // colour can later show a score. The second word has no colour at all and must end up the
    // same.
    good.changeColor = QStringLiteral("#FF0000");
    SectionSplitBean morning;
    morning.text = QStringLiteral("morning.");
    section.newEnList = std::vector<SectionSplitBean>{good, morning};
    // A section with no text and no word list still has to become a sentence, so that the number
    // of sentences equals the number of sections.
    SectionBean bare;
    finished.article = ArticleBean{};
    finished.article->section = std::vector<SectionBean>{section, bare};
    // Copied after the body has been filled in, so the status is the only difference and must be
    // what keeps the page out.
    WordWritingArticleBean unfinished = finished;
    unfinished.articleStatus = 0;
    // The opposite case: the status is finished, but the article itself is absent.
    WordWritingArticleBean bodiless;
    bodiless.articleStatus = 1;
    repository->articles = {{77, finished}, {78, unfinished}, {79, bodiless}};
    // Article 77 exists under both sources with the same content, so only the recorded call tells
    // which of the two was asked.
    repository->courseArticles = {{77, finished}};

    const struct
    {
        const char *name;
        qint64 writeId;
        router::CourseTestArticleType kind;
        const char *call;
        std::size_t pages;
    } cases[] = {
        {"custom", 77, router::CourseTestArticleType::custom, "article 77", 1},
        {"system example", 77, router::CourseTestArticleType::systemExample, "course article 77", 1},
        {"unfinished", 78, router::CourseTestArticleType::custom, "article 78", 0},
        {"without a body", 79, router::CourseTestArticleType::custom, "article 79", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        subscriptions.clear();
        repository->calls.clear();
        // Resets unitId and bookId, which the fixture's constructor had set, so that writeId alone
        // decides the path.
        params = {};
        params.writeId = c.writeId;
        params.courseTestArticle = c.kind;
        // Beyond the single page an article can have, so it must be clamped to 0. The rows without
        // pages expect 0 as well, where there is no last page to clamp to.
        params.pageIndex = 4;
        ASSERT_TRUE(opened().hasValue());
        const LectureTextFollowDetailsState state = shown();
        EXPECT_EQ(repository->calls, QStringList{QString::fromLatin1(c.call)});
        ASSERT_EQ(state.pageList.size(), c.pages);
        EXPECT_EQ(state.tabCurrentPageIndex, 0);
        // The checks below index the first page, which the unfinished and bodiless articles do not
        // have.
        if (!c.pages)
            continue;
        const FollowPageData &page = state.pageList[0];
        // An article has no unit page behind it, so its page information stays at the defaults and
        // carries no id.
        EXPECT_EQ(page.page, UnitPageInfoBean{});
        ASSERT_EQ(page.sentenceList.size(), 2u);
        const UnitSentenceInfoBean &first = page.sentenceList[0];
        EXPECT_EQ(first.nameCn, section.cn);
        EXPECT_EQ(first.nameEn, section.en);
        EXPECT_EQ(first.voiceUsUrl, section.enVoice);
        ASSERT_TRUE(first.textList);
        ASSERT_EQ(first.textList->size(), 2u);
        EXPECT_EQ((*first.textList)[0].words, QStringLiteral("Good"));
        EXPECT_EQ((*first.textList)[0].wordsColor, QStringLiteral("#000000"));
        EXPECT_EQ((*first.textList)[1].wordsColor, QStringLiteral("#000000"));
        // The section without a word list gives an empty list and not an absent one.
        EXPECT_TRUE(page.sentenceList[1].textList && page.sentenceList[1].textList->empty());
    }
}

TEST_F(LectureTextFollowDetailsControllerTest, AFailedOpeningPageFailsTheLoad)
{
    // Page 11 is the one opened first. When its sentences fail the whole load fails, unlike a
    // later page change, where the failure is only marked on that page.
    repository->failingPages = {11};
    EXPECT_TRUE(opened().hasError());
    repository->failingPages.clear();
    repository->failingUnits = {3};
    // The changed name makes the parameters differ from the first attempt, so the next opened()
    // starts a new load instead of reading the error already stored. This time the page list
    // itself fails.
    params.bookName = QStringLiteral("again");
    EXPECT_TRUE(opened().hasError());
}

TEST_F(LectureTextFollowDetailsControllerTest, ChangeTabSelectsAtOnceFetchesOnceAndMergesIntoTheLatestState)
{
    ASSERT_TRUE(opened().hasValue());
    // Holds back the reply for page 13 until release() is called, so the state can be changed
    // while the request is under way.
    repository->held = {QStringLiteral("sentences 13")};
    // The task is kept and not awaited yet. The selection and the loading mark must already be in
    // the state when the call returns.
    auto first = controller().changeTab(2);
    EXPECT_EQ(shown().tabCurrentPageIndex, 2);
    EXPECT_EQ(shown().loadingPageIndices, std::set<int>{2});

    // Back and forth while it loads: selected only, asked once.
    movra::test::await(controller().changeTab(0));
    // This change and the textShow below are made while the request is open. They are lost if the
    // reply is merged into a state saved when the request began.
    controller().showChineseChange(3);
    auto again = controller().changeTab(2);
    EXPECT_EQ(shown().tabCurrentPageIndex, 2);
    controller().textShow(1);
    movra::test::await(controller().changeTab(0));
    // Index 2 was selected twice, but the second time it was already marked as loading, so no
    // second request went out.
    EXPECT_EQ(repository->calls.count(QStringLiteral("sentences 13")), 1);

    repository->release(QStringLiteral("sentences 13"));
    movra::test::await(std::move(first));
    movra::test::await(std::move(again));
    const LectureTextFollowDetailsState merged = shown();
    // The reply belongs to page 2, yet the user has gone back to page 0. Filling in the sentences
    // must not move the selection.
    EXPECT_EQ(merged.tabCurrentPageIndex, 0);
    EXPECT_EQ(merged.eyeType, 3);
    EXPECT_EQ(merged.textSelectIndex, 1);
    EXPECT_TRUE(merged.loadingPageIndices.empty());
    EXPECT_EQ(merged.pageList[2].sentenceList.size(), 5u);

    // A loaded page is selected without a request; out of range does nothing.
    movra::test::await(controller().changeTab(2));
    // There are three pages, so 3 is the first index past the end. Together with -1 it must leave
    // the selection at 2.
    movra::test::await(controller().changeTab(3));
    movra::test::await(controller().changeTab(-1));
    EXPECT_EQ(shown().tabCurrentPageIndex, 2);
    EXPECT_EQ(repository->calls.count(QStringLiteral("sentences 13")), 1);
}

TEST_F(LectureTextFollowDetailsControllerTest, AFailedPageIsMarkedAndItsRetryAsksAgain)
{
    ASSERT_TRUE(opened().hasValue());
    repository->failingPages = {13};
    // The failure does not come out of the awaited task. It ends up in failedPages, and the
    // loading mark is removed so that the page can be asked for again.
    movra::test::await(controller().changeTab(2));
    EXPECT_TRUE(shown().pageList[2].sentenceList.empty());
    EXPECT_TRUE(shown().loadingPageIndices.empty());
    EXPECT_TRUE(shown().failedPages.contains(2));

    repository->failingPages.clear();
    movra::test::await(controller().retryPage(2));
    EXPECT_FALSE(shown().failedPages.contains(2));
    EXPECT_EQ(shown().pageList[2].sentenceList.size(), 5u);
    // Two requests: the one that failed and the one from the retry.
    EXPECT_EQ(repository->calls.count(QStringLiteral("sentences 13")), 2);
}

TEST_F(LectureTextFollowDetailsControllerTest, TheSmallChangesAndTheirBounds)
{
    ASSERT_TRUE(opened().hasValue());
    // Marks a word first, so that the change of sentence can be seen to clear the mark. A word
    // index belongs to one sentence and would point at the wrong word in the next.
    controller().textShow(1);
    controller().sentenceChange(3);
    EXPECT_EQ(shown().pageList[0].currentIndex, 3);
    EXPECT_EQ(shown().textSelectIndex, -1);
    // Page 11 numbers its sentences from 110, so index 3 is sentence 113.
    EXPECT_EQ(shown().currentSentence()->sentenceId, 113);

    controller().textShow(2);
    EXPECT_EQ(shown().textSelectIndex, 2);
    controller().wordModalCancel();
    EXPECT_EQ(shown().textSelectIndex, -1);
    const LectureTextFollowDetailsState before = shown();
    // The mark is already cleared, so a second cancel must change nothing.
    controller().wordModalCancel();
    // Both calls miss: page 1 has no sentences because it has no id, and index 5 is one past the
    // five sentences of page 0. Neither may alter the state or read outside a list.
    controller().rememberRecording(QStringLiteral("/tmp/x.wav"), 1, 0);
    controller().rememberRecording(QStringLiteral("/tmp/x.wav"), 0, 5);
    EXPECT_EQ(shown(), before);

    controller().rememberRecording(QStringLiteral("/tmp/take.wav"), 0, 3);
    EXPECT_EQ(shown().pageList[0].sentenceList[3].myAudio, QStringLiteral("/tmp/take.wav"));
    // Keeping a take does not score it. The score stays absent, which differs from the -1 stored
    // when a score came back but could not be read.
    EXPECT_FALSE(shown().pageList[0].sentenceList[3].score);
}

TEST_F(LectureTextFollowDetailsControllerTest, AnEvaluationStoresScoresStarsAndItsWordsOrKeepsTheOldWords)
{
    ASSERT_TRUE(opened().hasValue());
    shared::VoiceEvaluationBean scored;
    scored.score = QStringLiteral("85");
    scored.pronAccuracy = QStringLiteral("90");
    // Scores arrive as text. This one is not a number and must be stored as -1 without spoiling
    // the others.
    scored.pronCompletion = QStringLiteral("x");
    scored.pronFluency = QStringLiteral("70");
    shared::VoiceEvaluationWordBean word;
    word.words = QStringLiteral("Sentence");
    word.wordsColor = QStringLiteral("#22CC77");
    word.wordScore = QStringLiteral("88");
    scored.textScoreList = std::vector<shared::VoiceEvaluationWordBean>{word};
    // The page index comes before the result and the sentence index after it, so this writes to
    // sentence 1 of page 0.
    controller().saveEvaluation(QStringLiteral("/tmp/a.wav"), 0, scored, 1);
    const UnitSentenceInfoBean first = shown().pageList[0].sentenceList[1];
    EXPECT_EQ(first.score, 85);
    ASSERT_TRUE(first.rate);
    // 85 divided by 20 is 4.25, which rounds up to 4.3.
    EXPECT_DOUBLE_EQ(*first.rate, 4.3);
    EXPECT_EQ(first.pronAccuracy, 90);
    EXPECT_EQ(first.pronCompletion, -1);
    EXPECT_EQ(first.pronFluency, 70);
    EXPECT_EQ(first.myAudio, QStringLiteral("/tmp/a.wav"));
    // The sentence had two words and the result has one. The list is replaced as a whole, not
    // merged word by word.
    ASSERT_EQ(first.textList->size(), 1u);
    EXPECT_EQ(first.textList->front().wordsColor, QStringLiteral("#22CC77"));

    // A result with no score text and no words. The score becomes -1, but the old words stay,
    // since replacing them with the empty list would leave the sentence without text.
    shared::VoiceEvaluationBean empty;
    empty.score = QString();
    empty.textScoreList = std::vector<shared::VoiceEvaluationWordBean>{};
    controller().saveEvaluation(QStringLiteral("/tmp/b.wav"), 0, empty, 2);
    const UnitSentenceInfoBean second = shown().pageList[0].sentenceList[2];
    EXPECT_EQ(second.score, -1);
    EXPECT_EQ(second.textList, followSentence(112).textList);
    EXPECT_EQ(second.myAudio, QStringLiteral("/tmp/b.wav"));

    // Outside the pages nothing changes.
    const LectureTextFollowDetailsState before = shown();
    // Page 2 is in the page list but was never loaded, so it has no sentence 0 to write to.
    controller().saveEvaluation(QStringLiteral("/tmp/c.wav"), 2, scored, 0);
    EXPECT_EQ(shown(), before);
}

TEST_F(LectureTextFollowDetailsControllerTest, TheEvaluationAsksTheRepositoryAndPassesItsFailureOn)
{
    ASSERT_TRUE(opened().hasValue());
    shared::VoiceEvaluationBean answer;
    answer.score = QStringLiteral("70");
    repository->evaluation = answer;
    const auto result = movra::test::await(controller().evaluateRecording(QStringLiteral("/tmp/a.wav"),
                                                                          QStringLiteral("Hi.")));
    EXPECT_EQ(result, answer);
    EXPECT_TRUE(repository->calls.contains(QStringLiteral("evaluate /tmp/a.wav Hi.")));
    // With no scripted result the repository fails, and the controller must let that error reach
    // the caller instead of turning it into an empty result.
    repository->evaluation.reset();
    EXPECT_THROW(movra::test::await(controller().evaluateRecording(QStringLiteral("/tmp/a.wav"), QStringLiteral("Hi."))),
                 core::ResponseError);
}

} // namespace
} // namespace movra::features::sentence
