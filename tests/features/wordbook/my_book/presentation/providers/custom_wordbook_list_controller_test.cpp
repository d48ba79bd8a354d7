// The custom wordbook list's controller on held requests behind the real
// repository: the list as read, changes without data, the single flight of
// reloads and changes, the patches and the flags a reload keeps.

#include "features/wordbook/my_book/presentation/providers/custom_wordbook_list_controller.h"

#include "tests/features/wordbook/my_book/held_self_book_api.h"

#include "shared/ai/service_errors.h"

#include "core/network/response_error.h"
#include "platform/state/container.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <functional>

namespace movra::features::wordbook::my_book {
namespace {

using fake::selfBook;
using fake::selfBookList;
using ListValue = platform::AsyncValue<CustomWordbookListState>;
// The tests find calls by these exact strings, through count() and last() of the held api.
const QString kList = QStringLiteral("userSelfBookV2/selfBookList");
const QString kAdd = QStringLiteral("userSelfBook/addSelfBook");
const QString kRename = QStringLiteral("userSelfBook/updateSelfBook");
const QString kTop = QStringLiteral("userSelfBook/topUserSelfWordsBook");
const QString kDelete = QStringLiteral("userSelfBookV2/deleteUserSelfBookById");

// What a task ended with, once it ended.
struct Outcome
{
    // Set last, after error. A null error means success only once this is true.
    bool done = false;
    std::exception_ptr error;
    // The text of the error, or an empty string when there is none. It rethrows because an
    // exception_ptr gives no other access to what().
    QString message() const
    {
        try {
            if (error)
                std::rethrow_exception(error);
        } catch (const std::exception &e) {
            return QString::fromUtf8(e.what());
        }
        return {};
    }
};

// Runs a task to its end in the background and records the result, so that a test can start
// several tasks and answer their requests in the order it wants.
std::shared_ptr<Outcome> watchTask(QCoro::Task<void> task)
{
    auto outcome = std::make_shared<Outcome>();
    // The task and the outcome are passed by value and so live in the coroutine's own frame.
    // Captures would die with the lambda object at the end of this statement.
    [](QCoro::Task<void> running, std::shared_ptr<Outcome> into) -> QCoro::Task<void> {
        try {
            co_await std::move(running);
        } catch (...) {
            into->error = std::current_exception();
        }
        // Reached on success and on failure alike, so settled() does not hang on a task that
        // threw.
        into->done = true;
    }(std::move(task), outcome);
    return outcome;
}

// Requests stay open until a test answers them by index, mostly the newest of a path. Tests that
// need an older one must note its index before another is sent.
class CustomWordbookListControllerTest : public ::testing::Test
{
public:
    void open(platform::Json first = selfBookList({selfBook(1, "一"), selfBook(2, "二"), selfBook(3, "三")}))
    {
        subscription = container.listen(customWordbookListControllerProvider, [](const ListValue &) {});
        // Answers at once, with no wait, so the list request must have been sent by the time
        // listen() returns.
        api->answer(api->last(kList), std::move(first));
        ASSERT_TRUE(movra::test::runUntil([this] { return value().hasValue(); }));
    }
    CustomWordbookListController &controller()
    {
        // Fetches the current notifier, which needs the subscription that open() or the test has
        // set up.
        return container.read(customWordbookListControllerProvider.notifier());
    }
    ListValue value() { return container.read(customWordbookListControllerProvider); }
    std::vector<qint64> ids()
    {
        std::vector<qint64> shown;
        // Kept in a local because valueOrNull() gives a pointer into it; a pointer into a
        // temporary would dangle inside the if. Without a state the result is an empty list.
        const ListValue current = value();
        if (const CustomWordbookListState *state = current.valueOrNull()) {
            for (const UserSelfBookDtoBean &book : state->list)
                shown.push_back(book.bookId.value_or(0));
        }
        return shown;
    }
    // Processes events until the task has ended. A false result means it never did, for example
    // because its request was not answered.
    bool settled(const std::shared_ptr<Outcome> &outcome)
    {
        return movra::test::runUntil([&] { return outcome->done; });
    }

    // Must come before the container, whose initializer hands it to the repository.
    std::shared_ptr<fake::HeldSelfBookApi> api = std::make_shared<fake::HeldSelfBookApi>();
    platform::Container container{
        {.overrides = {wordBookRepositoryProvider.overrideWithValue(fake::repositoryOn(api))}}};
    // Declared last, so it is released before the container it belongs to.
    platform::Subscription<ListValue> subscription;
};

// An empty object is a valid reply and gives the default state, while a field of the wrong kind
// fails the whole read instead of falling back to its default.
TEST_F(CustomWordbookListControllerTest, ReadsTheListWithDefaultsAndFailsOnAReplyOfTheWrongKind)
{
    struct Case
    {
        const char *name;
        platform::Json data;
        bool error;
        // Compared only when error is false.
        CustomWordbookListState expected;
    };
    UserSelfBookDtoBean book;
    book.bookId = 7;
    book.bookName = QStringLiteral("七");
    const std::vector<Case> cases{
        {"nothing but the envelope", platform::Json::object(), false, {}},
        {"a book and the saved books",
         platform::Json{{"dataList", {{{"bookId", 7}, {"bookName", "七"}}}}, {"userCollectNum", 5},
                        {"collectImgUrl", "c.png"}, {"userWrongNum", 1}, {"wrongImgUrl", "w.png"}},
         false,
         {.list = {book}, .userCollectNum = 5, .userCollectBookImg = "c.png", .userWrongNum = 1,
          .userWrongBookImg = "w.png"}},
        {"a list of numbers", platform::Json{{"dataList", {3}}}, true, {}},
        {"a text for the count", platform::Json{{"userCollectNum", "many"}}, true, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Dropping the listener and invalidating gives each case its own build and its own
        // request, which last() then finds as the newest.
        subscription = {};
        container.invalidate(customWordbookListControllerProvider);
        subscription = container.listen(customWordbookListControllerProvider, [](const ListValue &) {});
        api->answer(api->last(kList), c.data);
        // Waits for the end of loading rather than for a value, because the error cases never get
        // one.
        ASSERT_TRUE(movra::test::runUntil([this] { return !value().isLoading(); }));
        EXPECT_EQ(value().hasError(), c.error);
        if (!c.error) {
            // Compares the whole state, so a field that should have kept its default is checked
            // too.
            EXPECT_EQ(value().value(), c.expected);
        }
    }
}

// All four changes need a loaded list. Without one they must fail with a StateError, whether the
// first load is still open or has already failed.
TEST_F(CustomWordbookListControllerTest, AChangeWithoutDataFailsAndSendsNothing)
{
    const std::vector<std::pair<const char *, std::function<QCoro::Task<void>(CustomWordbookListController &)>>>
        changes{{"add", [](auto &c) { return c.addBook(QStringLiteral("新")); }},
                {"rename", [](auto &c) { return c.updateBookName(1, QStringLiteral("新")); }},
                {"pin", [](auto &c) { return c.stickTop(1); }},
                {"delete", [](auto &c) { return c.deleteBook(1); }}};
    // The load is left unanswered on purpose, so that the first round meets a controller that is
    // still loading.
    subscription = container.listen(customWordbookListControllerProvider, [](const ListValue &) {});
    // The order matters: the first round runs while the request is held, and the second answers
    // that same request with a failure.
    for (const bool failedLoad : {false, true}) {
        if (failedLoad) {
            api->answer(api->last(kList), platform::Json::object(), 500);
            ASSERT_TRUE(movra::test::runUntil([this] { return value().hasError(); }));
        }
        for (const auto &[name, change] : changes) {
            SCOPED_TRACE(std::string(name) + (failedLoad ? " after a failed load" : " during the first load"));
            const auto outcome = watchTask(change(controller()));
            ASSERT_TRUE(settled(outcome));
            EXPECT_EQ(outcome->message(), QStringLiteral("词本尚未加载"));
            // Rethrown a second time to check the type, since message() only yields the text.
            EXPECT_THROW(std::rethrow_exception(outcome->error), shared::StateError);
        }
    }
    // Counts all calls of any path, so neither a change nor a hidden reload slipped through.
    EXPECT_EQ(api->calls.size(), 1u) << "only the first load was sent";
}

// Refreshes, retries and changes share one running task. A caller that comes while a change runs
// gets that change's task instead of starting its own; a change may overtake a refresh, but not
// the other way round.
TEST_F(CustomWordbookListControllerTest, ReloadsAndChangesRunOneAtATime)
{
    struct Case
    {
        const char *name;
        // Takes the fixture as a parameter. An ASSERT inside ends only this function, and the loop
        // goes on with the next case.
        std::function<void(CustomWordbookListControllerTest &)> run;
    };
    const std::vector<Case> cases{
        {"two refreshes share one request",
         [](CustomWordbookListControllerTest &t) {
             const auto first = watchTask(t.controller().refresh());
             const auto second = watchTask(t.controller().refresh());
             // One request from open() and one for both refreshes.
             EXPECT_EQ(t.api->count(kList), 2u);
             t.api->answer(t.api->last(kList), selfBookList({selfBook(9, "九")}));
             // A single answer ends both tasks, which shows that the second did not wait for a
             // request of its own.
             ASSERT_TRUE(t.settled(first) && t.settled(second));
             EXPECT_FALSE(first->error || second->error);
             EXPECT_EQ(t.ids(), std::vector<qint64>({9}));
         }},
        {"a refresh during a change gets the change's future",
         [](CustomWordbookListControllerTest &t) {
             const auto change = watchTask(t.controller().deleteBook(2));
             const auto refresh = watchTask(t.controller().refresh());
             const auto retry = watchTask(t.controller().retry());
             EXPECT_EQ(t.api->count(kList), 1u) << "no reload sent while the change runs";
             // The change is made to fail because the failure is what can be seen in all three
             // tasks. Had refresh or retry run by itself, it would not carry this error.
             t.api->answer(t.api->last(kDelete), nullptr, 500);
             ASSERT_TRUE(t.settled(change) && t.settled(refresh) && t.settled(retry));
             EXPECT_TRUE(change->error && refresh->error && retry->error) << "all three share the change's failure";
             EXPECT_EQ(t.ids(), std::vector<qint64>({1, 2, 3}));
         }},
        {"a change during a refresh drops the refresh's list; the next refresh sends anew",
         [](CustomWordbookListControllerTest &t) {
             const auto refresh = watchTask(t.controller().refresh());
             // The index is noted before the change starts, so the reply can be given to exactly
             // this request.
             const std::size_t stale = t.api->last(kList);
             const auto change = watchTask(t.controller().stickTop(3));
             // Answered first, while the pin is still open. Book 8 must not appear, though the
             // refresh task itself still ends.
             t.api->answer(stale, selfBookList({selfBook(8, "八")}));
             t.api->answer(t.api->last(kTop));
             ASSERT_TRUE(t.settled(refresh) && t.settled(change));
             // The old list in its old order: the stale reply was dropped, and the pin itself
             // moves nothing.
             EXPECT_EQ(t.ids(), std::vector<qint64>({1, 2, 3}));
             const auto next = watchTask(t.controller().refresh());
             // The three requests are the one from open(), the dropped refresh and this new one.
             // Holding on to the dropped refresh would leave the count at 2.
             EXPECT_EQ(t.api->count(kList), 3u);
             t.api->answer(t.api->last(kList), selfBookList({selfBook(3, "三"), selfBook(1, "一"), selfBook(2, "二")}));
             ASSERT_TRUE(t.settled(next));
             EXPECT_EQ(t.ids(), std::vector<qint64>({3, 1, 2}));
         }},
        {"a second change gets the first's future and is not sent",
         [](CustomWordbookListControllerTest &t) {
             const auto first = watchTask(t.controller().updateBookName(1, QStringLiteral("甲")));
             // The second change is another kind of change than the first, and is still not sent.
             const auto second = watchTask(t.controller().deleteBook(1));
             EXPECT_EQ(t.api->count(kDelete), 0u);
             t.api->answer(t.api->last(kRename));
             ASSERT_TRUE(t.settled(first) && t.settled(second));
             // The second caller sees the rename's success, although its own delete never
             // happened: book 1 is still in the list.
             EXPECT_FALSE(second->error);
             EXPECT_EQ(t.ids(), std::vector<qint64>({1, 2, 3}));
             EXPECT_EQ(t.api->count(kDelete), 0u);
         }},
        {"a rebuild during a change skips its patch and flag reset",
         [](CustomWordbookListControllerTest &t) {
             const auto change = watchTask(t.controller().deleteBook(2));
             EXPECT_TRUE(t.value().value().loadingData);
             // Rebuilds the state while the delete is still open, so the delete's reply later
             // meets a state it did not start from.
             t.container.invalidate(customWordbookListControllerProvider);
             // The new list still holds book 2, so a late patch would be seen as a list of book 1
             // alone.
             t.api->answer(t.api->last(kList), selfBookList({selfBook(1, "一"), selfBook(2, "二")}));
             ASSERT_TRUE(movra::test::runUntil([&t] { return !t.value().isLoading(); }));
             t.api->answer(t.api->last(kDelete));
             ASSERT_TRUE(t.settled(change));
             EXPECT_EQ(t.ids(), std::vector<qint64>({1, 2})) << "the rebuilt list, not the patch";
             // The rebuilt state starts with the flag off, and the old change does not touch it.
             EXPECT_FALSE(t.value().value().loadingData);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        subscription = {};
        container.invalidate(customWordbookListControllerProvider);
        // Cleared before open(), so that the counts in each case begin with that case's own first
        // load as number 1.
        api->calls.clear();
        open();
        c.run(*this);
    }
}

// Runs each change on a list with a repeated id, first in edit mode, and checks the request, the
// flag while it runs and the state after the reply.
TEST_F(CustomWordbookListControllerTest, AChangeSendsItsRequestAndPatchesOnlyOnSuccess)
{
    struct Case
    {
        const char *name;
        std::function<QCoro::Task<void>(CustomWordbookListController &)> change;
        QString path;
        platform::Json sent; // the body, or the query's bookName for the GET
        // The status the held request is answered with; anything but 200 must leave the list as it
        // was.
        int code;
        std::vector<qint64> ids;
        std::vector<QString> names;
        bool editShow;
    };
    // Book 1 stands in the list twice, so a rename or delete that stopped at the first match would
    // fail: deleting 1 must leave only book 2.
    const std::vector<QString> unchanged{"一", "二", "一"};
    const std::vector<Case> cases{
        {"add sends the name and patches nothing", [](auto &c) { return c.addBook(QStringLiteral("新")); }, kAdd,
         "新", 200, {1, 2, 1}, unchanged, true},
        {"rename renames every book with the id",
         [](auto &c) { return c.updateBookName(1, QStringLiteral("甲")); }, kRename,
         platform::Json{{"bookName", "甲"}, {"bookId", 1}}, 200, {1, 2, 1}, {"甲", "二", "甲"}, true},
        {"rename of an unknown id changes nothing",
         [](auto &c) { return c.updateBookName(5, QStringLiteral("甲")); }, kRename,
         platform::Json{{"bookName", "甲"}, {"bookId", 5}}, 200, {1, 2, 1}, unchanged, true},
        {"pin leaves edit mode and the order", [](auto &c) { return c.stickTop(2); }, kTop,
         platform::Json{{"bookId", 2}}, 200, {1, 2, 1}, unchanged, false},
        {"delete drops every book with the id", [](auto &c) { return c.deleteBook(1); }, kDelete,
         platform::Json{{"bookId", 1}}, 200, {2}, {"二"}, true},
        {"a failed delete keeps the list", [](auto &c) { return c.deleteBook(1); }, kDelete,
         platform::Json{{"bookId", 1}}, 500, {1, 2, 1}, unchanged, true},
        {"a failed pin keeps edit mode", [](auto &c) { return c.stickTop(2); }, kTop,
         platform::Json{{"bookId", 2}}, 500, {1, 2, 1}, unchanged, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        subscription = {};
        container.invalidate(customWordbookListControllerProvider);
        open(selfBookList({selfBook(1, "一"), selfBook(2, "二"), selfBook(1, "一")}));
        // Edit mode is switched on first, because otherwise a successful pin, the one change that
        // ends it, could not be told from the rest.
        controller().toggleEdit();
        const auto outcome = watchTask(c.change(controller()));
        // The calls are not cleared between cases, so the expected count is the number of earlier
        // cases with this path plus one. The second delete case, for example, expects 2.
        ASSERT_EQ(api->count(c.path), [&] {
            std::size_t before = 0;
            for (const Case &earlier : cases) {
                // Compares addresses, which works because c refers to an element of this same
                // vector.
                if (&earlier == &c)
                    break;
                before += earlier.path == c.path ? 1 : 0;
            }
            return before + 1;
        }());
        const platform::HttpRequest &request = api->calls.at(api->last(c.path)).request;
        // Adding carries the name in the query, while the other changes send a JSON body, so the
        // two are read differently.
        if (c.path == kAdd) {
            ASSERT_EQ(request.query.size(), 1u);
            EXPECT_EQ(request.query.front().first, QStringLiteral("bookName"));
            EXPECT_EQ(request.query.front().second, c.sent);
        } else
            EXPECT_EQ(std::get<platform::Json>(request.body).dump(), c.sent.dump());
        // Checked before the answer: the flag is on as soon as the request is out.
        EXPECT_TRUE(value().value().loadingData);
        api->answer(api->last(c.path), nullptr, c.code);
        ASSERT_TRUE(settled(outcome));
        EXPECT_EQ(outcome->error != nullptr, c.code != 200);
        if (outcome->error) {
            // A failed change must hand its caller the network layer's error and not swallow it.
            EXPECT_THROW(std::rethrow_exception(outcome->error), core::ResponseError);
        }
        EXPECT_EQ(ids(), c.ids);
        std::vector<QString> names;
        // Kept in a local because the loop below runs over a list inside it; looping over a
        // temporary would leave that list dangling.
        const ListValue shown = value();
        for (const UserSelfBookDtoBean &book : shown.value().list)
            names.push_back(book.bookName.value_or(QString()));
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(value().value().editShow, c.editShow);
        EXPECT_FALSE(value().value().loadingData) << "reset on success and failure";
    }
}

// Tells the two reloads apart. A refresh leaves the old list on screen and gives a failure to its
// caller; a retry shows loading at once and puts a failure into the provider's value.
TEST_F(CustomWordbookListControllerTest, AReloadKeepsTheFlagsAndAFailedRefreshKeepsTheList)
{
    open();
    // Switched on before the reload, since an off flag could not show whether it was kept or
    // reset.
    controller().toggleEdit();
    auto refresh = watchTask(controller().refresh());
    api->answer(api->last(kList), selfBookList({selfBook(4, "四")}));
    ASSERT_TRUE(settled(refresh));
    EXPECT_EQ(ids(), std::vector<qint64>({4}));
    EXPECT_TRUE(value().value().editShow) << "edit mode survives a reload";

    refresh = watchTask(controller().refresh());
    api->answer(api->last(kList), nullptr, 500);
    ASSERT_TRUE(settled(refresh));
    // The caller gets the error, while the provider's value stays free of it.
    EXPECT_THROW(std::rethrow_exception(refresh->error), core::ResponseError);
    EXPECT_FALSE(value().hasError());
    EXPECT_EQ(ids(), std::vector<qint64>({4})) << "the old list stays";

    const auto retry = watchTask(controller().retry());
    // Checked before the answer, so the change to loading must happen within the call to retry().
    EXPECT_TRUE(value().isLoading());
    EXPECT_FALSE(value().hasValue()) << "retry drops the shown list";
    api->answer(api->last(kList), nullptr, 500);
    ASSERT_TRUE(settled(retry));
    EXPECT_FALSE(retry->error) << "a failed retry completes normally";
    // The failure is found here and not in the task, so a caller who only awaits the retry will
    // not notice it.
    EXPECT_TRUE(value().hasError());
}

// The same toggle is tried three times: it switches on at rest, does nothing while the delete is
// open, and switches off once the delete has ended.
TEST_F(CustomWordbookListControllerTest, ToggleEditIsIgnoredWhileAChangeRuns)
{
    open();
    controller().toggleEdit();
    EXPECT_TRUE(value().value().editShow);
    const auto change = watchTask(controller().deleteBook(3));
    controller().toggleEdit();
    EXPECT_TRUE(value().value().editShow);
    api->answer(api->last(kDelete));
    ASSERT_TRUE(settled(change));
    controller().toggleEdit();
    EXPECT_FALSE(value().value().editShow);
}

} // namespace
} // namespace movra::features::wordbook::my_book
