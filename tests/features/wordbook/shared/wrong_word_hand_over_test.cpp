/*
 * Checks how wrong word ids are kept and handed over. keep() stores the latest list,
 * takeUnhanded() returns only ids not returned before, and pending() still shows the kept list
 * afterwards.
 */
#include "features/wordbook/shared/wrong_word_hand_over.h"

#include <gtest/gtest.h>

namespace movra::features::wordbook {
namespace {

using Ids = std::vector<qint64>;

TEST(WrongWordHandOverTest, HandsEachKeptIdOverOnce)
{
    struct Case
    {
        const char *name;
        // Lists kept in turn; after each, the ids taken.
        std::vector<Ids> kept;
        std::vector<Ids> taken;
        // The list as kept, with zeros and repeats: {0, 4, 0} stays whole here although only 4 is
        // handed over.
        Ids pending;
    };
    const std::vector<Case> cases{
        {"nothing kept", {{}}, {{}}, {}},
        {"one list", {{3, 5}}, {{3, 5}}, {3, 5}},
        {"an empty list keeps the last", {{3, 5}, {}}, {{3, 5}, {}}, {3, 5}},
        {"a grown list hands only the new id", {{3}, {3, 7}}, {{3}, {7}}, {3, 7}},
        {"0 is never handed", {{0, 4, 0}}, {{4}}, {0, 4, 0}},
        {"a repeated id once", {{4, 4}}, {{4}}, {4, 4}},
        {"a shorter list after a hand-over", {{3, 5}, {5}}, {{3, 5}, {}}, {5}},
    };
    for (const auto &c : cases) {
        // One object serves all steps of a case, since it has to remember earlier hand-overs:
        // after {3}, keeping {3, 7} yields only 7.
        WrongWordHandOver handOver;
        for (std::size_t i = 0; i < c.kept.size(); ++i) {
            handOver.keep(c.kept[i]);
            EXPECT_EQ(handOver.takeUnhanded(), c.taken[i]) << c.name << " step " << i;
        }
        EXPECT_EQ(handOver.pending(), c.pending) << c.name;
    }
}

} // namespace
} // namespace movra::features::wordbook
