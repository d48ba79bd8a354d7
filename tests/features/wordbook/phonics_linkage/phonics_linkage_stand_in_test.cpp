// The phonics linkage controller against the in-process stand-in: both
// lists of a letter group, paged to their end, with the tip line.

#include "features/wordbook/phonics_linkage/phonics_linkage_controller.h"

#include "features/wordbook/data/repositories/word_book_repository.h"

#include "tests/support/await_task.h"
#include "tests/support/stand_in_api_client.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

namespace movra::features::wordbook::phonics_linkage {
namespace {

using State = platform::AsyncValue<PhonicsLinkageState>;

TEST(PhonicsLinkageStandInTest, BothListsOfALetterGroupPageToTheirEnd)
{
    tools::StandInServer server{{.dataDir = MOVRA_STAND_IN_DATA_DIR}};
    server.start();
    auto repository = std::make_shared<WordBookRepository>(test::standInApiClient(server));
    auto container = std::make_unique<platform::Container>(
        platform::ContainerOptions{.overrides = {wordBookRepositoryProvider.overrideWithValue(repository)}});
    router::PhonicsLinkageArgs args;
    args.phonicsSplitData = core::BookUnitWordsPhonicsDataBean::fromJson(platform::Json::parse(
        R"({"letterSplitDataList": [{"letterSymbol": "æ", "searchWordsLetter": "a", "wordsLetter": "a"}]})"));
    args.bookId = 101;
    args.wordName = QStringLiteral("cat");
    auto subscription = container->listen(phonicsLinkageControllerProvider(args), [](const State &) {});
    // Reads the provider anew on each call, so the conditions below see the current state and not
    // a snapshot.
    const auto state = [&] { return container->read(phonicsLinkageControllerProvider(args)); };
    // Loading also ends when the load fails, so the next line separates a value from an error.
    ASSERT_TRUE(test::runUntil([&] { return !state().isLoading(); }));
    ASSERT_TRUE(state().hasValue());
    // This reference belongs to the container and must not be used after the reset below.
    auto &linkage = container->read(phonicsLinkageControllerProvider(args).notifier());
    EXPECT_FALSE(state().value().bookWords.empty());
    EXPECT_FALSE(state().value().configText.isEmpty());
    EXPECT_EQ(state().value().configTextPhonics, QStringLiteral("æ"));
    EXPECT_GT(state().value().totalSize, 0);
    const auto first = state().value().bookWords.front();
    // Each optional list is tested for presence before it is dereferenced.
    EXPECT_TRUE(first.symbolList && !first.symbolList->empty());
    EXPECT_TRUE(first.letterIndex && !first.letterIndex->empty());
    // The limit of ten rounds keeps a flag that never drops from looping forever; the check after
    // the loop then fails instead.
    for (int page = 0; page < 10 && state().value().bookHaveNextPage == 1; ++page)
        test::await(linkage.loadMoreBook());
    EXPECT_EQ(state().value().bookHaveNextPage, 0);
    // The page number moves on as pages arrive, and a value above 2 shows that the loop really
    // loaded further ones.
    EXPECT_GT(state().value().bookPageNo, 2);
    // The subscription goes first, then the container with its controller, and the server they
    // call stops last.
    subscription = {};
    container.reset();
    server.stop();
}

} // namespace
} // namespace movra::features::wordbook::phonics_linkage
