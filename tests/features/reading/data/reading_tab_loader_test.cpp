/*
 * Checks how the reading tab restores the stored grade and kind, picks the books to show, wraps
 * stages as menus and packs its lists into cache payloads. The stored choices go through
 * ReadingStorage, which rests on the process-wide AppStorage, so a fixture sets that up on a
 * temporary file for each test and resets it afterwards. The selection and wrapping functions are
 * static and take a state or list directly. The last test builds a real loader over an in-memory
 * cache store and a switch that says whether its request is still current.
 */
#include "features/reading/data/reading_tab_loader.h"

#include "features/reading/data/stores/reading_storage.h"
#include "features/reading/data/textbook_module_payload.h"

#include "tests/support/await_task.h"

#include "core/storage/app_storage.h"
#include "platform/json/json_type_error.h"
#include "platform/prefs/preferences_store.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>

namespace movra::features::reading {
namespace {

using core::AppStorage;
using platform::Json;
using test::await;

// Keeps what is written, hands back what a test put in.
class RecordingCacheStore final : public ReadingCacheStore
{
public:
    // Notes the key and the lifetime asked for, then returns the row whatever its age. The
    // lifetime is recorded for a test to inspect and is not applied here.
    QCoro::Task<std::optional<Json>> read(QString key, std::chrono::milliseconds ttl) override
    {
        reads.emplace_back(key, ttl);
        co_return rows.contains(key) ? std::optional<Json>(rows.at(key)) : std::nullopt;
    }
    QCoro::Task<void> write(QString key, Json value, IsCurrent isCurrent) override
    {
        // A write without a callback is dropped too, so a row in the map proves that the loader
        // passed on its check and that it returned true.
        if (isCurrent && isCurrent())
            rows[key] = std::move(value);
        // Nothing is awaited here; this keyword is what makes the function a coroutine that
        // returns a task.
        co_return;
    }

    std::map<QString, Json> rows;
    std::vector<std::pair<QString, std::chrono::milliseconds>> reads;
};

HomeGradeListBean option(const char *key, std::optional<QString> value)
{
    HomeGradeListBean made;
    made.key = QString::fromLatin1(key);
    made.value = std::move(value);
    return made;
}

// Three groups for the restore test: the middle one has no option list, and the last option, "8",
// has a key but no label.
std::vector<HomeGradeBean> grades()
{
    HomeGradeBean primary;
    primary.list = std::vector<HomeGradeListBean>{option("1", QStringLiteral("一年级")), option("3", QStringLiteral("三年级"))};
    HomeGradeBean noOptions; // options none count as empty
    HomeGradeBean middle;
    middle.list = std::vector<HomeGradeListBean>{option("7", QStringLiteral("七年级")), option("8", std::nullopt)};
    return {primary, noOptions, middle};
}

BookStageResultBean kind(std::optional<qint64> id, std::optional<QString> name = std::nullopt)
{
    BookStageResultBean made;
    made.id = id;
    made.name = std::move(name);
    return made;
}

TextbookEnglishBean book(qint64 autoId)
{
    TextbookEnglishBean made;
    made.autoId = autoId;
    made.stageType = 1;
    return made;
}

// Gives each test an empty preferences file. The folder is a member, so it exists before the
// constructor body asks for a path in it, and it is removed after the destructor body has reset
// the storage.
class ReadingTabLoaderTest : public ::testing::Test
{
protected:
    ReadingTabLoaderTest()
    {
        AppStorage::init(std::make_shared<platform::PreferencesStore>(dir.filePath(QStringLiteral("prefs.json"))));
    }
    ~ReadingTabLoaderTest() override { AppStorage::resetForTests(); }

    QTemporaryDir dir;
};

TEST_F(ReadingTabLoaderTest, RestoreGradeFindsTheStoredOptionAndDropsTheKindOnlyForAMissingKey)
{
    // A found key gives its group and its place in that group: "7" is group 2, item 0, because the
    // group without options still counts. Otherwise the result is group 0, item 2, key "3" with
    // 三年级, and that label also stands in for an option that has none. The kind is dropped under
    // three conditions together: a key is stored, the grades are loaded and the key is not among
    // them.
    const struct
    {
        const char *name;
        std::optional<QString> stored;
        bool withGrades;
        int group, item;
        const char *key, *label;
        bool kindKept;
    } cases[] = {
        {"found in the first group", QStringLiteral("1"), true, 0, 0, "1", "一年级", true},
        {"found past a group without options", QStringLiteral("7"), true, 2, 0, "7", "七年级", true},
        {"found without a label", QStringLiteral("8"), true, 2, 1, "8", "三年级", true},
        {"missing from the grades", QStringLiteral("12"), true, 0, 2, "3", "三年级", false},
        // A kind chosen without a confirmed grade stays.
        {"nothing stored", std::nullopt, true, 0, 2, "3", "三年级", true},
        {"no grades yet", QStringLiteral("12"), false, 0, 2, "3", "三年级", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one storage, so the key left by the previous row has to go first.
        AppStorage::remove(QString::fromLatin1(ReadingStorage::kGradeText));
        if (c.stored)
            ReadingStorage::setGradeText(*c.stored);
        // A kind is stored in every row, so the last check can tell whether restoreGrade removed
        // it.
        ReadingStorage::setGradeBook(QStringLiteral("12"));
        ReadingTabState state;
        if (c.withGrades)
            state.gradeList = grades();
        const ReadingTabState restored = ReadingTabLoader::restoreGrade(state);
        EXPECT_EQ(restored.gradeIndex, c.group);
        EXPECT_EQ(restored.gradeItemIndex, c.item);
        EXPECT_EQ(restored.gradeKey, QString::fromLatin1(c.key));
        EXPECT_EQ(restored.currentGradeLabel, QString::fromUtf8(c.label));
        // Restoring changes the selection and leaves the list of grades as it was.
        EXPECT_EQ(restored.gradeList, state.gradeList);
        EXPECT_EQ(ReadingStorage::gradeBook().has_value(), c.kindKept);
    }
}

TEST_F(ReadingTabLoaderTest, TheStoredKindIsMatchedByItsDecimalId)
{
    // The ids 2, 12 and 120 overlap as texts, so a match on part of the id would pick the wrong
    // kind. The first kind has no id and must be passed over without shifting the indexes.
    const std::vector<BookStageResultBean> kinds = {kind(std::nullopt, QStringLiteral("无")), kind(2, QStringLiteral("人教版")),
                                                    kind(12, QStringLiteral("外研版")), kind(120)};
    const struct
    {
        const char *name;
        std::optional<QString> stored;
        int index;
        const char *label;
    } cases[] = {
        {"\"12\" matches kind 12", QStringLiteral("12"), 2, "外研版"},
        {"a kind without a name", QStringLiteral("120"), 3, "全部教材"},
        {"no kind of that id", QStringLiteral("13"), -1, "全部教材"},
        {"nothing stored", std::nullopt, -1, "全部教材"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ReadingStorage::clearGradeBook();
        if (c.stored)
            ReadingStorage::setGradeBook(*c.stored);
        ReadingTabState state;
        // Starts from an earlier choice, so the rows without a match prove that the index goes
        // back to -1 and the label to 全部教材.
        state.bookGradeIndex = 1;
        state.currentGradeBook = QStringLiteral("人教版");
        const ReadingTabState restored = ReadingTabLoader::restoreSelectedGradeBook(state, kinds);
        EXPECT_EQ(restored.bookGradeIndex, c.index);
        EXPECT_EQ(restored.currentGradeBook, QString::fromUtf8(c.label));
    }
}

TEST_F(ReadingTabLoaderTest, SelectedKindIdIsTheChosenKindsIdWithinTheList)
{
    // -1 means no choice and 3 is one past the end of the three kinds. Index 1 is in range, but
    // that kind has no id, so the answer is absent there as well.
    const struct
    {
        int index;
        std::optional<QString> id;
    } cases[] = {{-1, std::nullopt}, {0, QStringLiteral("2")}, {1, std::nullopt}, {2, QStringLiteral("12")},
                 {3, std::nullopt}};
    ReadingTabState state;
    state.gradeBookList = {kind(2), kind(std::nullopt), kind(12)};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.index);
        state.bookGradeIndex = c.index;
        EXPECT_EQ(ReadingTabLoader::selectedKindId(state), c.id);
    }
}

TEST_F(ReadingTabLoaderTest, TheDisplayListIsTheFirstBookTypeOfTheFirstStage)
{
    BookTypeResultBean first;
    first.bookList = std::vector<TextbookEnglishBean>{book(41), book(42)};
    BookTypeResultBean second;
    second.bookList = std::vector<TextbookEnglishBean>{book(43)};
    BookStageResultBean typed;
    typed.bookTypeList = std::vector<BookTypeResultBean>{first, second};
    BookStageResultBean untyped;
    BookStageResultBean emptyType;
    emptyType.bookTypeList = std::vector<BookTypeResultBean>{BookTypeResultBean{}};
    // Wraps a stage list, which may itself be absent, in a menu. That lets the table tell a
    // missing menu from a menu without stages and from one with an empty list.
    auto menu = [](std::optional<std::vector<BookStageResultBean>> stages) {
        ReadBookStageResultBean made;
        made.bookStageResults = std::move(stages);
        return std::optional<ReadBookStageResultBean>(made);
    };
    // Only the first stage counts: with an untyped stage in front, the types of the second are not
    // used. A first type without books still counts as one type but shows nothing. With two types
    // the count is 2 and the books are 41 and 42, without 43 from the second type.
    const struct
    {
        const char *name;
        std::optional<ReadBookStageResultBean> stage;
        std::size_t types;
        std::vector<TextbookEnglishBean> books;
    } cases[] = {
        {"no stage", std::nullopt, 0, {}},
        {"stages absent", menu(std::nullopt), 0, {}},
        {"stages empty", menu(std::vector<BookStageResultBean>{}), 0, {}},
        {"first stage without types", menu(std::vector<BookStageResultBean>{untyped, typed}), 0, {}},
        {"first type without books", menu(std::vector<BookStageResultBean>{emptyType}), 1, {}},
        {"two types", menu(std::vector<BookStageResultBean>{typed, untyped}), 2, {book(41), book(42)}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReadingTabLoader::getMenuTypeList(c.stage).size(), c.types);
        const ReadingTabDisplayBookResult shown = ReadingTabLoader::resolveDisplayBookList(c.stage, 1);
        // The call passes 1, yet the index that comes back is 0 in every row, in line with the
        // books of the first type being shown.
        EXPECT_EQ(shown.bookTypeIndex, 0);
        EXPECT_EQ(shown.books, c.books);
    }
}

TEST_F(ReadingTabLoaderTest, EachStageIsWrappedAsAMenuHoldingOnlyItself)
{
    EXPECT_TRUE(ReadingTabLoader::wrapStageBookList({}).empty());
    BookStageResultBean one = kind(14, QStringLiteral("一阶"));
    one.showStatus = 1;
    one.stageType = 3;
    one.type = 9;
    const BookStageResultBean two = kind(15);
    const auto menus = ReadingTabLoader::wrapStageBookList({one, two});
    ASSERT_EQ(menus.size(), 2u);
    EXPECT_EQ(menus[0].id, 14);
    EXPECT_EQ(menus[0].name, QStringLiteral("一阶"));
    EXPECT_EQ(menus[0].showStatus, 1);
    EXPECT_EQ(menus[0].stageType, 3);
    // The whole stage is compared, so the type of 9 set above has to survive inside the menu along
    // with the fields copied onto it.
    EXPECT_EQ(menus[0].bookStageResults, std::vector<BookStageResultBean>{one});
    EXPECT_EQ(menus[1].bookStageResults, std::vector<BookStageResultBean>{two});

    ReadingTabState state;
    state.readBookList = menus;
    // One entry per menu, in list order, with the remaining fields at their defaults.
    EXPECT_EQ(ReadingTabLoader::visibleStageMenus(state),
              (std::vector<ReadingTabStageMenu>{{.index = 0}, {.index = 1}}));
}

TEST_F(ReadingTabLoaderTest, PayloadsRoundTripAndMissingListsReadEmpty)
{
    ReadingTabState state;
    state.gradeBookList = {kind(2, QStringLiteral("人教版")), kind(12)};
    // Index 1 selects the kind with id 12, which the payload below stores as the text "12".
    state.bookGradeIndex = 1;
    state.displayBookList = platform::AsyncValue<std::vector<TextbookEnglishBean>>::data({book(41)});
    const Json payload = buildTextbookModulePayload(state);
    EXPECT_EQ(payload.at("selectedKindId"), "12");
    EXPECT_EQ(payload.at("gradeKey"), "3");
    // Both lists come back equal to those of the state. The selected kind and the grade key are
    // checked on the payload itself, above.
    EXPECT_EQ(parseTextbookModulePayload(payload),
              (TextbookModuleCacheData{.displayBookList = {book(41)}, .gradeBookList = state.gradeBookList}));
    state.bookGradeIndex = -1;
    // Without a choice the key is still written, with null as its value; at() would throw if it
    // were missing.
    EXPECT_TRUE(buildTextbookModulePayload(state).at("selectedKindId").is_null());

    // displayBookList is missing here and gradeBookList is null; both read as empty lists instead
    // of failing.
    EXPECT_EQ(parseTextbookModulePayload(Json{{"gradeKey", "3"}, {"gradeBookList", nullptr}}), TextbookModuleCacheData{});
    EXPECT_TRUE(parseStagePanelPayload(Json::object()).empty());

    ReadBookStageResultBean menu;
    menu.id = 8;
    menu.bookStageResults = std::vector<BookStageResultBean>{kind(80)};
    EXPECT_EQ(parseStagePanelPayload(buildStagePanelPayload({menu})), std::vector<ReadBookStageResultBean>{menu});

    UserReadHomeResultBean home;
    home.more = ReadHomeKindBean{};
    // The more field set above is left out of the payload, and the two absent lists are written as
    // [] and not as null.
    EXPECT_EQ(buildUserHomePayload(home).dump(), R"({"userReadList":[],"kindList":[]})");

    // A damaged payload names the place that does not read.
    try {
        // The first entry reads and the second has a text for its id, so the error must point at
        // index 1.
        parseStagePanelPayload(Json::parse(R"({"readBookList": [{"id": 1}, {"id": "x"}]})"));
        ADD_FAILURE() << "parsed";
    } catch (const platform::JsonTypeError &error) {
        EXPECT_NE(std::string(error.what()).find("readBookList[1].id"), std::string::npos) << error.what();
    }
}

TEST_F(ReadingTabLoaderTest, TheLoaderWritesOnlyWhileItsRequestIsCurrent)
{
    auto store = std::make_shared<RecordingCacheStore>();
    bool current = true;
    // The switch is captured by reference, so changing it later affects the loader already built
    // here.
    const ReadingTabLoader loader(store, [&current] { return current; });

    ReadingTabState loading;
    // A fresh state has no loaded book list yet, so there is nothing to cache and the call throws
    // instead of storing an empty list.
    EXPECT_THROW(await(loader.buildTextbookModuleCachePayload(loading)), std::logic_error);

    UserReadHomeResultBean home;
    home.userReadList = std::vector<UserReadHomeItemBean>{UserReadHomeItemBean{}};
    await(loader.saveUserHome(home));
    ReadBookStageResultBean menu;
    menu.id = 8;
    const QString panelKey = ReadingTabLoader::moduleCacheKey(2);
    // The number passed in ends the key. The user home row further down uses the same prefix with
    // an ending of its own, so the two do not collide.
    EXPECT_EQ(panelKey, QStringLiteral("READING_PANEL_CACHE_V2_module_2"));
    await(loader.saveStagePanel(panelKey, {menu}));
    EXPECT_EQ(await(loader.parseStagePanelReadBookList(store->rows.at(panelKey))),
              std::vector<ReadBookStageResultBean>{menu});
    EXPECT_EQ(store->rows.at(QStringLiteral("READING_PANEL_CACHE_V2_user_home_reading")).at("userReadList").size(), 1u);

    // From here on the request counts as outdated, and the save that follows must leave no row
    // behind.
    current = false;
    await(loader.saveStagePanel(ReadingTabLoader::moduleCacheKey(3), {menu}));
    EXPECT_FALSE(store->rows.contains(ReadingTabLoader::moduleCacheKey(3)));

    // Reading is not bound to the switch: it is still false here, and the row saved earlier is
    // returned all the same.
    EXPECT_TRUE(await(loader.readTimedCache(panelKey)).has_value());
    // 43,200,000 milliseconds are 12 hours, the lifetime the loader asks the store to apply to a
    // cached row.
    EXPECT_EQ(store->reads.back().second, std::chrono::milliseconds(43'200'000));
}

} // namespace
} // namespace movra::features::reading
