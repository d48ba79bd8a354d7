// The exercise content picker against the in-process stand-in: the current
// textbook from the catalogue, its units, one unit's words checked and
// handed over.

#include "features/wordbook/exercise_content_picker/exercise_content_picker_controller.h"

#include "features/wordbook/data/repositories/word_book_repository.h"
#include "features/wordbook/data/stores/current_book_store.h"
#include "features/wordbook/data/stores/wordbook_study_storage.h"

#include "core/storage/app_storage.h"
#include "platform/prefs/preferences_store.h"
#include "tests/support/await_task.h"
#include "tests/support/stand_in_api_client.h"
#include "tests/support/test_support.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace movra::features::wordbook::exercise_content_picker {
namespace {

using State = platform::AsyncValue<ExerciseContentPickerState>;

// Runs the picker's whole path once: choose a book, load its units, check one unit, pick an order,
// and read back both the navigation target and the stored word ids. The steps depend on each
// other, because openOrder must precede selectOrder and a unit must be checked before there are
// any ids to hand over.
TEST(ExerciseContentPickerStandInTest, TheCurrentBooksUnitWordsHandedOver)
{
    QTemporaryDir dir;
    core::AppStorage::init(std::make_shared<platform::PreferencesStore>(dir.filePath(QStringLiteral("p.json"))));
    tools::StandInServer server{{.dataDir = MOVRA_STAND_IN_DATA_DIR}};
    server.start();
    // The same repository serves the book choice below and the picker, so both talk to the one
    // server.
    auto repository = std::make_shared<WordBookRepository>(test::standInApiClient(server));
    test::await(repository->userBookAddChoice(101)); // nothing stored here: the catalogue names it
    auto container = std::make_unique<platform::Container>(
        platform::ContainerOptions{.overrides = {wordBookRepositoryProvider.overrideWithValue(repository)}});
    router::ExerciseContentPickerParams params;
    params.exerciseType = 5;
    params.slsHome = QStringLiteral("1");
    // The empty listener keeps the controller alive between the separate reads below.
    auto subscription = container->listen(exerciseContentPickerControllerProvider(params), [](const State &) {});
    const auto state = [&] { return container->read(exerciseContentPickerControllerProvider(params)); };
    ASSERT_TRUE(test::runUntil([&] { return !state().isLoading(); }));
    ASSERT_TRUE(state().hasValue());
    // Storage started out empty, so a current book here was written by the load itself.
    EXPECT_TRUE(CurrentBookStore::read());
    ASSERT_FALSE(state().value().courseList.empty());
    auto &picker = container->read(exerciseContentPickerControllerProvider(params).notifier());
    test::await(picker.toggleUnit(0));
    const auto ids = state().value().selectedWordIds();
    ASSERT_FALSE(ids.empty());
    picker.openOrder(3);
    const auto result = picker.selectOrder(router::WordListSequence::normal);
    ASSERT_TRUE(result.navigation);
    // The number 5 passed in as the parameter comes back as the spelling type.
    EXPECT_EQ(result.navigation->exerciseType, ExerciseContentPickerType::spelling);
    EXPECT_EQ(result.navigation->courseId, state().value().courseList.front().courseId);
    // The handed-over list is compared by length only, against the ids taken before the order was
    // chosen.
    EXPECT_EQ(WordbookStudyStorage::checkedWordIds()->size(), static_cast<qsizetype>(ids.size()));
    // Teardown goes from user to used: listener, container, server, and last the storage they
    // wrote to.
    subscription = {};
    container.reset();
    server.stop();
    core::AppStorage::resetForTests();
}

} // namespace
} // namespace movra::features::wordbook::exercise_content_picker
