// The planned word study page in the application's router against the
// in-process stand-in, signed in on the plan of book 101: the studied
// count and badges, word learning from the selected word, and the badges
// and count following a word learned meanwhile once the page shows again,
// the list kept. Screenshots go to MOVRA_SCREENSHOT_DIR (else the build
// folder's screenshots/).

#include "features/wordbook/planned_word_study/planned_word_study_page.h"
#include "features/wordbook/planned_word_study/planned_word_study_qml.h"

#include "features/wordbook/word_kit/data/learning_progress_service.h"
#include "features/wordbook/word_kit/data/wordbook_service_providers.h"
#include "features/wordbook/word_learning/data/word_learning_params.h"

#include "tests/features/wordbook/wordbook_window_test.h"

namespace movra::features::wordbook::planned_word_study {
namespace {

// Exercises the planned word study page end to end in one fixture and one test. Set-up shows the
// signed-in app with the page's QML registered, and the test keeps one page pointer through the
// whole trip out to word learning and back. While the learning page is on top, progress is written
// straight to the service in the app's container, so what the page shows after the pop has to come
// from that write.
QString screenshotDir()
{
    const QByteArray chosen = qgetenv("MOVRA_SCREENSHOT_DIR");
    return chosen.isEmpty() ? QStringLiteral(MOVRA_PLANNED_STUDY_SCREENSHOT_DIR) : QString::fromLocal8Bit(chosen);
}

class PlannedWordStudyWindowTest : public wordbook::test::WordbookWindowTest
{
protected:
    void SetUp() override
    {
        showSignedIn([this](QQmlEngine &engine) { registerPlannedWordStudyQml(engine, app); });
    }
    // The page is named here as well as in the test, so renaming its object means changing both
    // places.
    void TearDown() override { returnHome(QStringLiteral("plannedWordStudyPage")); }

    QString title(PlannedWordStudyPage *page) const { return page->view().value(QStringLiteral("title")).toString(); }
    bool onRoute(const QString &path)
    {
        // Gives up after ten seconds and returns false, which the callers turn into a failed
        // assertion.
        return movra::test::runUntil([&] { return router().currentMatchedLocation() == path; }, 10'000);
    }
};

TEST_F(PlannedWordStudyWindowTest, LearningStartsAtTheSelectedWordAndTheBadgesFollowOnReturn)
{
    auto *page = openPage<PlannedWordStudyPage>(QStringLiteral("/wordbook/work-plan?bookId=101&bookType=1"),
                                                QStringLiteral("plannedWordStudyPage"));
    ASSERT_TRUE(page);
    // The words may be read only once the body is "content"; the count of 10 asserted below also
    // keeps the indexes 0 and 2 in range.
    ASSERT_TRUE(movra::test::runUntil([&] { return page->body() == QStringLiteral("content"); }, 10'000));
    EXPECT_EQ(title(page), QStringLiteral("2/10 新词"));
    ASSERT_EQ(page->words()->count(), 10);
    EXPECT_EQ(page->words()->items()[0].badge, WordBadgeType::planStudy);
    EXPECT_EQ(page->words()->items()[2].badge, WordBadgeType::none);
    scene.screenshotEverySize(screenshotDir(), QStringLiteral("planned-study"), [] { movra::test::processPending(); });

    // Copied by value, since the id is compared again after the trip to the learning page.
    const qint64 third = page->words()->items()[2].wordId;
    page->selectWord(third);
    page->startStudy();
    ASSERT_TRUE(onRoute(QStringLiteral("/wordbook/detail")));
    const auto &state = router().currentPage()->state;
    // The learning parameters travel in both the query and the extra object, so both are handed
    // over to rebuild them.
    const auto learning = WordLearningParams::fromQuery(state.queryParameters, state.extra);
    EXPECT_EQ(learning.wordsBasicId, third);
    const auto prefill = wordLearningPrefillOf(learning);
    ASSERT_TRUE(prefill);
    // A zero-based index: the third word, items()[2], gives 2.
    EXPECT_EQ(prefill->tabsIndex, 2);

    // Has to come before the pop, so that the new progress already exists when the page shows
    // again. Item 2 had no badge, so learning it takes the title from 2/10 to 3/10.
    app.read(learningProgressServiceProvider)->recordPlanLearned(third, 101, 1);
    router().pop();
    ASSERT_TRUE(onRoute(router::PlanBookParams::workPlanPath()));
    // The route changes before the title is sure to have caught up, so this waits for the new
    // count before the badge is read.
    ASSERT_TRUE(movra::test::runUntil([&] { return title(page) == QStringLiteral("3/10 新词"); }, 10'000));
    EXPECT_EQ(page->words()->items()[2].badge, WordBadgeType::planStudy);
    EXPECT_EQ(page->words()->count(), 10);
    EXPECT_EQ(page->controller()->selection().selectedId(), third);
}

} // namespace
} // namespace movra::features::wordbook::planned_word_study
