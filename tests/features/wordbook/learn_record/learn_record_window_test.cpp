// The learning record page in the application's router against the
// in-process stand-in, signed in with learned words: a tab index beyond the
// tabs selects the first, a cover change closes the expanded row, a collect
// toggle keeps the row, a tab list that grows between visits replaces the
// tab controller and keeps the selection, start learning at the first word,
// and the error view with its retry. Screenshots go to
// $MOVRA_SCREENSHOT_DIR (else the build folder's screenshots/) when the
// platform can draw.

#include "features/wordbook/learn_record/learn_record_page.h"
#include "features/wordbook/learn_record/learn_record_qml.h"
#include "features/wordbook/learn_record/learn_record_controller.h"

#include "features/wordbook/data/repositories/word_book_repository.h"
#include "features/wordbook/word_learning/data/word_learning_params.h"

#include "tests/features/wordbook/wordbook_window_test.h"
#include "tools/api_stand_in/wordbook_sample_data.h"

namespace movra::features::wordbook::learn_record {
namespace {

using platform::Json;

// Every test starts signed in with learned words on the server and opens the page by its route, so
// tab choice, controller and view are exercised together.
class LearnRecordWindowTest : public wordbook::test::WordbookWindowTest
{
protected:
    static constexpr qint64 kBook = 101;

    void SetUp() override
    {
        // The page's QML types are registered on the engine while the application is being shown,
        // before a test navigates to the page.
        showSignedIn([this](QQmlEngine &engine) { registerLearnRecordQml(engine, app); });
        const tools::WordbookSampleData data{MOVRA_STAND_IN_DATA_DIR};
        for (const auto *word : data.wordsOfBook(kBook)) {
            // At most 20 words are learned: more than one page of 15, so the first page is full.
            if (learned.size() < 20)
                learned.push_back(word->wordsBasicId);
        }
        // Awaited here so the server knows the words before the page asks for them.
        movra::test::await(app.read(wordBookRepositoryProvider)->addLearnWord(learned));
    }
    void TearDown() override { returnHome(QStringLiteral("learnRecordPage")); }

    // Returns null when the page is missing or still loading after ten seconds. A failed load also
    // ends the loading, so the caller gets the page in its error state too.
    LearnRecordPage *open(int tabIndex)
    {
        LearnRecordPage *page = openPage<LearnRecordPage>(
            QStringLiteral("/wordbook/learning-record?bookId=%1&title=%2&tabIndex=%3")
                .arg(kBook)
                .arg(QStringLiteral("三年级上册"))
                .arg(tabIndex),
            QStringLiteral("learnRecordPage"));
        if (page && !movra::test::runUntil([&] { return !page->state().isLoading; }, 10'000))
            return nullptr;
        return page;
    }
    // Counts from the start of the test; compare two readings to see whether the tabs were asked
    // for again.
    int tabRequests() const
    {
        int count = 0;
        for (const auto &call : server->calls())
            count += call.path == "bookStudy/getTopTabList" ? 1 : 0;
        return count;
    }
    void shoot(const QString &name)
    {
        const QString folder =
            qEnvironmentVariable("MOVRA_SCREENSHOT_DIR", QStringLiteral(MOVRA_LEARN_RECORD_SCREENSHOT_DIR));
        scene.screenshotEverySize(folder, name, [] { movra::test::processPending(); });
    }

    std::vector<qint64> learned;
};

TEST_F(LearnRecordWindowTest, ATabBeyondTheListOpensTheFirstAndRowsKeepTheirPlace)
{
    // Index 9 lies beyond the four tabs, so both the state and the tab controller must settle on
    // 0.
    LearnRecordPage *page = open(9);
    ASSERT_TRUE(page);
    const LearnRecordState *shown = page->shownData();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->tabCurrentIndex, 0);
    ASSERT_TRUE(page->tabController());
    EXPECT_EQ(page->tabController()->length(), 4);
    EXPECT_EQ(page->tabController()->index(), 0);
    ASSERT_EQ(page->words()->count(), 15);

    // The id is kept because the checks below follow the word, not just its position.
    const qint64 first = page->words()->items()[0].wordId;
    page->selectWord(0);
    EXPECT_TRUE(page->selection()->isExpanded(first));
    shoot(QStringLiteral("learn-record-cover-0"));
    // The row is expanded once, before the loop: mode 1 must close it, and mode 2 must leave it
    // closed.
    for (int mode : {1, 2}) {
        page->changeCoverMode(mode);
        ASSERT_TRUE(movra::test::runUntil([&] { return page->shownData()->showCurrentIndex == mode; }, 5'000));
        EXPECT_FALSE(page->selection()->isExpanded(first)) << mode;
        EXPECT_EQ(page->words()->items()[0].coverIndex, mode);
        shoot(QStringLiteral("learn-record-cover-%1").arg(mode));
    }

    // Collected and then uncollected: the row stays where it was.
    for (int expected : {1, 0}) {
        // Each round toggles the same word, so the first sets the mark and the second cancels it.
        // The list must neither reorder nor drop the row.
        movra::test::await(page->collectNow(first));
        ASSERT_TRUE(movra::test::runUntil([&] { return !page->shownData()->collectLoading; }, 10'000));
        EXPECT_EQ(page->words()->items()[0].wordId, first);
        EXPECT_EQ(page->words()->items()[0].collectStatus, expected);
        EXPECT_EQ(page->words()->count(), 15);
    }
}

TEST_F(LearnRecordWindowTest, TabsThatGrowWhileAwayReplaceTheControllerAndKeepTheSelection)
{
    rule(Json{{"path", "bookStudy/getTopTabList"},
              {"times", 1},
              {"data", Json{{"tabList", Json::array({Json{{"title", "已学"}, {"type", 1}},
                                                      Json{{"title", "全部"}, {"type", 7}}})}}}});
    LearnRecordPage *page = open(1);
    ASSERT_TRUE(page);
    ASSERT_TRUE(page->tabController());
    EXPECT_EQ(page->tabController()->length(), 2);
    EXPECT_EQ(page->tabController()->index(), 1);
    // Read before leaving, so that a later increase proves the return asked again.
    const int asked = tabRequests();

    // Start learning takes the first word and, for a tab of type 7, no type.
    page->selectWord(3);
    // Row 3 is selected, yet the route must carry the id of row 0. The selected tab has type 7,
    // which is sent as 0.
    page->startStudy();
    ASSERT_TRUE(movra::test::runUntil(
        [&] { return router().currentMatchedLocation() == router::WordLearningParams::path(); }, 10'000));
    const auto study = router::WordLearningParams::fromQuery(router().currentPage()->state.queryParameters);
    EXPECT_EQ(study.wordsBasicId, page->words()->items()[0].wordId);
    EXPECT_EQ(study.wordsType, 0);
    EXPECT_EQ(study.type, WordLearningType::studyRecord);

    // The page stayed below word learning in the stack, so the same pointer is used after the pop.
    router().pop();
    // The controller is replaced when the number of tabs changes, so it is fetched anew and
    // checked for null on every poll.
    ASSERT_TRUE(movra::test::runUntil([&] { return page->tabController() && page->tabController()->length() == 4; },
                                      10'000));
    EXPECT_GT(tabRequests(), asked);
    // Index 1 also exists among the four tabs, so the new controller starts there instead of at 0.
    EXPECT_EQ(page->tabController()->index(), 1);
    EXPECT_EQ(page->shownData()->tabCurrentIndex, 1);
}

TEST_F(LearnRecordWindowTest, AFailedFirstLoadShowsTheErrorViewUntilARetry)
{
    // The failure happens once, so the retry below reaches the normal answer.
    rule(Json{{"path", "bookStudy/getTopTabList"}, {"status", 500}, {"times", 1}});
    LearnRecordPage *page = open(0);
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->state().hasError);
    // Without tabs there is no length to build a tab controller from.
    EXPECT_FALSE(page->tabController());
    shoot(QStringLiteral("learn-record-error"));
    // With no words loaded, both actions end in a toast instead of opening a page; the toasts are
    // expected in the order of the calls.
    movra::test::await(page->startStudyNow());
    movra::test::await(page->openUnitTrainingNow());
    EXPECT_EQ(toasts(), (QStringList{QStringLiteral("暂无数据"), QStringLiteral("暂无单词！")}));

    page->retry();
    ASSERT_TRUE(movra::test::runUntil([&] { return page->words()->count() == 15; }, 10'000));
    EXPECT_TRUE(page->tabController());
}

} // namespace
} // namespace movra::features::wordbook::learn_record
