// The plan review page in the application's router against the in-process
// stand-in, signed in: the plan's two review days with their reviewed
// marks, the deep review by review type (the deep review on day 1, word
// learning at the first word on day 2), fast review at the selected word,
// a refused day change that shows the day before again, a day numbered 0
// that opens no deep review, and the flush and reviewed marks on return.
// Pushes are read from the router; screenshots go to MOVRA_SCREENSHOT_DIR
// (else the build folder's screenshots/).

#include "features/wordbook/plan_review/plan_review_page.h"
#include "features/wordbook/plan_review/plan_review_qml.h"

#include "features/wordbook/word_kit/data/learning_progress_service.h"
#include "features/wordbook/word_kit/data/wordbook_service_providers.h"
#include "features/wordbook/word_learning/data/word_learning_params.h"

#include "tests/features/wordbook/wordbook_window_test.h"

#include "core/toast/app_toast.h"

namespace movra::features::wordbook::plan_review {
namespace {

QString screenshotDir()
{
    const QByteArray chosen = qgetenv("MOVRA_SCREENSHOT_DIR");
    return chosen.isEmpty() ? QStringLiteral(MOVRA_PLAN_REVIEW_SCREENSHOT_DIR) : QString::fromLocal8Bit(chosen);
}

class PlanReviewWindowTest : public wordbook::test::WordbookWindowTest
{
protected:
    static constexpr qint64 kBook = 101;

    void SetUp() override
    {
        showSignedIn([this](QQmlEngine &engine) { registerPlanReviewQml(engine, app); });
    }
    void TearDown() override { returnHome(QStringLiteral("planReviewPage")); }

    PlanReviewPage *open()
    {
        PlanReviewPage *page = openPage<PlanReviewPage>(
            QStringLiteral("/wordbook/plan-review?bookId=%1&bookType=1").arg(kBook), QStringLiteral("planReviewPage"));
        if (page && !movra::test::runUntil([&] { return page->body() != QStringLiteral("loading"); }, 10'000))
            return nullptr;
        return page;
    }
    QString title(PlanReviewPage *page) const { return page->view().value(QStringLiteral("title")).toString(); }
    bool onRoute(const QString &path)
    {
        return movra::test::runUntil([&] { return router().currentMatchedLocation() == path; }, 10'000);
    }
    void back()
    {
        router().pop();
        ASSERT_TRUE(onRoute(router::PlanBookParams::planReviewPath()));
    }
    QStringList toasts() const
    {
        QStringList messages;
        for (const auto &request : core::AppToast::pending())
            messages.append(request.message);
        return messages;
    }
    void shoot(const QString &name)
    {
        scene.screenshotEverySize(screenshotDir(), name, [] { movra::test::processPending(); });
    }
};

TEST_F(PlanReviewWindowTest, TheReviewTypeChoosesDeepReviewOrWordLearning)
{
    PlanReviewPage *page = open();
    ASSERT_TRUE(page);
    ASSERT_EQ(page->body(), QStringLiteral("content"));
    EXPECT_EQ(page->view().value(QStringLiteral("tabs")).toStringList(),
              (QStringList{QStringLiteral("第1天"), QStringLiteral("第2天")}));
    EXPECT_EQ(title(page), QStringLiteral("3/5 词"));
    ASSERT_EQ(page->words()->count(), 5);
    EXPECT_EQ(page->words()->items()[0].badge, WordBadgeType::reviewed);
    EXPECT_EQ(page->words()->items()[4].badge, WordBadgeType::none);
    shoot(QStringLiteral("plan-review"));

    // Day 1 (type 1), words left: the deep review of the day.
    movra::test::await(page->deepReviewNow());
    ASSERT_TRUE(onRoute(router::DeepReviewParams::path()));
    EXPECT_EQ(router::DeepReviewParams::fromQuery(router().currentPage()->state.queryParameters),
              router::DeepReviewParams::plan(kBook, 1, 1));
    back();

    // Day 2 (type 2): word learning at the first word with the day's words as tabs.
    movra::test::await(page->tabsChangeNow(1));
    ASSERT_EQ(page->shownState()->tabCurrentIndex, 1);
    movra::test::await(page->deepReviewNow());
    ASSERT_TRUE(onRoute(QStringLiteral("/wordbook/detail")));
    const auto &state = router().currentPage()->state;
    const auto learning = WordLearningParams::fromQuery(state.queryParameters, state.extra);
    EXPECT_EQ(learning.wordsBasicId, page->words()->items()[0].wordId);
    EXPECT_EQ(learning.studyDay, 2);
    const auto prefill = wordLearningPrefillOf(learning);
    ASSERT_TRUE(prefill);
    EXPECT_EQ(prefill->tabsList.size(), 5u);
    back();
}

TEST_F(PlanReviewWindowTest, FastReviewStartsAtTheSelectedWordAndTheReturnMarksTheReviewed)
{
    PlanReviewPage *page = open();
    ASSERT_TRUE(page);
    const qint64 third = page->words()->items()[2].wordId;
    page->selectWord(third);
    page->fastReview();
    ASSERT_TRUE(onRoute(router::FastLearningParams::path()));
    const auto fast = router::FastLearningParams::fromQuery(router().currentPage()->state.queryParameters);
    EXPECT_EQ(fast.selectType, router::FastSelectType::planReview);
    EXPECT_EQ(fast.index, 2);
    EXPECT_EQ(fast.initWordsBasicId, third);
    EXPECT_EQ(fast.reviewDay, QStringLiteral("1"));

    // The review recorded meanwhile is sent on return, then the marks reload.
    const auto progress = app.read(learningProgressServiceProvider);
    const qint64 last = page->words()->items()[4].wordId;
    progress->recordPlanReview(last, 1, ReviewScope{kBook, true, 1});
    back();
    ASSERT_TRUE(movra::test::runUntil([&] { return progress->pending().empty(); }, 10'000));
    EXPECT_TRUE(movra::test::runUntil([&] { return page->words()->items()[4].badge == WordBadgeType::reviewed; }, 10'000));
    EXPECT_EQ(page->shownState()->wordList.size(), 5u);
}

TEST_F(PlanReviewWindowTest, ARefusedDayChangeKeepsTheDayShownAndSaysWhy)
{
    PlanReviewPage *page = open();
    ASSERT_TRUE(page);
    const auto before = page->words()->items();
    rule({{"path", "userBookPlanReview/getPlanReviewList"}, {"code", 500}, {"msg", "复习数据异常"}, {"times", 1}});
    movra::test::await(page->tabsChangeNow(1));
    EXPECT_EQ(page->shownState()->tabCurrentIndex, 0);
    EXPECT_EQ(page->words()->items(), before);
    EXPECT_EQ(page->view().value(QStringLiteral("tabCurrentIndex")).toInt(), 0);
    EXPECT_EQ(toasts(), QStringList{QStringLiteral("复习数据异常")});
}

TEST_F(PlanReviewWindowTest, ADayNumberedZeroOpensNoDeepReviewAndSaysWhy)
{
    rule({{"path", "userBookPlanReview/getPlanReviewDateList"},
          {"data", {{"dateBeans", platform::Json::array({{{"showDay", "第0天"}, {"studyDay", 0}}})}}}});
    rule({{"path", "userBookPlanReview/getPlanReviewList"},
          {"data",
           {{"dataBeans", platform::Json::array({{{"wordsBasicId", 7}, {"wordName", "kite"}}})},
            {"totalSize", 1},
            {"lastDataId", 7}}}});
    rule({{"path", "userDailyLearn/getReviewType"}, {"data", 1}});
    PlanReviewPage *page = open();
    ASSERT_TRUE(page);
    ASSERT_EQ(page->body(), QStringLiteral("content"));
    const QString before = router().currentUri();
    movra::test::await(page->deepReviewNow());
    movra::test::processPending();
    EXPECT_EQ(router().currentUri(), before);
    EXPECT_EQ(toasts(), QStringList{QStringLiteral("复习信息异常，请刷新后重试")});
}

} // namespace
} // namespace movra::features::wordbook::plan_review
