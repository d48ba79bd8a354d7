// When the step screens of a word card are built: the current one at once,
// the others one per frame, nearest first; a step that becomes current is
// built at once and stays built.

#include "features/wordbook/word_learning/presentation/pages/word_learning_step_builds.h"

#include "core/keyboard/next_frame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace movra::features::wordbook {
namespace {

class WordLearningStepBuildsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        core::NextFrame::setScheduler([this](std::function<void()> step) { frames.push_back(std::move(step)); });
    }
    void TearDown() override { core::NextFrame::setScheduler({}); }

    std::unique_ptr<WordLearningStepBuilds> make(int currentStep)
    {
        auto builds = std::make_unique<WordLearningStepBuilds>();
        builds->classBegin();
        builds->setCurrentStep(currentStep);
        builds->componentComplete();
        return builds;
    }
    // Draws one frame: runs the steps waiting for it.
    void frame()
    {
        auto waiting = std::move(frames);
        frames.clear();
        for (auto &step : waiting)
            step();
    }
    static std::vector<int> builtSteps(const WordLearningStepBuilds &builds)
    {
        std::vector<int> steps;
        for (int step = 0; step < WordLearningStepBuilds::kStepCount; ++step) {
            if (builds.isBuilt(step))
                steps.push_back(step);
        }
        return steps;
    }

    std::vector<std::function<void()>> frames;
};

TEST_F(WordLearningStepBuildsTest, TheCurrentStepAtOnceThenOnePerFrameNearestFirst)
{
    const struct
    {
        int current;
        std::vector<int> order; // the steps built by the frames that follow
    } cases[] = {
        {0, {1, 2, 3, 4}},
        {2, {3, 1, 4, 0}},
        {4, {3, 2, 1, 0}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.current);
        const auto builds = make(c.current);
        EXPECT_EQ(builtSteps(*builds), std::vector<int>{c.current});
        std::vector<int> expected{c.current};
        for (const int step : c.order) {
            frame();
            expected.push_back(step);
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(builtSteps(*builds), expected);
        }
        EXPECT_TRUE(builds->allBuilt());
        EXPECT_TRUE(frames.empty());
    }
}

TEST_F(WordLearningStepBuildsTest, AStepMadeCurrentIsBuiltAtOnceAndStaysBuilt)
{
    const auto builds = make(0);
    builds->setCurrentStep(3);
    EXPECT_EQ(builtSteps(*builds), (std::vector<int>{0, 3}));
    builds->setCurrentStep(0);
    EXPECT_EQ(builtSteps(*builds), (std::vector<int>{0, 3}));
    // The frames go on from the current step and skip what is built.
    frame();
    EXPECT_EQ(builtSteps(*builds), (std::vector<int>{0, 1, 3}));
    frame();
    frame();
    EXPECT_TRUE(builds->allBuilt());
    EXPECT_TRUE(frames.empty());
}

TEST_F(WordLearningStepBuildsTest, AFrameAfterTheCardIsGoneDoesNothing)
{
    make(0).reset();
    ASSERT_EQ(frames.size(), 1u);
    frame();
    EXPECT_TRUE(frames.empty());
}

} // namespace
} // namespace movra::features::wordbook
