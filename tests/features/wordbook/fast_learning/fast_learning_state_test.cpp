// The fast-learning state's place in its drawer.

#include "features/wordbook/fast_learning/fast_learning_state.h"

#include <gtest/gtest.h>

namespace movra::features::wordbook::fast_learning {
namespace {

// Both results come from the cursor's index, which counts from 0: with 20 cards, index 19 is the
// last and reads "20/20". An empty drawer counts as last and reads "1/0".
TEST(FastLearningStateTest, LastCardAndProgress)
{
    const struct
    {
        std::size_t cards;
        int index;
        bool last;
        const char *progress;
    } cases[] = {
        {20, 19, true, "20/20"},
        {20, 18, false, "19/20"},
        {20, 2, false, "3/20"},
        {0, 0, true, "1/0"},
    };
    for (const auto &c : cases) {
        FastLearningState state;
        // The drawer alone is filled, as its size is the total.
        state.leftNavList.resize(c.cards);
        state.cursor = state.cursor.select(c.index);
        EXPECT_EQ(state.isLast(), c.last) << c.cards << " at " << c.index;
        EXPECT_EQ(state.progressText(), QString::fromUtf8(c.progress));
    }
}

} // namespace
} // namespace movra::features::wordbook::fast_learning
