// The deep review's page object over a scripted API, the fake player and
// the fake clock: the counter, the step objects, the group-end wait with
// its restart and its end with the page (also after its clock), the result,
// and the top line.

#include "features/wordbook/deep_review/deep_review_page.h"

#include "features/wordbook/deep_review/match_game_step.h"
#include "features/wordbook/deep_review/review_fast_learning_step.h"

#include "features/wordbook/data/repositories/word_book_repository.h"
#include "features/wordbook/word_kit/data/learning_progress_service.h"
#include "features/wordbook/word_kit/data/wordbook_service_providers.h"

#include "tests/features/wordbook/deep_review/deep_review_test_api.h"
#include "tests/features/wordbook/deep_review/deep_review_test_data.h"
#include "tests/features/wordbook/word_learning/presentation/voice/session_audio_fixture.h"
#include "tests/support/await_task.h"

#include "platform/async/clock.h"

#include <gtest/gtest.h>

#include <memory>

namespace movra::features::wordbook::deep_review {
namespace {

using namespace std::chrono_literals;
using platform::Json;


// Drives a real page with its controllers and step objects. The audio session and the fake clock
// come from the base fixture; time passes when a test advances the clock.
class DeepReviewPageTest : public wordbook::test::SessionAudioFixture
{
protected:
    ~DeepReviewPageTest() override
    {
        // The page was handed a plain pointer to the container, so it has to go first.
        page.reset();
        container.reset();
    }

    // May be called again within a test; the new page then replaces the old one. It returns once
    // the body shows its content, which can be before the group has arrived, so tests wait for
    // groupShown() or the counter separately.
    DeepReviewPage &open(Json group)
    {
        // Set before start(), because the page requests its group while opening.
        stack.api->answers[QStringLiteral("loadUserPlanReviewWords")] = std::move(group);
        page = std::make_unique<DeepReviewPage>();
        page->setContainer(container.get());
        // Each opening reviews a day of its own, with controllers of its own.
        page->setParams(router::DeepReviewParams::plan(5, 2, ++day));
        page->setAudioSession(session);
        // Records the parameters of each result the page wants to open, so a test can tell
        // whether, how often and with what it was opened.
        page->setResultOpener([this](router::ReviewResultParams params) { results.push_back(params); });
        page->start();
        EXPECT_TRUE(movra::test::runUntil([&] { return page->body() == QStringLiteral("content"); }));
        return *page;
    }
    // Null while another step is shown, since the cast then fails; groupShown() checks this before
    // it uses the step.
    MatchGameStep *match() const { return qobject_cast<MatchGameStep *>(page->stepObject()); }
    bool groupShown() const { return match() && match()->shown() && !match()->value().isLoading(); }

    test::ApiStack stack;
    std::shared_ptr<WordBookRepository> repository = std::make_shared<WordBookRepository>(stack.client);
    std::shared_ptr<LearningProgressService> progress = std::make_shared<LearningProgressService>(
        repository, QStringLiteral("sd-1"), [] { return std::optional<QString>(QStringLiteral("sd-1")); });
    // The home is not overridden here. All openings are plan reviews, which bring their words type
    // in the parameters.
    std::unique_ptr<platform::Container> container = std::make_unique<platform::Container>(platform::ContainerOptions{
        .overrides = {wordBookRepositoryProvider.overrideWithValue(repository),
                      learningProgressServiceProvider.overrideWithValue(progress)}});
    std::unique_ptr<DeepReviewPage> page;
    std::vector<router::ReviewResultParams> results;
    qint64 day = 0;
};

TEST_F(DeepReviewPageTest, TheCounterReadsZeroOfZeroUntilTheFirstGroupThenZeroOfItsTotal)
{
    // Holds the reply back before the page opens, so that the state before the first group can be
    // observed at all.
    stack.api->holdPart = QStringLiteral("loadUserPlanReviewWords");
    open(test::group({{1, 2}}, 12));
    EXPECT_EQ(page->counter(), QStringLiteral("0/0"));
    // The request must have been made before it is released; releasing earlier would find nothing
    // held.
    ASSERT_TRUE(movra::test::runUntil([&] { return !stack.api->held.empty(); }));
    stack.api->releaseHeld();
    // The group's top line follows once its arrival has been told.
    ASSERT_TRUE(movra::test::runUntil([&] { return groupShown() && page->counter() == QStringLiteral("0/12"); }))
        << page->counter().toStdString();
    EXPECT_EQ(page->step(), kMatchGameStep);
    // One group of two words with a total of 12 gives two marks, the first of them in the middle
    // of the bar.
    const QVariantList marks = page->marks();
    ASSERT_EQ(marks.size(), 2);
    EXPECT_EQ(marks[0].toMap()[QStringLiteral("percent")].toInt(), 50);
}

TEST_F(DeepReviewPageTest, ASecondGroupEndRestartsTheWaitAndOnlyTheLastAnswerDecides)
{
    open(test::group({{1}}, 0));
    ASSERT_TRUE(movra::test::runUntil([&] { return groupShown(); }));
    DeepReviewController *owner = page->controller();
    // The group was scripted with a total of 0, which leaves the total open, so the test can set 2
    // here itself.
    owner->initTopLine(2, {2});
    // The first group end happens at 0 of 2, an answer that would lead to the next group.
    page->changeNextGroup();
    EXPECT_TRUE(page->completedShown());
    clock.advance(1500ms);
    // Both words become reviewed while the first wait is still running, so the second group end
    // gets the opposite answer: 2 of 2.
    owner->progressChange(kRightMatch, 1);
    owner->progressChange(kRightChoice, 2);
    page->changeNextGroup();
    // The wait lasts 2000 ms. By now 3499 ms have passed since the first group end and 1999 ms
    // since the second, so a first wait left running would already have fired.
    clock.advance(1999ms);
    movra::test::processPending();
    EXPECT_TRUE(page->completedShown()) << "the first wait was stopped";
    EXPECT_TRUE(results.empty());
    // The last millisecond completes the second wait, and the result opens exactly once.
    clock.advance(1ms);
    movra::test::processPending();
    EXPECT_FALSE(page->completedShown());
    ASSERT_EQ(results.size(), 1u);
    // The result receives the reviewed words as joined text, and the book and words type from the
    // opening parameters.
    EXPECT_EQ(results.front().allIdList, QStringLiteral("1,2"));
    EXPECT_EQ(results.front().bookId, 5);
    EXPECT_EQ(results.front().wordsType, 2);
}

TEST_F(DeepReviewPageTest, AGroupEndOfNothingOpensTheResultAndLeavingMeanwhileOpensNothing)
{
    // A reply with a total of zero and no boards leaves the match game nothing to show, so the
    // page reaches its group end without any action of the test.
    open(Json{{"reviewWordsNum", 0}});
    ASSERT_TRUE(movra::test::runUntil([&] { return page->completedShown(); })) << "a group without boards ends";
    clock.advance(DeepReviewPage::kGroupEndWait);
    movra::test::processPending();
    ASSERT_EQ(results.size(), 1u) << "0 of 0 is complete";
    EXPECT_EQ(results.front().allIdList, QString());

    // Forgets the first opening's result, so that the check at the end concerns the second page
    // alone.
    results.clear();
    open(test::group({{1}}, 3));
    ASSERT_TRUE(movra::test::runUntil([&] { return groupShown(); }));
    page->changeNextGroup();
    // The page is destroyed in the middle of its wait. Advancing the clock past the due time
    // afterwards must not call back into it.
    page.reset();
    clock.advance(DeepReviewPage::kGroupEndWait);
    movra::test::processPending();
    EXPECT_TRUE(results.empty());
}

TEST_F(DeepReviewPageTest, APageThatOutlivesTheClockOfItsWaitEndsWithoutTouchingIt)
{
    open(test::group({{1}}, 3));
    ASSERT_TRUE(movra::test::runUntil([&] { return groupShown(); }));
    {
        // Declared before the scope that installs it, so the scope ends first and the fixture's
        // clock is current again before this one is destroyed.
        auto shortLived = std::make_unique<platform::FakeClock>();
        platform::ScopedClock useShortLived(*shortLived);
        page->changeNextGroup();
        // Confirms that the wait was really registered on the short-lived clock; otherwise the
        // rest of the test would prove nothing.
        EXPECT_GE(shortLived->pendingTimers(), 1);
    }
    // The wait's clock is gone; the page's end stops nothing on it.
    page.reset();
    // The fixture's clock is advanced as well, to show that no part of the wait was left on it.
    clock.advance(DeepReviewPage::kGroupEndWait);
    movra::test::processPending();
    EXPECT_TRUE(results.empty());
}

TEST_F(DeepReviewPageTest, AGroupWithWrongMatchesGoesThroughReLearningAndTheNextGroupStartsAtTheMatchGame)
{
    open(test::group({{1, 2}}, 4));
    ASSERT_TRUE(movra::test::runUntil([&] { return groupShown() && page->counter() == QStringLiteral("0/4"); }));
    // Set before the step changes, since relearning and the word choice load their data on entry.
    // The empty replies let both steps finish by themselves.
    stack.api->answers[QStringLiteral("FastListById")] = Json::array();
    stack.api->answers[QStringLiteral("WordsStudy")] = Json::object();
    page->controller()->progressChange(kWrongMatch, 1);
    page->controller()->changeNextStep(kRelearnStep, {.enterType = DeepReviewEntryType::matchGame});
    // The step object is exchanged within the call itself, so it can be checked before any events
    // are processed.
    ASSERT_NE(qobject_cast<ReviewFastLearningStep *>(page->stepObject()), nullptr);
    // No cards: the step hands over to the word choice at once.
    ASSERT_TRUE(movra::test::runUntil([&] { return page->step() == kWordChoiceStep; }));
    ASSERT_TRUE(movra::test::runUntil([&] { return page->completedShown(); })) << "an empty pass ends the group";
    // No word has been reviewed, 0 of 4, so the end of the wait leads to another group and not to
    // the result.
    clock.advance(DeepReviewPage::kGroupEndWait);
    ASSERT_TRUE(movra::test::runUntil([&] { return page->step() == kMatchGameStep && groupShown(); }))
        << "step " << page->step() << " match " << (match() != nullptr) << " shown " << (match() && match()->shown())
        << " loading " << (match() && match()->value().isLoading()) << " completed " << page->completedShown();
    EXPECT_TRUE(results.empty());
}

TEST(TopLineTest, TheFillStaysWithinTheBarAndMarksStandAtTheirShare)
{
    // Values outside 0 to 100 are cut to the nearer end; 42 passes unchanged.
    EXPECT_EQ(topLineFill(150), 100);
    EXPECT_EQ(topLineFill(-5), 0);
    EXPECT_EQ(topLineFill(42), 42);
    EXPECT_EQ(topLineMarkPercent(1, 3), 33);
    // Two thirds are 66.7 and give 67, so the share is rounded and not cut off.
    EXPECT_EQ(topLineMarkPercent(2, 3), 67);
    // A total of zero yields 0 and is never used as a divisor.
    EXPECT_EQ(topLineMarkPercent(5, 0), 0);
}

} // namespace
} // namespace movra::features::wordbook::deep_review
