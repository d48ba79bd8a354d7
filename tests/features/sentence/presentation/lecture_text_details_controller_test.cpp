// The text page's controller over a scripted repository: the first load,
// pages loaded once at a time and dropped when stale, moving on through the
// book, deleting a page, the small settings, the menu key and the listened
// task.

#include "features/sentence/presentation/lecture_text_details_controller.h"

#include "tests/features/sentence/presentation/scripted_textbook_repository.h"
#include "tests/support/await_task.h"
#include "tests/support/test_support.h"

#include "core/storage/app_storage.h"
#include "platform/prefs/preferences_store.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace movra::features::sentence {
namespace {

using shared::UnitInfoBean;
using shared::UnitSentenceInfoBean;
using test::ScriptedTextbookRepository;

// Runs the text page's controller in a container whose repository is scripted, and checks the
// state it publishes against the calls the repository logged. Tests set units, pages, failures and
// held calls on the shared repository, open the provider, and then act on the controller. Holding
// a call keeps a load unfinished, which is how overlapping and outdated loads are made. To load
// afresh within one test, the subscriptions are cleared before the provider is opened again.
UnitPageInfoBean lecturePage(std::optional<qint64> id)
{
    UnitPageInfoBean page;
    page.pageId = id;
    page.pageName = id ? QStringLiteral("P%1").arg(*id) : QStringLiteral("no id");
    return page;
}

UnitSentenceInfoBean lectureSentence(qint64 id)
{
    UnitSentenceInfoBean sentence;
    sentence.sentenceId = id;
    sentence.nameEn = QStringLiteral("Sentence %1.").arg(id);
    return sentence;
}

class LectureTextDetailsControllerTest : public ::testing::Test
{
protected:
    // Unit 3 has a page without id between two normal ones, so indexes 0, 1 and 2 stand for page
    // 11, no id and page 13. Sentence ids come from the page id: page 11 has 110 and 111.
    LectureTextDetailsControllerTest()
    {
        repository->units = {UnitInfoBean{.unitId = 3, .unitName = QStringLiteral("Unit 1")},
                             UnitInfoBean{.unitId = 4, .unitName = QStringLiteral("Unit 2")}};
        repository->pages[3] = {lecturePage(11), lecturePage(std::nullopt), lecturePage(13)};
        repository->pages[4] = {lecturePage(21)};
        for (qint64 page : {11, 13, 21})
            repository->sentences[page] = {lectureSentence(page * 10), lectureSentence(page * 10 + 1)};
        params.unitId = 3;
        params.bookId = 7;
        params.bookName = QStringLiteral("Unit 1");
    }
    // The storage is global and the menu test sets it up, so it is reset here for the tests that
    // follow.
    ~LectureTextDetailsControllerTest() override
    {
        subscriptions.clear();
        core::AppStorage::resetForTests();
    }

    // Built from the params at the moment of the call, so a test changes them before opening, and
    // the other helpers then follow the changed ones.
    const auto &provider() const { return lectureTextDetailsControllerProvider(params); }
    // The subscription is kept so that the provider stays alive after the return. A failed first
    // load is swallowed while awaiting and comes back as the error in the returned value, so tests
    // can ask for hasError without catching.
    platform::AsyncValue<LectureTextDetailsState> opened()
    {
        subscriptions.push_back(
            container.listen(provider(), [](const platform::AsyncValue<LectureTextDetailsState> &) {}));
        try {
            movra::test::await(container.readFuture(provider()));
        } catch (...) {
        }
        return container.read(provider());
    }
    // Gives a copy of the state as it is now; after each further step it has to be asked for
    // again.
    LectureTextDetailsState shown() { return container.read(provider()).value(); }
    LectureTextDetailsController &controller() { return container.read(provider().notifier()); }
    // Lets held or started coroutines run as far as they can.
    static void settle() { movra::test::processPending(); }

    std::shared_ptr<ScriptedTextbookRepository> repository = std::make_shared<ScriptedTextbookRepository>();
    router::LectureTextDetailsParams params;
    // The cast is needed because the provider is overridden with a value of the repository's
    // interface type, while the tests keep the scripted type for its switches.
    platform::Container container{{.overrides = {textbookRepositoryProvider.overrideWithValue(
                                       std::static_pointer_cast<TextbookRepository>(repository))}}};
    std::vector<platform::ProviderSubscription> subscriptions;
};

TEST_F(LectureTextDetailsControllerTest, TheFirstLoadBringsThePagesAndTheFirstPage)
{
    const struct
    {
        const char *name;
        router::SentenceContentSource source;
        bool unitsFail;
        // The expected calls in their order. Only the first page's sentences are asked for, and
        // the calls for an own book also carry the book's id 7.
        QStringList calls;
        // A failing unit list does not fail the opening: the list is empty, and the unit's name
        // still shows because the params carry it as the book name.
        size_t units;
    } cases[] = {
        {"textbook", router::SentenceContentSource::textbook, false, {"units 7", "pages 3", "sentences 11"}, 2},
        {"own book, units failing", router::SentenceContentSource::selfCreated, true,
         {"units 7", "own pages 7 3", "own sentences 7 11 3"}, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        subscriptions.clear();
        repository->calls.clear();
        repository->unitsFail = c.unitsFail;
        params.dataType = c.source;
        ASSERT_TRUE(opened().hasValue());
        EXPECT_EQ(repository->calls, c.calls);
        const auto state = shown();
        EXPECT_EQ(state.unitName, QStringLiteral("Unit 1"));
        EXPECT_EQ(state.pageList.size(), 3u);
        EXPECT_EQ(state.unitList.size(), c.units);
        EXPECT_EQ(state.coverIndex, 0);
        EXPECT_EQ(state.wordSize, 25.0);
        // There is one slot for each page, whether loaded or not, so a page's index is also the
        // index of its sentences.
        ASSERT_EQ(state.sentencePages.size(), 3u);
        EXPECT_EQ(state.sentenceData()[0].size(), 2u);
        // The page without id stays in the loading state until it is asked for.
        EXPECT_TRUE(state.sentencePages[1].isLoading());
    }
}

TEST_F(LectureTextDetailsControllerTest, FailedPagesAreTheErrorAndARetryIsOneReload)
{
    repository->failingUnits = {3};
    EXPECT_TRUE(opened().hasError());

    repository->failingUnits.clear();
    // Holding the call keeps the first retry unfinished while the second starts; otherwise the two
    // would run one after the other and prove nothing.
    repository->held = {QStringLiteral("pages 3")};
    repository->calls.clear();
    auto first = controller().retry();
    auto second = controller().retry();
    // Lets both retries run as far as the held call, so the loading state can be seen before it is
    // released.
    settle();
    EXPECT_TRUE(container.read(provider()).isLoading());
    repository->release(QStringLiteral("pages 3"));
    movra::test::await(std::move(first));
    movra::test::await(std::move(second));
    EXPECT_EQ(repository->calls.count(QStringLiteral("pages 3")), 1);
    EXPECT_EQ(shown().pageList.size(), 3u);

    // A failing first page keeps its own error; the unit stays usable.
    subscriptions.clear();
    // The same params are opened again, and the new failure shows only because clearing the
    // subscriptions led to a fresh load.
    repository->failingPages = {11};
    ASSERT_TRUE(opened().hasValue());
    EXPECT_TRUE(shown().sentencePages[0].hasError());
    EXPECT_TRUE(shown().sentenceData()[0].empty());
}

TEST_F(LectureTextDetailsControllerTest, APageLoadsOnceAtATimeAndKeepsItsOwnError)
{
    repository->failingPages = {13};
    ASSERT_TRUE(opened().hasValue());
    // The failure ends up in the slot of page 13 and is not thrown to the caller, as the plain
    // await shows.
    movra::test::await(controller().ensurePageLoaded(2));
    EXPECT_TRUE(shown().sentencePages[2].hasError());

    repository->failingPages.clear();
    repository->held = {QStringLiteral("sentences 13")};
    repository->calls.clear();
    // The second request comes while the first is held and shares its result: the log below has a
    // single call, and both tasks finish.
    auto first = controller().ensurePageLoaded(2);
    auto second = controller().ensurePageLoaded(2);
    settle();
    EXPECT_TRUE(shown().sentencePages[2].isLoading()) << "the error is cleared while it loads again";
    repository->release(QStringLiteral("sentences 13"));
    movra::test::await(std::move(first));
    movra::test::await(std::move(second));
    EXPECT_EQ(repository->calls, QStringList{QStringLiteral("sentences 13")});
    EXPECT_EQ(shown().sentenceData()[2].size(), 2u);

    // Loaded, out of range, or without id: nothing is asked.
    repository->calls.clear();
    // Index 0 was loaded on opening and 2 just now; -1 and 3 lie on either side of the valid range
    // 0 to 2.
    for (int index : {0, 2, -1, 3})
        movra::test::await(controller().ensurePageLoaded(index));
    // For the page without id the slot turns from loading into an empty value, with no call made.
    movra::test::await(controller().ensurePageLoaded(1));
    EXPECT_TRUE(repository->calls.isEmpty());
    EXPECT_TRUE(shown().sentencePages[1].hasValue());
    EXPECT_TRUE(shown().sentenceData()[1].empty());
}

TEST_F(LectureTextDetailsControllerTest, APageLoadOlderThanTheUnitIsDropped)
{
    ASSERT_TRUE(opened().hasValue());
    repository->held = {QStringLiteral("sentences 13")};
    auto stale = controller().ensurePageLoaded(2);
    settle();
    // Unit 2 needs a third page too. With fewer, slot 2 would not exist there, and a late result
    // written into the wrong unit could not be noticed.
    repository->pages[4] = {lecturePage(21), lecturePage(22), lecturePage(23)};
    movra::test::await(controller().advanceUnit());
    EXPECT_EQ(shown().unitName, QStringLiteral("Unit 2"));
    EXPECT_EQ(controller().currentUnitId(), 4);
    // The old load finishes only now, after the unit has changed, so its sentences must not reach
    // the new slot 2.
    repository->release(QStringLiteral("sentences 13"));
    movra::test::await(std::move(stale));
    EXPECT_TRUE(shown().sentencePages[2].isLoading()) << "page 3 of unit 2 is not unit 1's";
}

TEST_F(LectureTextDetailsControllerTest, MovingOnWrapsThroughTheBook)
{
    const struct
    {
        const char *name;
        std::vector<UnitInfoBean> units;
        // The unit id expected after each step, starting from unit 3 of the params. With units 4
        // and 9 the current one is not found, so the steps give 4, then 9, then 4 again.
        std::vector<qint64> visited;
    } cases[] = {
        {"two units wrap", {UnitInfoBean{.unitId = 3}, UnitInfoBean{.unitId = 4, .unitName = "Unit 2"}}, {4, 3, 4}},
        {"a single unit reloads itself", {UnitInfoBean{.unitId = 3}}, {3, 3}},
        {"not in the list: the first", {UnitInfoBean{.unitId = 4}, UnitInfoBean{.unitId = 9}}, {4, 9, 4}},
        {"a unit without id stays", {UnitInfoBean{.unitName = "x"}}, {3}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        subscriptions.clear();
        repository->units = c.units;
        ASSERT_TRUE(opened().hasValue());
        for (const qint64 unit : c.visited) {
            movra::test::await(controller().advanceUnit());
            EXPECT_EQ(controller().currentUnitId(), unit);
        }
    }

    // Without units nothing happens; a failing unit changes nothing.
    subscriptions.clear();
    repository->units.clear();
    ASSERT_TRUE(opened().hasValue());
    // Emptied after opening, so that anything logged from here on would come from moving on.
    repository->calls.clear();
    movra::test::await(controller().advanceUnit());
    EXPECT_TRUE(repository->calls.isEmpty());

    subscriptions.clear();
    repository->units = {UnitInfoBean{.unitId = 3}, UnitInfoBean{.unitId = 4}};
    repository->failingUnits = {4};
    ASSERT_TRUE(opened().hasValue());
    // A sentence is uncovered before the failing step to show that a failure leaves even this part
    // of the state in place.
    controller().revealSentence(110);
    // The error reaches the caller, who has to handle it, and the controller stays on unit 3.
    EXPECT_THROW(movra::test::await(controller().advanceUnit()), core::ResponseError);
    EXPECT_EQ(controller().currentUnitId(), 3);
    EXPECT_EQ(shown().revealedSentenceIds, std::vector<qint64>{110});
}

TEST_F(LectureTextDetailsControllerTest, AnEmptyUnitAndDeletingItsPages)
{
    repository->pages[3] = {};
    ASSERT_TRUE(opened().hasValue());
    EXPECT_TRUE(shown().pageList.empty());
    // With no pages the load ends there; no sentences are asked for.
    EXPECT_EQ(repository->calls, (QStringList{"units 7", "pages 3"}));

    subscriptions.clear();
    repository->pages[3] = {lecturePage(11), lecturePage(std::nullopt)};
    ASSERT_TRUE(opened().hasValue());
    controller().revealSentence(110);
    repository->calls.clear();
    movra::test::await(controller().deletePage(1));
    EXPECT_TRUE(repository->calls.isEmpty()) << "a page without id is not deleted";

    repository->deleteFails = true;
    // A refused delete is thrown to the caller and the page list keeps both pages.
    EXPECT_THROW(movra::test::await(controller().deletePage(0)), core::ResponseError);
    EXPECT_EQ(shown().pageList.size(), 2u);

    repository->deleteFails = false;
    // The script does not shorten the list by itself here, so what the reload after the delete
    // should find is set by hand.
    repository->pages[3] = {lecturePage(std::nullopt)};
    repository->calls.clear();
    movra::test::await(controller().deletePage(0));
    // The delete comes first and then a reload of the unit. No sentences follow, because the page
    // that is left has no id.
    EXPECT_EQ(repository->calls, (QStringList{"delete 11", "pages 3"}));
    EXPECT_EQ(shown().pageList.size(), 1u);
    EXPECT_TRUE(shown().revealedSentenceIds.empty());
}

TEST_F(LectureTextDetailsControllerTest, CoverSizeAndUncoveredSentences)
{
    ASSERT_TRUE(opened().hasValue());
    controller().revealSentence(110);
    controller().revealSentence(110);
    controller().revealSentence(111);
    // Uncovering 110 twice keeps it once, and the ids stay in the order they were uncovered.
    EXPECT_EQ(shown().revealedSentenceIds, (std::vector<qint64>{110, 111}));
    controller().setWordSize(30.0);
    controller().setCoverIndex(2);
    EXPECT_EQ(shown().coverIndex, 2);
    EXPECT_EQ(shown().wordSize, 30.0);
    EXPECT_TRUE(shown().revealedSentenceIds.empty());
}

// A preference store that can be told to refuse: with the switch on, a write returns false and
// nothing is handed to the real store.
class LectureMenuStore final : public platform::PreferencesStore
{
public:
    using PreferencesStore::PreferencesStore;
    bool refuse = false;
    bool setValue(const QString &key, const platform::PreferenceValue &value) override
    {
        return !refuse && PreferencesStore::setValue(key, value);
    }
};

TEST_F(LectureTextDetailsControllerTest, TheMenuIsStoredUnderTheKeyOfItsBook)
{
    QTemporaryDir dir;
    auto store = std::make_shared<LectureMenuStore>(dir.filePath(QStringLiteral("prefs.json")));
    core::AppStorage::init(store);
    const struct
    {
        router::SentenceStorageType type;
        // A null key marks the type whose menu choice is not stored at all.
        const char *key;
    } cases[] = {
        {router::SentenceStorageType::textbook, "control_text"},
        {router::SentenceStorageType::selfCreated, "control_self"},
        {router::SentenceStorageType::unknown, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(router::toText(c.type).toStdString());
        subscriptions.clear();
        params.storageType = c.type;
        ASSERT_TRUE(opened().hasValue());
        // With nothing stored the menu is shown. This holds for the own book too, after false was
        // saved for the textbook, so the keys do not affect each other.
        EXPECT_TRUE(controller().savedMenuShow());
        controller().saveMenuShow(false);
        // Where there is a key the saved false is read back; without one the save does nothing and
        // the answer remains true.
        EXPECT_EQ(controller().savedMenuShow(), c.key == nullptr);
        if (c.key) {
            EXPECT_EQ(core::AppStorage::getBool(QString::fromLatin1(c.key)), false);
        }
    }
    EXPECT_FALSE(core::AppStorage::containsKey(QStringLiteral("control_0")));

    store->refuse = true;
    params.storageType = router::SentenceStorageType::textbook;
    subscriptions.clear();
    ASSERT_TRUE(opened().hasValue());
    // A write the store turns down is not passed over: saving throws.
    EXPECT_THROW(controller().saveMenuShow(true), std::runtime_error);
}

TEST_F(LectureTextDetailsControllerTest, TheListenedTaskIsSentOnceAtATimeAndNeverFails)
{
    ASSERT_TRUE(opened().hasValue());
    repository->calls.clear();
    // The held call makes the second request overlap with the first, and the two lead to one call.
    repository->held = {QStringLiteral("task 304")};
    auto first = controller().completeReadTask();
    auto second = controller().completeReadTask();
    settle();
    repository->release(QStringLiteral("task 304"));
    movra::test::await(std::move(first));
    movra::test::await(std::move(second));
    EXPECT_EQ(repository->calls, QStringList{QStringLiteral("task 304")});

    repository->taskFails = true;
    // The failure stays inside the controller, unlike that of moving on or deleting a page.
    EXPECT_NO_THROW(movra::test::await(controller().completeReadTask()));
    EXPECT_NO_THROW(movra::test::await(controller().completeReadTask()));
    // One call shared by the first two requests and one for each failed request make 3, so neither
    // a success nor a failure blocks a later try.
    EXPECT_EQ(repository->calls.count(QStringLiteral("task 304")), 3);
}

} // namespace
} // namespace movra::features::sentence
