// The unit review page in the application's router against the in-process
// stand-in, signed in, with learned words giving review days: the tabs and
// the reviewed count, quick review at the selected word, the deep review
// by review type (the review-again dialog once the day is reviewed), word
// learning with the loaded words as tabs, the flush and silent reload on
// return, and a book without review days. Pushes are read from the router;
// screenshots go to the build folder's screenshots/ when the platform can
// draw.

#include "features/wordbook/unit_review/unit_review_page.h"
#include "features/wordbook/unit_review/unit_review_qml.h"

#include "features/wordbook/data/repositories/word_book_repository.h"
#include "features/wordbook/word_kit/data/learning_progress_service.h"
#include "features/wordbook/word_kit/data/wordbook_service_providers.h"
#include "features/wordbook/word_learning/data/word_learning_params.h"
#include "shared/widgets/app_dialogs.h"

#include "tests/features/wordbook/wordbook_window_test.h"
#include "tools/api_stand_in/unit_review_stand_in.h"
#include "tools/api_stand_in/wordbook_sample_data.h"

namespace movra::features::wordbook::unit_review {
namespace {

class UnitReviewWindowTest : public wordbook::test::WordbookWindowTest
{
protected:
    static constexpr qint64 kBook = 101;

    void SetUp() override
    {
        showSignedIn([this](QQmlEngine &engine) { registerUnitReviewQml(engine, app); });
        const tools::WordbookSampleData data{MOVRA_STAND_IN_DATA_DIR};
        // Ten learned words a review day: day 1 with ten, day 2 with six.
        for (const auto *word : data.wordsOfBook(kBook)) {
            if (learned.size() < 16)
                learned.push_back(word->wordsBasicId);
        }
        movra::test::await(repository().addLearnWord(learned));
    }
    void TearDown() override { returnHome(QStringLiteral("unitReviewPage")); }

    WordBookRepository &repository() { return *app.read(wordBookRepositoryProvider); }
    UnitReviewPage *open(qint64 bookId = kBook)
    {
        UnitReviewPage *page = openPage<UnitReviewPage>(
            QStringLiteral("/wordbook/unit-review?bookId=%1&bookType=1").arg(bookId), QStringLiteral("unitReviewPage"));
        if (page && !movra::test::runUntil(
                        [&] { return page->shownState() && !page->shownState()->loading; }, 10'000))
            return nullptr;
        return page;
    }
    QString title(UnitReviewPage *page) const { return page->view().value(QStringLiteral("title")).toString(); }
    bool onRoute(const QString &path)
    {
        return movra::test::runUntil([&] { return router().currentMatchedLocation() == path; }, 10'000);
    }
    void back(UnitReviewPage *page)
    {
        router().pop();
        ASSERT_TRUE(movra::test::runUntil(
            [&] { return router().currentMatchedLocation() == router::UnitReviewParams::path(); }, 10'000));
        (void)page;
    }
    void shoot(const QString &name)
    {
        scene.screenshotEverySize(QStringLiteral(MOVRA_UNIT_REVIEW_SCREENSHOT_DIR), name,
                                  [] { movra::test::processPending(); });
    }

    std::vector<qint64> learned;
};

TEST_F(UnitReviewWindowTest, QuickReviewStartsAtTheSelectedWordAndTheReturnReloadsInPlace)
{
    UnitReviewPage *page = open();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->view().value(QStringLiteral("tabs")).toStringList(),
              (QStringList{QStringLiteral("第1天"), QStringLiteral("第2天")}));
    EXPECT_EQ(title(page), QStringLiteral("0/10 词"));
    EXPECT_EQ(page->words()->count(), 10);
    shoot(QStringLiteral("unit-review"));

    page->selectWord(4);
    page->quickReview();
    ASSERT_TRUE(onRoute(router::FastLearningParams::path()));
    const auto fast = router::FastLearningParams::fromQuery(router().currentPage()->state.queryParameters);
    EXPECT_EQ(fast.index, 4);
    EXPECT_EQ(fast.initWordsBasicId, learned[4]);
    EXPECT_EQ(fast.reviewDay, QStringLiteral("1"));
    EXPECT_EQ(fast.selectType, router::FastSelectType::review);

    // Three words reviewed meanwhile wait in the progress service; the
    // return sends them and reloads: badges and count change in place, the
    // day stays and the selection is cleared.
    const auto progress = app.read(learningProgressServiceProvider);
    for (int i = 0; i < 3; ++i)
        progress->recordReview(learned[std::size_t(i)], ReviewScope{kBook, false, 1});
    back(page);
    ASSERT_TRUE(movra::test::runUntil([&] { return title(page) == QStringLiteral("3/10 词"); }, 10'000));
    EXPECT_EQ(page->words()->items()[0].badge, WordBadgeType::reviewed);
    EXPECT_EQ(page->words()->items()[3].badge, WordBadgeType::none);
    EXPECT_EQ(page->shownState()->tabCurrentIndex, 0);
    EXPECT_FALSE(page->controller()->selection().selectedId());
    EXPECT_TRUE(progress->pending().empty());
}

TEST_F(UnitReviewWindowTest, TheReviewTypeChoosesDeepReviewOrWordLearning)
{
    UnitReviewPage *page = open();
    ASSERT_TRUE(page);
    // Day 1 (type 1) with words left: the deep review at once.
    movra::test::await(page->deepReviewNow());
    ASSERT_TRUE(onRoute(router::DeepReviewParams::path()));
    EXPECT_EQ(router::DeepReviewParams::fromQuery(router().currentPage()->state.queryParameters),
              router::DeepReviewParams::unit(kBook, 1));
    back(page);

    // The whole day reviewed: the dialog first; "取消" opens nothing,
    // "巩固" the deep review.
    movra::test::await(repository().addReviewedWord({learned.begin(), learned.begin() + 10}, 1));
    movra::test::await(page->controller()->refresh());
    ASSERT_EQ(title(page), QStringLiteral("10/10 词"));
    for (const char *button : {"reviewPopupCancel", "reviewPopupConfirm"}) {
        SCOPED_TRACE(button);
        page->deepReview();
        ASSERT_TRUE(scene.waitFor(QStringLiteral("reviewPopup"), 10'000));
        scene.tap(QString::fromLatin1(button));
        ASSERT_TRUE(movra::test::runUntil([] { return shared::AppDialogs::openItems().isEmpty(); }, 10'000));
    }
    ASSERT_TRUE(onRoute(router::DeepReviewParams::path()));
    back(page);

    // Day 2 (type 2): word learning at the first word, the loaded words as tabs.
    movra::test::await(page->tabsChangeNow(1));
    ASSERT_EQ(page->words()->count(), 6);
    movra::test::await(page->deepReviewNow());
    ASSERT_TRUE(onRoute(QStringLiteral("/wordbook/detail")));
    const auto &state = router().currentPage()->state;
    const auto learning = WordLearningParams::fromQuery(state.queryParameters, state.extra);
    EXPECT_EQ(learning.wordsBasicId, learned[10]);
    EXPECT_EQ(learning.studyDay, 2);
    const auto prefill = wordLearningPrefillOf(learning);
    ASSERT_TRUE(prefill);
    EXPECT_EQ(prefill->tabsList.size(), 6u);
    EXPECT_EQ(prefill->tabsIndex, 0);
}

TEST_F(UnitReviewWindowTest, TheSampleDaysPageByFifteenWithoutRepeats)
{
    UnitReviewPage *page = open(tools::kUnitReviewSampleBook);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->view().value(QStringLiteral("tabs")).toStringList(),
              (QStringList{QStringLiteral("9月1日"), QStringLiteral("9月2日"), QStringLiteral("9月3日")}));
    struct Case
    {
        int tab;
        int firstPage;
        int afterMore;
    };
    for (const Case &c : {Case{0, 15, 15}, Case{1, 15, 16}}) {
        SCOPED_TRACE(c.tab);
        movra::test::await(page->tabsChangeNow(c.tab));
        EXPECT_EQ(page->words()->count(), c.firstPage);
        movra::test::await(page->controller()->loadMore());
        EXPECT_EQ(page->words()->count(), c.afterMore);
        EXPECT_FALSE(page->shownState()->canLoadMore);
    }
}

TEST_F(UnitReviewWindowTest, ABookWithoutReviewDays)
{
    UnitReviewPage *page = open(102);
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->view().value(QStringLiteral("tabs")).toStringList().isEmpty());
    EXPECT_EQ(title(page), QStringLiteral("0/0 词"));
    ASSERT_TRUE(scene.waitFor(QStringLiteral("unitReviewWords")));
    shoot(QStringLiteral("unit-review-empty"));
    const QString before = router().currentUri();
    movra::test::await(page->deepReviewNow());
    page->quickReview();
    page->specialTraining();
    movra::test::processPending();
    EXPECT_EQ(router().currentUri(), before);
    EXPECT_TRUE(toasts().contains(QStringLiteral("暂无单词！")));
}

} // namespace
} // namespace movra::features::wordbook::unit_review
