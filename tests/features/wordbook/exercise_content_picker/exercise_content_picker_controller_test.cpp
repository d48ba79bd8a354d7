// The exercise content picker controller over a held repository: the
// current textbook and its two state errors, the lazy unit loads and the
// marks, the order step and the word hand-over.

#include "features/wordbook/exercise_content_picker/exercise_content_picker_controller.h"

#include "features/wordbook/data/stores/current_book_store.h"
#include "features/wordbook/data/stores/wordbook_study_storage.h"

#include "core/storage/app_storage.h"
#include "platform/prefs/preferences_store.h"
#include "tests/features/wordbook/held_list_repository.h"
#include "tests/support/await_task.h"
#include "tests/support/test_support.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace movra::features::wordbook::exercise_content_picker {
namespace {

using platform::Json;
using State = platform::AsyncValue<ExerciseContentPickerState>;
using Course = SelectUnitCourseBean;
// These paths serve both as keys of the repository's scripts and as entries of its held list, so
// each must match what the repository is asked for to the letter.
const std::string kUnits = "bookV2/getHomeUnitTrainingInfo";
const std::string kWords = "bookUnit/getWordsListByCourseId";
const std::string kCatalogue = "book/bookStageDataList";

TextbookEnglishBean book(qint64 autoId, qint64 stageType)
{
    TextbookEnglishBean bean;
    bean.autoId = autoId;
    bean.stageType = stageType;
    bean.stageId = 2;
    bean.typeId = 9;
    return bean;
}

class ExerciseContentPickerControllerTest : public ::testing::Test
{
protected:
    // The storage has to be set up before the book is saved into it. The repository and container
    // already exist here, as member initializers run before this body.
    ExerciseContentPickerControllerTest()
    {
        core::AppStorage::init(std::make_shared<platform::PreferencesStore>(dir.filePath(QStringLiteral("p.json"))));
        CurrentBookStore::save(book(11, 3));
        params.exerciseType = 1;
        params.slsHome = QStringLiteral("1");
        repository->scripts[kUnits] = [](const Json &) {
            // The second unit has no name on purpose; the load must cope with that.
            return Json{{"courseList", {{{"courseId", 31}, {"courseName", "Unit 1"}}, {{"courseId", 32}}}},
                        {"studyDay", 4}};
        };
        repository->scripts["userSelfBook/selfWordBookData"] = [](const Json &) {
            return Json{{"userCollectNum", 3}};
        };
        // Word ids come from the unit's id, so an id tells its unit: course 31 gives 311, 312 and
        // 313, course 32 gives 321, 322 and 323.
        repository->scripts[kWords] = [](const Json &body) {
            const qint64 course = body["courseId"];
            return Json::array({{{"wordsBasicId", course * 10 + 1}, {"wordName", "a"}},
                                {{"wordsBasicId", course * 10 + 2}, {"wordName", "b"}},
                                {{"wordsBasicId", course * 10 + 3}}});
        };
    }
    // The subscription goes before the container it listens in, and both go before the storage
    // that the controller reads and writes.
    ~ExerciseContentPickerControllerTest() override
    {
        subscription = {};
        container.reset();
        core::AppStorage::resetForTests();
    }

    // Listens with the current params and waits until loading ends, with a value or with an error,
    // so callers check which one they got. Params must be set before the call: they choose the
    // controller.
    ExerciseContentPickerController &open()
    {
        // Kept in a member so that the listening outlasts this function; a second open() replaces
        // it.
        subscription = container->listen(exerciseContentPickerControllerProvider(params), [](const State &) {});
        EXPECT_TRUE(test::runUntil([&] { return !state().isLoading(); }));
        return controller();
    }
    ExerciseContentPickerController &controller()
    {
        return container->read(exerciseContentPickerControllerProvider(params).notifier());
    }
    State state() { return container->read(exerciseContentPickerControllerProvider(params)); }
    ExerciseContentPickerState value() { return state().value(); }
    // A copy taken from the state of this moment. Call it again after each action, since an
    // earlier result does not follow the changes.
    Course unit(int index) { return value().courseList.at(static_cast<std::size_t>(index)); }

    QTemporaryDir dir;
    std::shared_ptr<fake::HeldListRepository> repository = std::make_shared<fake::HeldListRepository>();
    // Its initializer uses `repository`, which therefore has to be declared above it.
    std::unique_ptr<platform::Container> container = std::make_unique<platform::Container>(
        platform::ContainerOptions{.overrides = {wordBookRepositoryProvider.overrideWithValue(repository)}});
    platform::Subscription<State> subscription;
    router::ExerciseContentPickerParams params;
};

TEST_F(ExerciseContentPickerControllerTest, LoadsTheStoredBooksUnitsOneRequestAfterTheOther)
{
    // With the units held, the load stops at its first request, and the second can be seen to wait
    // for that answer.
    repository->held = {kUnits};
    subscription = container->listen(exerciseContentPickerControllerProvider(params), [](const State &) {});
    ASSERT_TRUE(test::runUntil([&] { return repository->calls.size() == 1; }));
    EXPECT_EQ(repository->calls[0].body, (Json{{"bookId", 11}, {"bookType", 3}}));
    // This answer leaves out studyDay, unlike the fixture's script, which is why reviewDay is 0
    // below.
    repository->calls[0].answer({{"courseList", {{{"courseId", 31}, {"courseName", "Unit 1"}}, {{"courseId", 32}}}}});
    ASSERT_TRUE(test::runUntil([&] { return state().hasValue(); }));
    EXPECT_EQ(repository->calls.back().path, "userSelfBook/selfWordBookData");
    ASSERT_EQ(value().courseList.size(), 2u);
    // A unit without a name gets an empty one and is not dropped.
    EXPECT_EQ(unit(1), (Course{32, QString()}));
    EXPECT_EQ(unit(0).checked, Course::kNone);
    EXPECT_EQ(value().userCollectNum, 3);
    // The word book script answers only userCollectNum; the missing count reads as 0.
    EXPECT_EQ(value().userWrongNum, 0);
    EXPECT_EQ(value().reviewDay, 0);
    EXPECT_EQ(value().currentCourseId(), 31);
    EXPECT_TRUE(value().selectedWordIds().empty());
    EXPECT_EQ(value().slsHome, QStringLiteral("1"));
}

TEST_F(ExerciseContentPickerControllerTest, WithoutAStoredBookTheCatalogueGivesItOrAStateError)
{
    struct Case
    {
        const char *name;
        Json catalogue;
        const char *error; // none: loaded
    };
    const Case cases[] = {
        {"catalogue book", {{"textbookEnglish", {{"autoId", 12}, {"stageType", 2}, {"stageId", 5}}}}, nullptr},
        {"no book", Json::object(), "未选择当前教材"},
        {"no stage type", {{"textbookEnglish", {{"autoId", 12}}}}, "当前教材缺少有效的 bookId 或 bookType"},
        {"no id", {{"textbookEnglish", {{"autoId", 0}, {"stageType", 2}}}}, "当前教材缺少有效的 bookId 或 bookType"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture has saved a book, and the first case saves another from the catalogue.
        // Without this removal the later cases would find a stored book and never reach their
        // error.
        core::AppStorage::remove(QStringLiteral("current_book"));
        const Json catalogue = c.catalogue;
        repository->scripts[kCatalogue] = [catalogue](const Json &) { return catalogue; };
        // A new container per case makes the controller load afresh instead of keeping the state
        // of the case before.
        container = std::make_unique<platform::Container>(
            platform::ContainerOptions{.overrides = {wordBookRepositoryProvider.overrideWithValue(repository)}});
        open();
        if (!c.error) {
            ASSERT_TRUE(state().hasValue());
            EXPECT_EQ(value().bookId, 12);
            // The catalogue's book is also written to the store, so the next read finds it there.
            // The 5 in the classify pair is the answer's stageId.
            EXPECT_EQ(CurrentBookStore::read()->autoId, 12);
            EXPECT_EQ(CurrentBookStore::readClassify(), (std::vector<qint64>{5, 0}));
        } else {
            ASSERT_TRUE(state().hasError());
            // The state holds an exception pointer, so the error has to be thrown again to read
            // its text. An error that is not a std::logic_error leaves this block uncaught and
            // fails the test.
            try {
                std::rethrow_exception(state().error());
            } catch (const std::logic_error &error) {
                EXPECT_STREQ(error.what(), c.error);
            }
        }
        // Dropped before the next pass replaces the container, which destroys the one this
        // subscription belongs to.
        subscription = {};
    }
}

TEST_F(ExerciseContentPickerControllerTest, ACheckedUnitLoadsOnceAndItsWordsFollowTheMarkWhenTheyArrive)
{
    auto &picker = open();
    // Held only after open(), so the load stops at the unit's words and the state in between can
    // be looked at.
    repository->held = {kWords};
    // A QCoro task runs at once up to its first suspension, so the mark and the loading flag are
    // already set on the next line, before the answer.
    auto checking = picker.toggleUnit(0);
    EXPECT_EQ(unit(0).checked, Course::kAll);
    EXPECT_TRUE(unit(0).wordsLoading);
    // Opening it meanwhile keeps the load and starts none; unchecking it
    // before the words arrive makes them arrive unchosen.
    auto expanding = picker.toggleExpand(0);
    EXPECT_TRUE(unit(0).expanded);
    test::await(std::move(expanding));
    test::await(picker.toggleUnit(0));
    // Three calls have touched the unit by now, yet only the first sent a request.
    ASSERT_EQ(repository->to(kWords).size(), 1u);
    repository->to(kWords)[0].answer(Json::array({{{"wordsBasicId", 311}}, {{"wordsBasicId", 312}}}));
    test::await(std::move(checking));
    EXPECT_EQ(unit(0).checked, Course::kNone);
    EXPECT_FALSE(unit(0).wordsLoading);
    // The words are kept although the unit is unchecked, which is what lets the next check work
    // without a request.
    EXPECT_EQ(unit(0).words.size(), 2u);
    EXPECT_TRUE(value().selectedWordIds().empty());

    // Checked now, with words: all chosen, no request.
    test::await(picker.toggleUnit(0));
    EXPECT_EQ(value().selectedWordIds(), (std::vector<qint64>{311, 312}));
    EXPECT_EQ(repository->to(kWords).size(), 1u);
}

TEST_F(ExerciseContentPickerControllerTest, AFailedUnitLoadIsSilentAndTheNextOpeningRetries)
{
    auto &picker = open();
    repository->held = {kWords};
    auto checking = picker.toggleUnit(1);
    // The failure must end the task normally: the await below would otherwise pass an exception on
    // to the test.
    repository->to(kWords)[0].fail();
    test::await(std::move(checking));
    // The mark outlives the failure while no words are chosen. This is the state the retry starts
    // from.
    EXPECT_EQ(unit(1).checked, Course::kAll);
    EXPECT_FALSE(unit(1).wordsLoading);
    EXPECT_TRUE(value().selectedWordIds().empty());
    repository->held.clear();
    // Opening the unit asks again, as it has no words yet. They arrive under the mark that was
    // kept, so all three are chosen without another check.
    test::await(picker.toggleExpand(1));
    EXPECT_EQ(value().selectedWordIds(), (std::vector<qint64>{321, 322, 323}));
}

TEST_F(ExerciseContentPickerControllerTest, WordMarksGiveTheUnitsMark)
{
    auto &picker = open();
    // Opening loads the three words but chooses none, so the steps below start from an empty
    // choice.
    test::await(picker.toggleExpand(0));
    EXPECT_EQ(unit(0).checked, Course::kNone);
    struct Step
    {
        int word; // -1: the unit's mark
        int mark;
    };
    // The chosen words after each step: {0}, {0,1}, {0,1,2}, {0,2}, then all, then none. The
    // unit's own mark goes from some to all, not to none, and only from all to none.
    for (const Step step : {Step{0, Course::kSome}, Step{1, Course::kSome}, Step{2, Course::kAll},
                            Step{1, Course::kSome}, Step{-1, Course::kAll}, Step{-1, Course::kNone}}) {
        if (step.word < 0)
            test::await(picker.toggleUnit(0));
        else
            picker.toggleWord(0, step.word);
        EXPECT_EQ(unit(0).checked, step.mark) << "after word " << step.word;
    }
    // One past the last of three words, then a unit that does not exist: both are ignored and
    // leave the marks alone.
    picker.toggleWord(0, 3);
    picker.toggleWord(5, 0);
    EXPECT_EQ(unit(0).checked, Course::kNone);
}

TEST_F(ExerciseContentPickerControllerTest, TheOrderStepThenTheCheckedWordsHandOver)
{
    auto &picker = open();
    // The argument is the source of the words: 1 the collected, 2 the wrong, 3 the checked ones.
    // An empty result means that there is neither a page to open nor a message to show.
    EXPECT_TRUE(picker.openOrder(3).isEmpty());
    EXPECT_EQ(value().orderType, 3);
    // Nothing is checked yet, so the choice ends in a message. The order step closes all the same,
    // and the chosen sequence is kept.
    EXPECT_EQ(picker.selectOrder(router::WordListSequence::shuffled).message, QStringLiteral("请选择要学习的单词！"));
    EXPECT_EQ(value().orderType, 0);
    EXPECT_EQ(value().sequenceType, router::WordListSequence::shuffled);

    // Checked in the opposite of the unit order, so the stored list below can show that the order
    // of the clicks does not count.
    test::await(picker.toggleUnit(1));
    test::await(picker.toggleUnit(0));
    picker.openOrder(3);
    const auto result = picker.selectOrder(router::WordListSequence::reverse);
    // In unit order, read at once by the page that opens next.
    EXPECT_EQ(WordbookStudyStorage::checkedWordIds(),
              (QStringList{"311", "312", "313", "321", "322", "323"}));
    ASSERT_TRUE(result.navigation);
    // 11 and 3 are the stored book's id and type, 31 is the first unit's id although both units
    // are checked, and "4" is the studyDay of the units' answer as text.
    EXPECT_EQ(*result.navigation, (ExerciseContentPickerNavigation{
                                      ExerciseContentPickerType::dictation, router::FastSelectType::bookUnit, 11, 3,
                                      31, QStringLiteral("4"), router::WordbookEntrySource::home,
                                      router::WordListSequence::reverse, QStringLiteral("1")}));

    // The word books: courseId 0, their own words, the stored ids untouched.
    picker.openOrder(1);
    // The fixture counts three collected words, so this source is open although their ids are not
    // known here.
    const auto collected = picker.selectOrder(router::WordListSequence::normal);
    ASSERT_TRUE(collected.navigation);
    EXPECT_EQ(collected.navigation->selectType, router::FastSelectType::collect);
    EXPECT_EQ(collected.navigation->courseId, 0);
    EXPECT_EQ(collected.navigation->navType, router::WordbookEntrySource::modal);
    picker.openOrder(2);
    // The wrong-word count is 0, so this source gives a message even though six words are checked.
    EXPECT_EQ(picker.selectOrder(router::WordListSequence::normal).message, QStringLiteral("暂无单词"));
    // Neither word book source has replaced the six ids stored for the checked words.
    EXPECT_EQ(WordbookStudyStorage::checkedWordIds()->size(), 6);

    picker.openOrder(1);
    // Closing resets only the source; the sequence chosen last stays as it was.
    picker.closeOrder();
    EXPECT_EQ(value().orderType, 0);
    EXPECT_EQ(value().sequenceType, router::WordListSequence::normal);
}

TEST_F(ExerciseContentPickerControllerTest, CandyRushSkipsTheOrderAndAnUnknownExerciseOpensNothing)
{
    // Set before open(), because the params select the controller.
    params.exerciseType = 9;
    auto &rush = open();
    test::await(rush.toggleUnit(0));
    // The navigation comes from openOrder itself, without a selectOrder, and the order step never
    // shows as open.
    const auto result = rush.openOrder(3);
    ASSERT_TRUE(result.navigation);
    EXPECT_EQ(result.navigation->exerciseType, ExerciseContentPickerType::candyRush);
    EXPECT_EQ(value().orderType, 0);

    params.exerciseType = -1;
    // Other params give another controller with its own marks: the first unit, checked in the one
    // before, is not among the ids stored below.
    auto &unknown = open();
    test::await(unknown.toggleUnit(1));
    unknown.openOrder(3);
    // Empty, so not even a message, though the checked words are stored before the exercise type
    // turns out to be unknown.
    EXPECT_TRUE(unknown.selectOrder(router::WordListSequence::normal).isEmpty());
    EXPECT_EQ(WordbookStudyStorage::checkedWordIds(), (QStringList{"321", "322", "323"}));
    // The empty word book is noticed before the unknown exercise, so its message still comes.
    unknown.openOrder(2);
    EXPECT_EQ(unknown.selectOrder(router::WordListSequence::normal).message, QStringLiteral("暂无单词"));
}

} // namespace
} // namespace movra::features::wordbook::exercise_content_picker
