// The picker's page object without a window, over a held repository: the
// confirm flow through a scripted order dialog (the choice, closing it,
// the page going while it is open), what a recorded push receives, and an
// exercise type the picker does not know.

#include "features/wordbook/exercise_content_picker/exercise_content_picker_page.h"
#include "features/wordbook/exercise_content_picker/exercise_content_picker_controller.h"

#include "features/wordbook/data/stores/current_book_store.h"
#include "features/wordbook/data/stores/wordbook_study_storage.h"

#include "core/storage/app_storage.h"
#include "core/toast/app_toast.h"
#include "platform/prefs/preferences_store.h"
#include "shared/widgets/app_dialogs.h"
#include "tests/features/wordbook/held_list_repository.h"
#include "tests/platform/state/deferred.h"
#include "tests/support/await_task.h"
#include "tests/support/test_support.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace movra::features::wordbook::exercise_content_picker {
namespace {

using platform::Json;

class ExerciseContentPickerPageTest : public ::testing::Test
{
protected:
    // The storage, the toasts and the dialog presenter are shared by the whole process, so they
    // are set here for each test and put back in the destructor.
    ExerciseContentPickerPageTest()
    {
        core::AppStorage::init(std::make_shared<platform::PreferencesStore>(dir.filePath(QStringLiteral("p.json"))));
        core::AppToast::resetForTests();
        TextbookEnglishBean book;
        book.autoId = 11;
        book.stageType = 3;
        CurrentBookStore::save(book);
        repository->scripts["bookV2/getHomeUnitTrainingInfo"] = [](const Json &) {
            return Json{{"courseList", {{{"courseId", 31}, {"courseName", "Unit 1"}}}}, {"studyDay", 4}};
        };
        repository->scripts["userSelfBook/selfWordBookData"] = [](const Json &) {
            return Json{{"userCollectNum", 3}};
        };
        repository->scripts["bookUnit/getWordsListByCourseId"] = [](const Json &) {
            // The larger id comes first on purpose: a test checks that the words are stored in the
            // order of the answer, not sorted.
            return Json::array({{{"wordsBasicId", 312}, {"wordName", "b"}}, {{"wordsBasicId", 311}}});
        };
        // Stands in for the order dialog: it counts the opening, notes whether a click outside may
        // close it, and waits for the answer that the test gives.
        shared::AppDialogs::setPresenterForTests(
            [this](QUrl, QVariantMap, shared::DialogOptions options) -> QCoro::Task<std::optional<QVariant>> {
                ++dialogs;
                barrierCloses = options.barrierDismissible;
                // The copy shares its result with the member, so resolving the member ends this
                // wait. Holding a copy also lets a test put a new Deferred in the member for the
                // next dialog.
                const auto answer = dialogAnswer;
                co_return co_await answer.wait();
            });
    }
    ~ExerciseContentPickerPageTest() override
    {
        // The page goes before the container it was given. The presenter is cleared as well, since
        // it captures this fixture.
        page.reset();
        container.reset();
        shared::AppDialogs::setPresenterForTests({});
        core::AppToast::resetForTests();
        core::AppStorage::resetForTests();
    }

    // The page of `exerciseType` with its data shown and its unit checked.
    void open(qint64 exerciseType)
    {
        router::ExerciseContentPickerParams params;
        params.exerciseType = exerciseType;
        params.slsHome = QStringLiteral("1");
        page = std::make_unique<ExerciseContentPickerPage>();
        // The container, the push and the params have to be in place before componentComplete,
        // which the test calls itself because no QML engine creates the page.
        page->setContainer(container.get());
        // Records the location and returns at once, as if the opened page had closed without a
        // result.
        page->setPush([this](QString location) -> QCoro::Task<QVariant> {
            pushed.push_back(location);
            co_return QVariant();
        });
        page->setRouteParams(QVariant::fromValue(params));
        page->componentComplete();
        // shownData is null until the load is done. A failed assertion here leaves only this
        // function; the test that called it goes on.
        ASSERT_TRUE(test::runUntil([&] { return page->shownData() != nullptr; }));
        page->toggleUnit(0);
        // Checking the unit starts a load, so the two words are chosen only some time after the
        // call.
        ASSERT_TRUE(test::runUntil([&] { return page->shownData()->selectedWordIds().size() == 2; }));
    }
    router::WordListSequence order() const { return page->shownData()->sequenceType; }

    QTemporaryDir dir;
    std::shared_ptr<fake::HeldListRepository> repository = std::make_shared<fake::HeldListRepository>();
    std::unique_ptr<platform::Container> container = std::make_unique<platform::Container>(
        platform::ContainerOptions{.overrides = {wordBookRepositoryProvider.overrideWithValue(repository)}});
    std::unique_ptr<ExerciseContentPickerPage> page;
    test::Deferred<std::optional<QVariant>> dialogAnswer;
    int dialogs = 0;
    // Starts as true, so that finding false proves the page itself forbade closing by a click
    // outside.
    bool barrierCloses = true;
    std::vector<QString> pushed;
};

TEST_F(ExerciseContentPickerPageTest, TheChosenOrderOpensTheExerciseAndClosingKeepsIt)
{
    open(1);
    // The task runs at once up to the dialog's wait, so the dialog is already counted on the next
    // line.
    auto confirming = page->openOrderNow(3);
    ASSERT_EQ(dialogs, 1);
    EXPECT_FALSE(barrierCloses);
    // The dialog answers with the number of the order: 2 is reversed, and comes back as
    // sequenceType=2 in the location.
    dialogAnswer.resolve(QVariant(2));
    test::await(std::move(confirming));
    ASSERT_EQ(pushed.size(), 1u);
    EXPECT_EQ(pushed[0], QStringLiteral("/wordbook/dictation?selectType=2&bookId=11&wordsType=0&bookType=3"
                                        "&courseId=31&reviewDay=4&navType=2&sequenceType=2"));
    EXPECT_EQ(WordbookStudyStorage::checkedWordIds(), (QStringList{QStringLiteral("312"), QStringLiteral("311")}));

    // Closed without a choice: nothing opens, the order stays reversed.
    dialogAnswer = {};
    // The member holds a new, unresolved Deferred by now; with the old one the second dialog would
    // be answered with 2 at once.
    auto closing = page->openOrderNow(1);
    dialogAnswer.resolve(std::nullopt);
    test::await(std::move(closing));
    EXPECT_EQ(pushed.size(), 1u);
    // Left from the first choice, as closing the dialog changes only the source, which goes back
    // to 0.
    EXPECT_EQ(order(), router::WordListSequence::reverse);
    EXPECT_EQ(page->shownData()->orderType, 0);
}

TEST_F(ExerciseContentPickerPageTest, AnUnknownExerciseOpensNothingAndShowsNothing)
{
    open(-1);
    // Both sources have words, two checked and three collected, so neither stops at a message
    // about missing words and both reach the unknown exercise.
    for (const int source : {3, 1}) {
        dialogAnswer = {};
        auto confirming = page->openOrderNow(source);
        dialogAnswer.resolve(QVariant(1));
        test::await(std::move(confirming));
    }
    EXPECT_TRUE(pushed.empty());
    EXPECT_TRUE(core::AppToast::pending().isEmpty());
    // The checked words were stored although no page opened.
    EXPECT_EQ(WordbookStudyStorage::checkedWordIds()->size(), 2);
    // The wrong-words book is empty: its message still shows.
    dialogAnswer = {};
    auto empty = page->openOrderNow(2);
    dialogAnswer.resolve(QVariant(3));
    test::await(std::move(empty));
    ASSERT_EQ(core::AppToast::pending().size(), 1);
    EXPECT_EQ(core::AppToast::pending()[0].message, QStringLiteral("暂无单词"));
}

TEST_F(ExerciseContentPickerPageTest, AnAnswerAfterThePageWentDoesNothing)
{
    open(5);
    auto confirming = page->openOrderNow(3);
    ASSERT_EQ(dialogs, 1);
    // The page is destroyed while its own task waits for the dialog. The task must still run to
    // its end once answered, without using the page again.
    page.reset();
    dialogAnswer.resolve(QVariant(3));
    test::await(std::move(confirming));
    EXPECT_TRUE(pushed.empty());
}

TEST_F(ExerciseContentPickerPageTest, CandyRushSkipsTheOrderDialog)
{
    open(9);
    // The dialog's answer is never resolved in this test, so the await can end only because no
    // dialog was opened.
    test::await(page->openOrderNow(3));
    EXPECT_EQ(dialogs, 0);
    ASSERT_EQ(pushed.size(), 1u);
    EXPECT_TRUE(pushed[0].startsWith(QStringLiteral("/wordbook/candy-rush?selectType=2&"))) << pushed[0].toStdString();
}

} // namespace
} // namespace movra::features::wordbook::exercise_content_picker
