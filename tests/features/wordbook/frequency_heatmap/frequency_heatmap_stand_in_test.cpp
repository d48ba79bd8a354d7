// The heat map controller against the in-process stand-in: a book's exam
// words page by page in the list mode, and a collect and a master mark the
// server keeps.

#include "features/wordbook/frequency_heatmap/frequency_heatmap_controller.h"

#include "features/wordbook/data/repositories/word_book_repository.h"

#include "tests/support/await_task.h"
#include "tests/support/stand_in_api_client.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <set>

namespace movra::features::wordbook::frequency_heatmap {
namespace {

using State = platform::AsyncValue<FrequencyHeatmapState>;

// Loads the exam words of book 101 from an in-process server through a real repository, which the
// container is given by override. The test switches to the list, pages to the end, marks the first
// word and looks for the marks after a refresh. The value helper reads the container anew on each
// use, so a check sees the controller's current state and not an earlier copy.
TEST(FrequencyHeatmapStandInTest, PagesAndMarksOfABook)
{
    tools::StandInServer server{{.dataDir = MOVRA_STAND_IN_DATA_DIR}};
    server.start();
    auto repository = std::make_shared<WordBookRepository>(test::standInApiClient(server));
    auto container = std::make_unique<platform::Container>(
        platform::ContainerOptions{.overrides = {wordBookRepositoryProvider.overrideWithValue(repository)}});
    auto subscription = container->listen(frequencyHeatmapControllerProvider(101), [](const State &) {});
    const auto value = [&] { return container->read(frequencyHeatmapControllerProvider(101)).value(); };
    ASSERT_TRUE(test::runUntil([&] { return container->read(frequencyHeatmapControllerProvider(101)).hasValue(); }));
    auto &heatmap = container->read(frequencyHeatmapControllerProvider(101).notifier());
    const auto total = value().wordsTotal;
    ASSERT_GT(total, 20);

    test::await(heatmap.changeModel(FrequencyHeatmapState::kList));
    EXPECT_EQ(value().wordList.size(), 20u);
    // The bound of 20 rounds ends the loop even if canLoadMore stays true; at 20 words a page it
    // covers up to 20 + 20 * 20 = 420 words.
    for (int page = 0; page < 20 && value().canLoadMore; ++page)
        test::await(heatmap.loadMore());
    EXPECT_EQ(static_cast<qint64>(value().wordList.size()), total);
    std::set<qint64> cursors;
    for (const auto &word : value().wordList)
        cursors.insert(word.autoId.value_or(0));
    // A word served twice, or several words without an id that all fall to 0, would leave the set
    // smaller than the total.
    EXPECT_EQ(static_cast<qint64>(cursors.size()), total);

    test::await(heatmap.toggleCollect(0));
    test::await(heatmap.toggleMaster(0));
    test::await(heatmap.refresh());
    EXPECT_EQ(value().wordList[0].collectStatus, 1);
    EXPECT_EQ(value().wordList[0].masterStatus, 1);
    // The listener goes first, then the container, and the server stops last, when the container
    // no longer needs it.
    subscription = {};
    container.reset();
    server.stop();
}

} // namespace
} // namespace movra::features::wordbook::frequency_heatmap
