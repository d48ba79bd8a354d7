/*
 * Drives the book contents controller against an in-process API client that answers by request
 * path, so each test scripts answers, calls a controller method and then checks the state, the
 * request bodies and the pending toasts. The fixture opens a controller for a book id and kind,
 * and its subscription is what the tests read the state from. Edits wait for the server before the
 * state changes, which is why many tests script a failure and expect the old list back. Route
 * parameters and the state's copyWith are checked apart, without the fixture.
 */
#include "features/wordbook/book_contents/book_contents_controller.h"
#include "features/wordbook/book_contents/self_textbook_state_editor.h"

#include "tests/features/wordbook/book_contents/path_scripted_api.h"
#include "tests/support/await_task.h"
#include "tests/support/test_support.h"

#include "core/logger/app_log_collector.h"
#include "core/network/api/api_providers.h"
#include "core/toast/app_toast.h"
#include "platform/json/json_type_error.h"
#include "router/wordbook_params.h"

#include <gtest/gtest.h>

namespace movra::features::wordbook::book_contents {
namespace {

using platform::Json;
using router::BookContentsDataType;

// The paths serve as keys twice over: answers, failures and holds are scripted under them, and
// requests are counted and read back by them. A path that differs from the one the controller asks
// for would make a "nothing was sent" check pass for the wrong reason.
const QString kSelfInfo = QStringLiteral("selfTextBook/getBookUnitInfo");
const QString kUnitInfo = QStringLiteral("unit/getBookUnitInfo");
const QString kDetail = QStringLiteral("read-book-info/bookDetailData");
const QString kAddShelf = QStringLiteral("read-book-info/addUserReadBookshelf");
const QString kDeleteShelf = QStringLiteral("read-book-info/deleteUserBookshelf");
const QString kMoveUnit = QStringLiteral("userSelfTextBook/topSelfTextBookUnit");
const QString kMovePage = QStringLiteral("userSelfTextBook/topSelfTextBookPage");
const QString kRename = QStringLiteral("userSelfTextBook/updateSelfTextBookUnit");
const QString kAddUnit = QStringLiteral("userSelfTextBook/addUserSelfTextBookUnit");
const QString kDelete = QStringLiteral("userSelfTextBook/delUserSelfTextBookUnitPage");
const QString kEditBasic = QStringLiteral("userSelfTextBook/editBookBasic");

// Units 11, 12, 13 named A, B, C; unit 11 has pages 101 and 102.
Json selfBookData(std::vector<Json> units = {})
{
    // An empty argument means the default book, so this helper cannot build a book without units;
    // a test that needs one writes its own data.
    if (units.empty()) {
        units = {Json{{"bookPageDtoList", Json::array({Json{{"pageId", 101}, {"pageName", "p1"}},
                                                        Json{{"pageId", 102}, {"pageName", "p2"}}})},
                      {"unitId", 11},
                      {"unitName", "A"}},
                 Json{{"unitId", 12}, {"unitName", "B"}}, Json{{"unitId", 13}, {"unitName", "C"}}};
    }
    Json list = Json::array();
    for (auto &unit : units)
        list.push_back(std::move(unit));
    return Json{{"bookCover", "https://img.example/c.png"}, {"bookName", "我的课本"}, {"collectStatus", 0},
                {"uploadUser", "林"}, {"unitList", std::move(list)}};
}

// The page number is worked into the data so that a test can tell pages apart: page 3 with two
// chapters has the ids 300 and 301 and the book name "Book p3".
Json cataloguePage(int page, int chapters, std::optional<int> haveNextPage)
{
    Json list = Json::array();
    for (int i = 0; i < chapters; ++i)
        list.push_back(Json{{"catalogueId", page * 100 + i}, {"catalogueName", "c" + std::to_string(page)}});
    Json data{{"bookName", "Book p" + std::to_string(page)}, {"bookUrl", "https://img.example/b.png"},
              {"bookDesc", "desc"}, {"chapterNum", 300}, {"collectStatus", 1}, {"startNum", "4.8"},
              {"catalogueDtoList", std::move(list)}};
    // Without a value the key is left out altogether, which is a different answer from
    // haveNextPage 0 and is tested as such.
    if (haveNextPage)
        data["haveNextPage"] = *haveNextPage;
    return data;
}

// Turns the key and value pairs that toQuery writes into the map that fromQuery reads, which
// closes the round trip.
platform::QueryParameters routeQuery(const platform::QueryItems &items)
{
    platform::QueryParameters query;
    for (const auto &[key, value] : items)
        query.insert(key, value);
    return query;
}

// A unit without an id is given as -1 instead of being skipped, so the result keeps one entry for
// each unit and positions still line up.
std::vector<qint64> unitIds(const BookContentsState &state)
{
    std::vector<qint64> ids;
    for (const auto &unit : state.selfUnitList)
        ids.push_back(unit.unitId.value_or(-1));
    return ids;
}

// The toasts still pending, in their order. Tests compare the whole list, so an unexpected extra
// toast fails them too.
QStringList toastTexts()
{
    QStringList texts;
    for (const auto &request : core::AppToast::pending())
        texts.append(request.message);
    return texts;
}

// One container and one scripted client per test. open() stores the key and the subscription that
// controller() and state() then use, so both refer to the book opened last.
class BookContentsControllerTest : public ::testing::Test
{
protected:
    // The toast list is reached through static functions and outlives a fixture, so it is cleared
    // on both sides of a test; otherwise toasts of one test would show up in the next.
    BookContentsControllerTest() { core::AppToast::resetForTests(); }
    ~BookContentsControllerTest() override { core::AppToast::resetForTests(); }

    // Opens the controller of (bookId, kind) and waits for its first load.
    BookContentsController &open(BookContentsDataType kind, qint64 bookId = 5)
    {
        // The key is set first because controller() looks the notifier up by it.
        key = {bookId, kind};
        // The callback is empty because the subscription is there to hold the provider and to be
        // read, not to be notified. Assigning it drops the subscription to the book opened before.
        subscription = container.listen(bookContentsControllerProvider(key),
                                         [](const platform::AsyncValue<BookContentsState> &) {});
        EXPECT_TRUE(movra::test::runUntil([&] { return !subscription.read().isLoading(); }));
        return controller();
    }
    BookContentsController &controller() { return container.read(bookContentsControllerProvider(key).notifier()); }
    // Dereferences the value without a check, so it may be called only after a load has delivered
    // one. The reference points into the current value: copy it to compare before and after a
    // call.
    const BookContentsState &state() { return *subscription.read().valueOrNull(); }
    BookContentsController &openSelf()
    {
        api->answerData(kSelfInfo, selfBookData());
        return open(BookContentsDataType::selfCreated);
    }

    // The order of the members matters. The container's override returns the client held here, so
    // the client is declared first and destroyed after the container, while the subscription is
    // declared last and goes before the container it belongs to.
    movra::test::PathScriptedClient scripted;
    std::shared_ptr<movra::test::PathScriptedApi> api = scripted.api;
    platform::Container container{{.overrides = {core::apiHttpClientProvider.overrideWith(
                                       [this](platform::Ref &) { return scripted.client; })}}};
    BookContentsKey key;
    platform::Subscription<platform::AsyncValue<BookContentsState>> subscription;
};

// Covers both directions of the route parameters: what toQuery writes must be read back as an
// equal value, and a bookId that is not a positive whole number must throw.
TEST(BookContentsRouteTest, TheQueryRoundTripsAndAMissingOrBadBookIdIsRefused)
{
    router::BookContentsRouteParams params;
    params.bookId = 42;
    params.dataType = BookContentsDataType::outsideReading;
    params.name = QStringLiteral("小王子");
    params.disclaimer = QStringLiteral("说明");
    params.pathRouter = QStringLiteral("reading");
    EXPECT_EQ(router::BookContentsRouteParams::fromQuery(routeQuery(params.toQuery())), params);
    // An unset optional parameter is left out of the query rather than written as empty text, and
    // it comes back unset.
    params.pathRouter.reset();
    EXPECT_FALSE(routeQuery(params.toQuery()).contains(QStringLiteral("pathRouter")));
    EXPECT_EQ(router::BookContentsRouteParams::fromQuery(routeQuery(params.toQuery())), params);

    // With bookId alone the other parameters take their defaults, so a link needs no more than the
    // id.
    const auto defaults = router::BookContentsRouteParams::fromQuery({{QStringLiteral("bookId"), QStringLiteral("3")}});
    EXPECT_EQ(defaults.dataType, BookContentsDataType::textbook);
    EXPECT_EQ(defaults.name, QStringLiteral("听课文"));
    EXPECT_EQ(defaults.disclaimer, QStringLiteral("免责声明"));

    // The kind is matched by its exact spelling: "scanthing" is the self-created kind, while
    // "Scanthing" and the empty text fall back to textbook without an error.
    const struct
    {
        const char *dataType;
        BookContentsDataType kind;
    } kinds[] = {{"scanthing", BookContentsDataType::selfCreated},
                 {"outsideReading", BookContentsDataType::outsideReading},
                 {"textbook", BookContentsDataType::textbook},
                 {"Scanthing", BookContentsDataType::textbook},
                 {"", BookContentsDataType::textbook}};
    for (const auto &c : kinds) {
        SCOPED_TRACE(c.dataType);
        const auto read = router::BookContentsRouteParams::fromQuery(
            {{QStringLiteral("bookId"), QStringLiteral("3")}, {QStringLiteral("dataType"), QString::fromUtf8(c.dataType)}});
        EXPECT_EQ(read.dataType, c.kind);
    }

    // The null entry stands for a query with no bookId at all; it must give the same message as
    // the values that cannot be used.
    for (const char *bad : std::initializer_list<const char *>{"0", "-4", "abc", "1.5", nullptr}) {
        SCOPED_TRACE(bad ? bad : "(missing)");
        platform::QueryParameters query{{QStringLiteral("dataType"), QStringLiteral("scanthing")}};
        if (bad)
            query.insert(QStringLiteral("bookId"), QString::fromLatin1(bad));
        // The exception is caught by hand because its message is compared as well; reaching the
        // line after the call counts as a failure.
        try {
            router::BookContentsRouteParams::fromQuery(query);
            ADD_FAILURE() << "accepted";
        } catch (const std::exception &error) {
            EXPECT_EQ(QString::fromUtf8(error.what()), QStringLiteral("缺少或无效的必传路由参数：bookId"));
        }
    }
}

// Opens the three kinds one after the other in the same container. Each has its own path and fills
// its own list, so the checks also look at the fields that the kind must leave alone.
TEST_F(BookContentsControllerTest, EachKindLoadsItsOwnFieldsAndLeavesTheOthersAtTheirDefaults)
{
    api->answerData(kUnitInfo, Json{{"bookName", "三年级上册"}, {"bookVersionName", "人教版"}, {"collectStatus", -1},
                                    {"unitList", Json::array({Json{{"courseId", 7}, {"unitId", 70}, {"unitName", "U1"}}})}});
    open(BookContentsDataType::textbook, 9);
    EXPECT_EQ(state().bookVersionName, QStringLiteral("人教版"));
    EXPECT_EQ(state().collectStatus, -1);
    ASSERT_EQ(state().unitList.size(), 1u);
    EXPECT_TRUE(state().selfUnitList.empty());
    // This answer says nothing about further pages, so hasMore stays true for a textbook. It is
    // therefore not a sign that loadMore has something to do.
    EXPECT_TRUE(state().hasMore);
    // The book id of this read travels in the address, not in a body, so the query is checked
    // here.
    EXPECT_EQ(api->requests.back().url().query(), QStringLiteral("bookId=9"));

    api->answerData(kSelfInfo, selfBookData());
    open(BookContentsDataType::selfCreated, 10);
    EXPECT_EQ(unitIds(state()), (std::vector<qint64>{11, 12, 13}));
    EXPECT_TRUE(state().unitList.empty());
    EXPECT_FALSE(state().editShow);

    api->answerData(kDetail, cataloguePage(1, 2, std::nullopt));
    open(BookContentsDataType::outsideReading, 11);
    EXPECT_EQ(state().bookCover, QStringLiteral("https://img.example/b.png")); // from bookUrl
    EXPECT_EQ(state().uploadDesc, QStringLiteral("desc"));
    EXPECT_FALSE(state().bookVersionName.has_value());
    EXPECT_FALSE(state().uploadUser.has_value());
    EXPECT_EQ(state().chapterNum, 300);
    EXPECT_EQ(state().catalogueList.size(), 2u);
    EXPECT_FALSE(state().hasMore); // haveNextPage absent
    // Comparing dumps checks the whole body, so a missing or an extra field fails as well as a
    // wrong value.
    EXPECT_EQ(api->bodiesOf(kDetail).back().dump(), Json({{"bookId", 11}, {"pageNumber", 1}}).dump());
}

// Waits for the error itself and not through open(), which waits just for the loading to end and
// would not tell a failure from a value.
TEST_F(BookContentsControllerTest, AFailedFirstLoadIsTheStatesError)
{
    api->fail(kSelfInfo, "书不存在");
    subscription = container.listen(bookContentsControllerProvider({5, BookContentsDataType::selfCreated}),
                                    [](const platform::AsyncValue<BookContentsState> &) {});
    ASSERT_TRUE(movra::test::runUntil([&] { return subscription.read().hasError(); }, 10'000));
}

// Walks from page 1 to page 4. All pages share one path, so the answer for the next page has to be
// scripted before each call.
TEST_F(BookContentsControllerTest, LoadMoreFromPageThreeAppendsPageFourWithoutTakingItsHeader)
{
    api->answerData(kDetail, cataloguePage(1, 2, 1));
    BookContentsController &contents = open(BookContentsDataType::outsideReading);
    api->answerData(kDetail, cataloguePage(2, 2, 1));
    movra::test::await(contents.loadMore());
    api->answerData(kDetail, cataloguePage(3, 2, 1));
    movra::test::await(contents.loadMore());
    ASSERT_EQ(state().pageNumber, 3);
    ASSERT_EQ(state().catalogueList.size(), 6u);

    // Page 4 repeats a chapter of page 3: kept twice.
    Json page4 = cataloguePage(4, 2, 0);
    // Page 4 would bring the chapters 400 and 401; the first becomes 300, which page 3 has already
    // brought. Pages 1 to 3 fill the positions 0 to 5, so the repeated id stands at 4 and again at
    // 6.
    page4["catalogueDtoList"][0]["catalogueId"] = 300;
    api->answerData(kDetail, page4);
    movra::test::await(contents.loadMore());
    EXPECT_EQ(api->bodiesOf(kDetail).back().dump(), Json({{"bookId", 5}, {"pageNumber", 4}}).dump());
    EXPECT_EQ(state().pageNumber, 4);
    ASSERT_EQ(state().catalogueList.size(), 8u);
    EXPECT_EQ(state().catalogueList[6].catalogueId, 300);
    EXPECT_EQ(state().catalogueList[4].catalogueId, 300);
    // The name still comes from page 1 although page 4 carried "Book p4": later pages add chapters
    // and leave the header fields as they are.
    EXPECT_EQ(state().bookName, QStringLiteral("Book p1"));
    EXPECT_FALSE(state().hasMore);
    EXPECT_FALSE(state().loadingMore);

    // No further page: nothing is asked.
    movra::test::await(contents.loadMore());
    // Four requests for four pages; the call made after haveNextPage 0 has added none.
    EXPECT_EQ(api->countOf(kDetail), 4u);
}

// Holds the request for page 2 so that the state can be looked at while it is under way, then lets
// it fail.
TEST_F(BookContentsControllerTest, AFailedPageClearsLoadingMoreKeepsTheListAndReachesTheCaller)
{
    api->answerData(kDetail, cataloguePage(1, 2, 1));
    BookContentsController &contents = open(BookContentsDataType::outsideReading);
    // The hold comes before the call, as the request would otherwise be answered before
    // loadingMore could be seen.
    api->hold(kDetail);
    api->fail(kDetail);
    auto loading = contents.loadMore();
    EXPECT_TRUE(state().loadingMore);
    // This await ends although the first request is still held, which shows that the second call
    // returns at once and does not queue behind it. The count of 2 is page 1 and the held page.
    movra::test::await(contents.loadMore()); // a second call meanwhile asks nothing
    EXPECT_EQ(api->countOf(kDetail), 2u);
    api->release(kDetail);
    // Unlike the edits, which turn a failure into a toast, loadMore hands the exception to its
    // caller.
    EXPECT_THROW(movra::test::await(std::move(loading)), std::exception);
    EXPECT_FALSE(state().loadingMore);
    // The page number stays at the last page that arrived, so the failed page is not counted as
    // loaded.
    EXPECT_EQ(state().pageNumber, 1);
    EXPECT_EQ(state().catalogueList.size(), 2u);
}

// hasMore is true for this self-created book and loadMore still asks nothing, so the kind decides
// here and not hasMore.
TEST_F(BookContentsControllerTest, LoadMoreDoesNothingForTheTextbookKinds)
{
    BookContentsController &self = openSelf();
    ASSERT_TRUE(state().hasMore);
    movra::test::await(self.loadMore());
    EXPECT_EQ(api->countOf(kDetail), 0u);
    EXPECT_EQ(state().pageNumber, 1);
}

// Runs one case per status and kind. A null path means that no request may go out, and a null
// toast that none may appear; the status changes only in the cases where the server accepted the
// request.
TEST_F(BookContentsControllerTest, ToggleCollectSendsOnlyForZeroOrOneAndChangesAfterTheServer)
{
    const struct
    {
        const char *name;
        std::optional<qint64> status;
        BookContentsDataType kind;
        bool fails;
        const QString *path;
        int readKindType;
        std::optional<qint64> after;
        const char *toast;
    } cases[] = {
        {"null", std::nullopt, BookContentsDataType::textbook, false, nullptr, 0, std::nullopt, nullptr},
        {"-1", -1, BookContentsDataType::textbook, false, nullptr, 0, -1, nullptr},
        {"0 on a textbook", 0, BookContentsDataType::textbook, false, &kAddShelf, 1, 1, "添加成功"},
        {"1 on outside reading", 1, BookContentsDataType::outsideReading, false, &kDeleteShelf, 2, 0, "取消成功"},
        {"0 on a self-created book", 0, BookContentsDataType::selfCreated, false, &kAddShelf, 2, 1, "添加成功"},
        {"failed add", 0, BookContentsDataType::textbook, true, &kAddShelf, 1, 0, nullptr},
    };
    // Raised before each open, so every case has a key of its own and loads its own data instead
    // of finding the state of the case before.
    qint64 bookId = 20;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        core::AppToast::resetForTests();
        // The client is shared by all cases, so the recorded requests are cleared for the counts
        // below to hold.
        api->requests.clear();
        Json data{{"unitList", Json::array()}};
        if (c.status)
            data["collectStatus"] = *c.status;
        // The first load goes to a different path for each kind, and the status under test has to
        // arrive through that one.
        const QString &loadPath = c.kind == BookContentsDataType::textbook       ? kUnitInfo
                                  : c.kind == BookContentsDataType::selfCreated ? kSelfInfo
                                                                                : kDetail;
        api->answerData(loadPath, data);
        BookContentsController &contents = open(c.kind, ++bookId);
        // No answer is scripted for the shelf paths in the other cases; the client's own reply to
        // them counts as success.
        if (c.fails && c.path)
            api->fail(*c.path);
        movra::test::await(contents.toggleCollect());
        if (c.path) {
            ASSERT_EQ(api->countOf(*c.path), 1u);
            // readKindType is 1 for a textbook and 2 for the other two kinds, so a self-created
            // book is sent like an outside-reading one.
            EXPECT_EQ(api->bodiesOf(*c.path)[0].dump(),
                      Json({{"readKindType", c.readKindType}, {"textBookId", bookId}}).dump());
        } else {
            EXPECT_EQ(api->countOf(kAddShelf) + api->countOf(kDeleteShelf), 0u);
        }
        // In the failed case the status is still 0, since it is changed after the answer and not
        // ahead of it.
        EXPECT_EQ(state().collectStatus, c.after);
        EXPECT_EQ(toastTexts(), c.toast ? QStringList{QString::fromUtf8(c.toast)} : QStringList{});
    }
}

TEST_F(BookContentsControllerTest, ShareToastsTheServersTextUnchanged)
{
    BookContentsController &self = openSelf();
    // A copy, because state() returns a reference into the live value and comparing that with
    // itself would prove nothing.
    const BookContentsState before = state();
    api->answerData(QStringLiteral("selfTextBook/addTextBookShare"), Json("  分享码 ABC  "));
    movra::test::await(self.share());
    // The blanks at both ends must survive: the text is passed on as the server sent it, in
    // contrast to names, which are trimmed.
    EXPECT_EQ(toastTexts(), QStringList{QStringLiteral("  分享码 ABC  ")});
    EXPECT_EQ(state(), before);
}

// A missing field and a null both give the empty text, while a value of another type is an error
// and not an empty disclaimer.
TEST_F(BookContentsControllerTest, TheDisclaimerIsItsRichTextOrTheEmptyText)
{
    const QString path = QStringLiteral("unit/getBookDisclaimerData");
    const struct
    {
        // The text column relies on Qt telling a null string from an empty one: QString("") is
        // empty but not null, and QString() is null and marks the case that must throw.
        const char *name;
        Json data;
        QString text; // a null text: the read fails
    } cases[] = {
        {"rich text", Json{{"richText", "<p><b>说明</b></p>"}}, QStringLiteral("<p><b>说明</b></p>")},
        {"no field", Json::object(), QString("")},
        {"null", Json{{"richText", nullptr}}, QString("")},
        {"a number", Json{{"richText", 5}}, QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        api->answerData(path, c.data);
        // Drops the result kept by the provider; without it the second case would read the text of
        // the first again.
        container.invalidate(bookDisclaimerProvider);
        if (c.text.isNull()) {
            EXPECT_THROW(movra::test::await(container.readFuture(bookDisclaimerProvider)), platform::JsonTypeError);
        } else {
            EXPECT_EQ(movra::test::await(container.readFuture(bookDisclaimerProvider)), c.text);
        }
        movra::test::spin(0);
        movra::test::processPending();
    }
}

// Direction 1 is up and 2 is down. The request goes out even when the unit has no neighbour on
// that side, and then the order stays as it was.
TEST_F(BookContentsControllerTest, MovesAskTheServerFirstAndSwapOnlyWithinTheList)
{
    const struct
    {
        const char *name;
        int index;
        int direction;
        std::vector<qint64> order;
    } cases[] = {
        {"unit 0 down", 0, 2, {12, 11, 13}},
        {"first up: sent, order kept", 0, 1, {11, 12, 13}},
        {"last down: sent, order kept", 2, 2, {11, 12, 13}},
        {"unit 2 up", 2, 1, {11, 13, 12}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        api->requests.clear();
        BookContentsController &self = openSelf();
        movra::test::await(self.moveUnit(c.index, c.direction));
        ASSERT_EQ(api->countOf(kMoveUnit), 1u);
        // The ids run on from 11, so the unit at index 2 must be sent as 13.
        EXPECT_EQ(api->bodiesOf(kMoveUnit)[0].dump(),
                  Json({{"bookId", 5}, {"unitId", 11 + c.index}, {"type", c.direction}}).dump());
        EXPECT_EQ(unitIds(state()), c.order);
        // Every case opens the same key. Letting go of the subscription and running the pending
        // work discards the controller, so the next case starts from A, B, C and not from the
        // order left here.
        subscription = {};
        movra::test::processPending();
    }
}

// The arguments are unit index, page index and direction. Moving page 1 of unit 0 up puts 102
// ahead of 101 and leaves the rest of the unit as it was.
TEST_F(BookContentsControllerTest, PageMovesSwapWithinTheirUnitAndAFailureKeepsTheOrder)
{
    BookContentsController &self = openSelf();
    movra::test::await(self.movePage(0, 1, 1));
    EXPECT_EQ(api->bodiesOf(kMovePage)[0].dump(), Json({{"pageId", 102}, {"unitId", 11}, {"type", 1}}).dump());
    EXPECT_EQ(state().selfUnitList[0].bookPageDtoList->at(0).pageId, 102);
    EXPECT_EQ(state().selfUnitList[0].unitName, QStringLiteral("A"));

    api->fail(kMovePage);
    movra::test::await(self.movePage(0, 0, 2));
    // Page 0 down would have brought 101 back to the front; the failed request leaves 102 there.
    EXPECT_EQ(state().selfUnitList[0].bookPageDtoList->at(0).pageId, 102);
    EXPECT_EQ(toastTexts(), QStringList{QStringLiteral("移动失败")});

    // A unit without pages, or a page past the end: nothing sent.
    movra::test::await(self.movePage(1, 0, 1));
    movra::test::await(self.movePage(0, 2, 1));
    // The two requests are the move that worked and the one that failed; the calls with unusable
    // positions added none.
    EXPECT_EQ(api->countOf(kMovePage), 2u);
}

// Each case opens the unit editor and the page editor together and then commits a unit name, so it
// also shows that the commit leaves the page editor open.
TEST_F(BookContentsControllerTest, UnitNameCommitsTrimCloseTheEditorAndSendOnlyWhatCanBeSaved)
{
    const struct
    {
        const char *name;
        int editing;
        QString typed;
        bool withoutId;
        bool sent;
        QString shown;
        std::optional<int> editorAfter;
        // Blank text and a missing id close the editor without a request, and blank text also gets
        // a toast. An index past the end, 3 with three units, sends nothing either but leaves the
        // editor index at 3.
        QStringList toasts;
    } cases[] = {
        {"trimmed", 1, QStringLiteral("  New B "), false, true, QStringLiteral("New B"), std::nullopt, {}},
        {"blanks", 1, QStringLiteral("   "), false, false, QStringLiteral("B"), std::nullopt,
         {QStringLiteral("名称不能为空")}},
        {"missing id", 1, QStringLiteral("X"), true, false, QStringLiteral("B"), std::nullopt, {}},
        {"index past the end", 3, QStringLiteral("X"), false, false, QStringLiteral("B"), 3, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        core::AppToast::resetForTests();
        api->requests.clear();
        std::vector<Json> units{Json{{"unitId", 11}, {"unitName", "A"}}, Json{{"unitId", 12}, {"unitName", "B"}},
                                Json{{"unitId", 13}, {"unitName", "C"}}};
        // A unit without an id can be shown but not renamed, as the id is what the request names
        // it by.
        if (c.withoutId)
            units[1].erase("unitId");
        api->answerData(kSelfInfo, selfBookData(units));
        BookContentsController &self = open(BookContentsDataType::selfCreated);
        self.startEditUnit(c.editing);
        self.startEditPage(0, 0);
        movra::test::await(self.commitUnitName(c.typed));
        EXPECT_EQ(api->countOf(kRename), c.sent ? 1u : 0u);
        if (c.sent) {
            // The type tells the server what autoId refers to: 1 here for a unit, 2 for a page in
            // the test below. The path is the same for both.
            EXPECT_EQ(api->bodiesOf(kRename)[0].dump(),
                      Json({{"autoId", 12}, {"name", "New B"}, {"type", 1}}).dump());
        }
        // Looks at unit 1 in every case, including the one that edits index 3, to show that no
        // other unit took the text.
        EXPECT_EQ(state().selfUnitList[1].unitName, c.shown);
        EXPECT_EQ(state().selfUnitList[1].unitId.has_value(), !c.withoutId);
        EXPECT_EQ(state().editingUnitIndex, c.editorAfter);
        EXPECT_EQ(state().pageEditingUnitIndex, 0); // the page editor is left alone
        EXPECT_EQ(toastTexts(), c.toasts);
        subscription = {};
        movra::test::processPending();
    }
}

// The counterpart for pages, with the unit editor open at 2 throughout. A page index past the end
// closes the page editor, sends nothing and gives no toast.
TEST_F(BookContentsControllerTest, PageNameCommitsCloseOnlyThePageEditor)
{
    BookContentsController &self = openSelf();
    self.startEditUnit(2);
    self.startEditPage(0, 5); // past the unit's two pages
    movra::test::await(self.commitPageName(QStringLiteral("x")));
    EXPECT_EQ(api->countOf(kRename), 0u);
    EXPECT_FALSE(state().pageEditingUnitIndex.has_value());
    EXPECT_FALSE(state().pageEditingPageIndex.has_value());
    EXPECT_TRUE(toastTexts().isEmpty());

    self.startEditPage(0, 1);
    movra::test::await(self.commitPageName(QStringLiteral(" Page two ")));
    EXPECT_EQ(api->bodiesOf(kRename).back().dump(), Json({{"autoId", 102}, {"name", "Page two"}, {"type", 2}}).dump());
    EXPECT_EQ(state().selfUnitList[0].bookPageDtoList->at(1).pageName, QStringLiteral("Page two"));
    EXPECT_EQ(state().selfUnitList[0].bookPageDtoList->at(1).pageId, 102);
    EXPECT_FALSE(state().pageEditingPageIndex.has_value());
    EXPECT_EQ(state().editingUnitIndex, 2);

    // Edit mode is off at this point, so the first toggle turns it on and the second turns it off.
    // Leaving it closes both editors, so no half-typed name is left open.
    self.toggleEdit();
    self.startEditUnit(1);
    self.startEditPage(0, 0);
    self.toggleEdit();
    EXPECT_FALSE(state().editShow);
    EXPECT_FALSE(state().editingUnitIndex.has_value());
    EXPECT_FALSE(state().pageEditingUnitIndex.has_value());
}

// Edits address units by position, so a second edit started before the first has settled could hit
// the wrong unit. The test holds a move on the wire and tries the other edits meanwhile.
TEST_F(BookContentsControllerTest, AnEditStartedWhileAnotherIsOnTheWireIsRefused)
{
    BookContentsController &self = openSelf();
    api->hold(kMoveUnit);
    auto moving = self.moveUnit(0, 2);
    // Already true when moveUnit has returned its task: the edit is marked before the answer
    // arrives, so there is no gap in which another could start.
    EXPECT_TRUE(self.editInFlight());
    // A delete and a second move read positions the first move will change.
    EXPECT_FALSE(movra::test::await(self.deleteUnit(1)));
    movra::test::await(self.moveUnit(1, 2));
    self.startEditUnit(0);
    movra::test::await(self.commitUnitName(QStringLiteral("Z")));
    // The refusal takes a form that suits each call: deleteUnit returns false, the move and the
    // rename end quietly, and changeCover throws.
    EXPECT_THROW(movra::test::await(self.changeCover(QStringLiteral("/tmp/none.png"))), SelfTextbookEditBusy);
    EXPECT_EQ(api->countOf(kDelete), 0u);
    EXPECT_EQ(api->countOf(kMoveUnit), 1u);
    EXPECT_EQ(api->countOf(kRename), 0u);
    EXPECT_FALSE(state().editingUnitIndex.has_value()); // the refused name editor closes
    api->release(kMoveUnit);
    movra::test::await(std::move(moving));
    EXPECT_FALSE(self.editInFlight());
    EXPECT_EQ(unitIds(state()), (std::vector<qint64>{12, 11, 13}));

    // Position 1 held unit 12 when the refused delete was tried and holds 11 now. The same call
    // lets a different unit go, which is the mix-up that the refusal prevents.
    EXPECT_TRUE(movra::test::await(self.deleteUnit(1)));
    EXPECT_EQ(api->bodiesOf(kDelete)[0].dump(), Json({{"autoId", 11}, {"type", 1}}).dump());
    EXPECT_EQ(unitIds(state()), (std::vector<qint64>{12, 13}));
}

TEST_F(BookContentsControllerTest, AddUnitReloadsKeepsEditModeAndReportsOnlyTheReloadsOwnFailure)
{
    BookContentsController &self = openSelf();
    self.toggleEdit();
    self.startEditUnit(0);
    // The scripted list puts 14 first and lacks 12 and 13, so the order expected below can come
    // only from the reload and not from adding a unit locally.
    api->answerData(kSelfInfo, selfBookData({Json{{"unitId", 14}, {"unitName", "New"}},
                                             Json{{"unitId", 11}, {"unitName", "A"}}}));
    movra::test::await(self.addUnit(QStringLiteral(" New ")));
    EXPECT_EQ(api->bodiesOf(kAddUnit)[0].dump(), Json({{"bookId", 5}, {"unitName", "New"}}).dump());
    EXPECT_EQ(unitIds(state()), (std::vector<qint64>{14, 11}));
    // The reload keeps edit mode but closes the name editor, whose index could point at another
    // unit in the new list.
    EXPECT_TRUE(state().editShow);
    EXPECT_FALSE(state().editingUnitIndex.has_value());
    EXPECT_EQ(toastTexts(), QStringList{QStringLiteral("添加成功")});

    core::AppToast::resetForTests();
    // Here the unit is added and just the reload fails. Both outcomes are told, the success first
    // and then the server's own text, and the list on screen stays.
    api->fail(kSelfInfo, "列表暂时不可用");
    movra::test::await(self.addUnit(QStringLiteral("Other")));
    EXPECT_EQ(toastTexts(), (QStringList{QStringLiteral("添加成功"), QStringLiteral("列表暂时不可用")}));
    EXPECT_EQ(unitIds(state()), (std::vector<qint64>{14, 11}));

    core::AppToast::resetForTests();
    api->fail(kAddUnit);
    movra::test::await(self.addUnit(QStringLiteral("Third")));
    EXPECT_EQ(toastTexts(), QStringList{QStringLiteral("添加失败")});

    core::AppToast::resetForTests();
    movra::test::await(self.addUnit(QStringLiteral("  ")));
    EXPECT_EQ(toastTexts(), QStringList{QStringLiteral("单元名称不能为空")});
    // The three requests are "New", "Other" and the failed "Third"; the blank name was stopped
    // before sending.
    EXPECT_EQ(api->countOf(kAddUnit), 3u);
}

TEST_F(BookContentsControllerTest, DeleteAndRenameBookReportTheirOwnOutcome)
{
    BookContentsController &self = openSelf();
    // Index 3 is one past the last of three units: the result is false and the server is not
    // asked.
    EXPECT_FALSE(movra::test::await(self.deleteUnit(3)));
    EXPECT_EQ(api->countOf(kDelete), 0u);
    api->fail(kDelete);
    EXPECT_FALSE(movra::test::await(self.deleteUnit(0)));
    EXPECT_EQ(unitIds(state()), (std::vector<qint64>{11, 12, 13}));
    EXPECT_EQ(toastTexts(), QStringList{QStringLiteral("删除失败")});

    core::AppToast::resetForTests();
    // After trimming, this is the name the book already has, so there is nothing to save; the
    // blank name after it is not sent either.
    movra::test::await(self.renameBook(QStringLiteral(" 我的课本 ")));
    movra::test::await(self.renameBook(QStringLiteral("  ")));
    EXPECT_EQ(api->countOf(kEditBasic), 0u);
    movra::test::await(self.renameBook(QStringLiteral(" 新课本 ")));
    EXPECT_EQ(api->bodiesOf(kEditBasic)[0].dump(), Json({{"bookId", 5}, {"bookName", "新课本"}}).dump());
    EXPECT_EQ(state().bookName, QStringLiteral("新课本"));
    api->fail(kEditBasic);
    movra::test::await(self.renameBook(QStringLiteral("再改")));
    EXPECT_EQ(state().bookName, QStringLiteral("新课本"));
    // The one toast since the reset, so the two unsent renames and the saved one gave none.
    EXPECT_EQ(toastTexts(), QStringList{QStringLiteral("修改失败")});
}

// The cover is uploaded before the book is changed. When the upload token cannot be had, no edit
// request follows and the old address stays.
TEST_F(BookContentsControllerTest, AFailedCoverUploadReachesTheCallerAndSavesNothing)
{
    BookContentsController &self = openSelf();
    api->fail(QStringLiteral("ali-oss/getBookCoverBackToken"));
    EXPECT_THROW(movra::test::await(self.changeCover(QStringLiteral("/tmp/cover.png"))), std::exception);
    EXPECT_EQ(api->countOf(kEditBasic), 0u);
    EXPECT_EQ(state().bookCover, QStringLiteral("https://img.example/c.png"));
    // The mark must be cleared on the failing path too, or every later edit of this book would be
    // refused.
    EXPECT_FALSE(self.editInFlight());
}

TEST_F(BookContentsControllerTest, AFailedOperationWritesItsLogLine)
{
    // Lines are written in every build while the capture lives.
    const core::ScopedAppLogCapture log;
    BookContentsController &self = openSelf();
    api->fail(kMoveUnit, "坏了");
    movra::test::await(self.moveUnit(0, 2));
    const QStringList lines = log.messages();
    // Looks for one matching line among all captured ones, as other code may log meanwhile. The
    // prefix is plain text in the log and not the name of the class under test, so it has to be
    // compared as written.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const QString &line) {
        return line.startsWith(QStringLiteral("LectureTextController.moveUnit 失败: ")) && line.contains(QStringLiteral("坏了"));
    })) << lines.join(QLatin1Char('\n')).toStdString();
}

// A nullable field has three possible changes: leave it, set it, or set it to null. Leaving it out
// of the argument means the first, and setNull says the last.
TEST(SelfTextbookStateEditorTest, CopyWithSetsNullableFieldsBackToNullAndLeavesTheRest)
{
    BookContentsState state;
    state.bookName = QStringLiteral("n");
    state.editingUnitIndex = 2;
    state.collectStatus = 1;
    // The designated initialisers have to follow the order in which the fields are declared.
    const BookContentsState next =
        state.copyWith({.collectStatus = setNull<qint64>(), .editingUnitIndex = setNull<int>(), .hasMore = true});
    EXPECT_FALSE(next.collectStatus.has_value());
    EXPECT_FALSE(next.editingUnitIndex.has_value());
    EXPECT_EQ(next.bookName, QStringLiteral("n"));
    EXPECT_TRUE(next.hasMore);
    // An argument with nothing set must give back an equal state.
    EXPECT_EQ(state.copyWith({}), state);
}

} // namespace
} // namespace movra::features::wordbook::book_contents
