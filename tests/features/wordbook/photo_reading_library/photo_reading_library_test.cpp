// The photo-reading library on a held repository: the beans as the server
// writes them, which writers the gate lets publish, the move-up rules and
// the slide offsets, and the page's flows (the move-up's busy flag and
// wait on the fake clock, delete after the confirmation, opening a book,
// the silent refresh on return).

#include "features/wordbook/photo_reading_library/library_item_slide.h"
#include "features/wordbook/photo_reading_library/photo_reading_library_controller.h"
#include "features/wordbook/photo_reading_library/photo_reading_library_page.h"

#include "tests/features/wordbook/photo_reading_library/held_library_repository.h"

#include "shared/widgets/app_dialogs.h"

#include "core/toast/app_toast.h"
#include "platform/async/clock.h"
#include "platform/json/json.h"
#include "platform/state/container.h"
#include "tests/support/await_task.h"

#include <gtest/gtest.h>

#include <functional>

namespace movra::features::wordbook::photo_reading_library {
namespace {

using fake::libraryBook;
using fake::libraryOf;
using LibraryValue = platform::AsyncValue<PhotoReadingLibraryState>;

// Runs the controller and the page against a repository that holds each request until the test
// answers or fails it, so the test decides the order in which overlapping calls finish. The usual
// path is open(), which listens and answers the first load, then a call started under capture(),
// then an answer to the request found by last(), and finally a look at ids(), value() or toasts().
// Page tests attach a page to the same container and so see the same list. The toast queue and the
// dialog presenter are static, hence the resets around every test.
class PhotoReadingLibraryTest : public ::testing::Test
{
public:
    PhotoReadingLibraryTest() { core::AppToast::resetForTests(); }
    // The presenter set by answerDialogs captures this fixture, so it has to be removed before the
    // fixture goes away.
    ~PhotoReadingLibraryTest() override
    {
        shared::AppDialogs::setPresenterForTests({});
        core::AppToast::resetForTests();
    }

    // Opens the list with books 1, 2 and 3.
    void open(UserSelfTextBookHomBean first = libraryOf({libraryBook(1, "一"), libraryBook(2, "二"),
                                                         libraryBook(3, "三")}))
    {
        // Listening is what starts the first load, so the list request exists by the time the next
        // line looks for it. The subscription is kept in a member so the provider stays listened
        // to after open() returns.
        subscription = container.listen(photoReadingLibraryControllerProvider, [](const LibraryValue &) {});
        repository->answerList(repository->last("list"), std::move(first));
        // A failed ASSERT in a helper leaves only the helper; the calling test goes on.
        ASSERT_TRUE(value().hasValue());
    }
    PhotoReadingLibraryController &controller() { return container.read(photoReadingLibraryControllerProvider.notifier()); }
    LibraryValue value() { return container.read(photoReadingLibraryControllerProvider); }
    // Ids in list order, with 0 for a book that has none. Without data the result is empty, so an
    // empty answer does not by itself tell a missing list from an empty one.
    std::vector<qint64> ids()
    {
        std::vector<qint64> shown;
        // Kept in a local because valueOrNull() returns a pointer into it.
        const LibraryValue current = value();
        if (const PhotoReadingLibraryState *state = current.valueOrNull()) {
            for (const UserSelfTextBookBean &book : state->bookList)
                shown.push_back(book.autoId.value_or(0));
        }
        return shown;
    }
    std::vector<QString> toasts()
    {
        std::vector<QString> shown;
        for (const auto &request : core::AppToast::pending())
            shown.push_back(request.message);
        return shown;
    }
    // Replaces the dialog layer with one that records the properties it was given and answers at
    // once, so no window is needed. The setting lasts until the next call or the destructor, which
    // lets one answer serve several dialogs.
    void answerDialogs(std::optional<QVariant> answer)
    {
        shared::AppDialogs::setPresenterForTests(
            [this, answer](QUrl, QVariantMap properties, shared::DialogOptions) -> QCoro::Task<std::optional<QVariant>> {
                dialogs.push_back(properties);
                co_return answer;
            });
    }

    platform::FakeClock clock;
    platform::ScopedClock scopedClock{clock};
    // The same object is handed to the container as the repository and kept here under its own
    // type, so the test can answer the calls the controller makes.
    std::shared_ptr<fake::HeldLibraryRepository> repository = std::make_shared<fake::HeldLibraryRepository>();
    platform::Container container{{.overrides = {wordBookRepositoryProvider.overrideWithValue(
                                       std::static_pointer_cast<WordBookRepository>(repository))}}};
    // Declared after the container so that it is released before the container is destroyed.
    platform::Subscription<LibraryValue> subscription;
    std::vector<QVariantMap> dialogs;
};

TEST(PhotoReadingLibraryBeansTest, WriteEveryKeyInOrderWithNullsAndReadNumbersAsIntegers)
{
    // Comparing the whole text fixes three things together: the key order, that no key is left
    // out, and that an unset field is written as null.
    EXPECT_EQ(UserSelfTextBookBean{}.toJson().dump(),
              R"({"addTime":null,"autoId":null,"bookCover":null,"bookDeleteFlg":null,"bookId":null,)"
              R"("bookName":null,"bookShow":null,"bookStatus":null,"createTime":null,"orderNum":null,"userId":null})");
    EXPECT_EQ(UserSelfTextBookHomBean{}.toJson().dump(), R"({"canAddBook":null,"userSelfTextBookList":null})");

    // Whole-number fields arrive here as decimals: 1.0 must read as 1, and 9001.7 as 9001, cut off
    // and not rounded to 9002.
    const auto reply = UserSelfTextBookHomBean::fromJson(platform::Json::parse(
        R"({"canAddBook":1.0,"userSelfTextBookList":[{"autoId":9001.7,"bookName":"书","createTime":1740910800000}]})"));
    ASSERT_TRUE(reply.userSelfTextBookList);
    ASSERT_EQ(reply.userSelfTextBookList->size(), 1u);
    const UserSelfTextBookBean &book = reply.userSelfTextBookList->front();
    EXPECT_EQ(book.autoId, 9001);
    EXPECT_EQ(book.createTime, 1740910800000);
    EXPECT_FALSE(book.bookCover);
    // The written form contains nulls for the unset fields, so the round trip also shows that a
    // null reads back as unset.
    EXPECT_EQ(UserSelfTextBookBean::fromJson(book.toJson()), book);
    EXPECT_EQ(reply.canAddBook, 1);

    const PhotoReadingLibraryState empty = PhotoReadingLibraryState::of(UserSelfTextBookHomBean{});
    EXPECT_EQ(empty.canAddBook, 0) << "missing canAddBook reads 0";
    EXPECT_TRUE(empty.bookList.empty()) << "a missing list reads empty";
    // An entry that is not an object is an error for the whole reply; it is not skipped.
    EXPECT_THROW(UserSelfTextBookHomBean::fromJson(platform::Json::parse(R"({"userSelfTextBookList":[3]})")),
                 platform::JsonTypeError);
}

// A first refresh is held, another writer acts, and then the first one is answered with books 7
// and 8. Those may appear only if no other writer has started since. A dropped answer is not an
// error: the refresh still completes normally for its caller.
TEST_F(PhotoReadingLibraryTest, ARefreshPublishesWithoutLoadingUnlessANewerWriterStarted)
{
    struct Case
    {
        const char *name;
        // Runs while the first refresh waits; the second refresh's answer (if any) is given inside.
        std::function<void(PhotoReadingLibraryTest &)> meanwhile;
        // The ids expected once the first refresh has been answered, which happens after the other
        // writer's turn.
        std::vector<qint64> after;
    };
    const std::vector<Case> cases{
        {"nothing: the refresh lands", [](PhotoReadingLibraryTest &) {}, {7, 8}},
        {"a rename",
         [](PhotoReadingLibraryTest &t) {
             // A rename keeps the ids, so 1, 2, 3 at the end means that the late 7 and 8 were
             // dropped.
             t.controller().rename(0, QStringLiteral("新名字"));
             t.repository->answer(t.repository->last("rename"));
         },
         {1, 2, 3}},
        {"a delete",
         [](PhotoReadingLibraryTest &t) { t.controller().deleteBook(2); }, // still on the wire
         {1, 2, 3}},
        {"a newer refresh",
         [](PhotoReadingLibraryTest &t) {
             // The newer refresh is answered first and the older one last. Book 9 staying shows
             // that the start order counts, not the order of arrival.
             t.controller().refresh();
             t.repository->answerList(t.repository->last("list"), libraryOf({libraryBook(9, "九")}));
         },
         {9}},
        {"a rebuild",
         [](PhotoReadingLibraryTest &t) {
             // The value is read right after invalidating so that the rebuild runs and sends its
             // own list request; otherwise last("list") would find the first refresh's call.
             t.container.invalidate(photoReadingLibraryControllerProvider);
             t.value();
             t.repository->answerList(t.repository->last("list"), libraryOf({libraryBook(5, "五")}));
         },
         {5}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts over: the old requests are forgotten and the old listener is dropped,
        // so open() finds the fresh load it is about to answer.
        repository->held.clear();
        subscription = {};
        open();
        auto first = movra::test::capture(controller().refresh());
        // Remembered by position, because some cases send another list request and last("list")
        // would then point to that one.
        const std::size_t firstCall = repository->last("list");
        EXPECT_TRUE(value().hasValue() && !value().isLoading()) << "the shown list stays while it runs";
        c.meanwhile(*this);
        repository->answerList(firstCall, libraryOf({libraryBook(7, "七"), libraryBook(8, "八")}));
        EXPECT_TRUE(first->done);
        EXPECT_FALSE(first->error);
        EXPECT_EQ(ids(), c.after);
    }
}

// A refresh differs from a move-up and a rename in that its error reaches the caller. The state
// itself stays a plain value, so the page can report the failure without losing the list.
TEST_F(PhotoReadingLibraryTest, AFailedRefreshKeepsTheListAndReachesTheCaller)
{
    open();
    auto refreshing = movra::test::capture(controller().refresh());
    repository->fail(repository->last("list"));
    EXPECT_TRUE(refreshing->error);
    EXPECT_EQ(ids(), (std::vector<qint64>{1, 2, 3}));
    EXPECT_FALSE(value().hasError());
}

// top() gives true only when the swap was published. It gives false for an index without a
// predecessor, for a refusal, and when another writer started while the request was out, even
// though the server had accepted the move.
TEST_F(PhotoReadingLibraryTest, MoveUpSwapsWithThePreviousBookOnlyWhenAllowedAndStillCurrent)
{
    // The value none marks cases that must be turned down before any request is made, so there is
    // nothing to answer.
    enum class Answer { none, ok, fail };
    struct Case
    {
        const char *name;
        int index;
        Answer answer;
        bool renameMeanwhile;
        bool moved;
        std::vector<qint64> after;
    };
    const std::vector<Case> cases{
        {"the second book rises", 1, Answer::ok, false, true, {2, 1, 3}},
        {"the last book rises", 2, Answer::ok, false, true, {1, 3, 2}},
        {"the first cannot", 0, Answer::none, false, false, {1, 2, 3}},
        {"past the end", 3, Answer::none, false, false, {1, 2, 3}},
        {"negative", -1, Answer::none, false, false, {1, 2, 3}},
        {"the server refuses", 1, Answer::fail, false, false, {1, 2, 3}},
        {"a rename came in between", 1, Answer::ok, true, false, {1, 2, 3}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        repository->held.clear();
        subscription = {};
        open();
        auto moving = movra::test::capture(controller().top(c.index));
        if (c.answer == Answer::none) {
            EXPECT_EQ(repository->count("top"), 0u) << "nothing sent";
        } else {
            const std::size_t call = repository->last("top");
            // Books are numbered from 1, so the one at index 1 has id 2. The id sent is that of
            // the rising book, not of the one it passes.
            EXPECT_EQ(repository->held[call].bookId, c.index + 1);
            if (c.renameMeanwhile) {
                // The name is the one book 3 already has, so the list looks the same afterwards.
                // Having started a newer write is enough to cancel the swap.
                controller().rename(2, QStringLiteral("三"));
                repository->answer(repository->last("rename"));
            }
            c.answer == Answer::ok ? repository->answer(call) : repository->fail(call);
        }
        ASSERT_TRUE(moving->done);
        EXPECT_FALSE(moving->error) << "a failure is not passed on";
        EXPECT_EQ(moving->value, c.moved);
        EXPECT_EQ(ids(), c.after);
    }
}

// The first load is deliberately left unanswered, so there are no books to move. The call must
// finish at once with false instead of waiting for the list.
TEST_F(PhotoReadingLibraryTest, MoveUpWithoutDataSendsNothing)
{
    subscription = container.listen(photoReadingLibraryControllerProvider, [](const LibraryValue &) {});
    auto moving = movra::test::capture(controller().top(1));
    ASSERT_TRUE(moving->done);
    EXPECT_EQ(moving->value, false);
    EXPECT_EQ(repository->count("top"), 0u);
}

// The index is turned into a book id before sending: index 1 gives id 2, while index 3 of three
// books is out of range and sends nothing.
TEST_F(PhotoReadingLibraryTest, RenameSendsTheBookIdAndPublishesOnlyAfterSuccess)
{
    open();
    // Out of range: nothing sent.
    movra::test::capture(controller().rename(3, QStringLiteral("x")));
    EXPECT_EQ(repository->count("rename"), 0u);

    // A failure changes nothing and is not passed on.
    auto failing = movra::test::capture(controller().rename(1, QStringLiteral("新")));
    repository->fail(repository->last("rename"));
    EXPECT_TRUE(failing->done);
    EXPECT_FALSE(failing->error);
    EXPECT_EQ(value().valueOrNull()->bookList[1].bookName, QStringLiteral("二"));

    // The same name is still sent; success replaces the name only.
    auto renaming = movra::test::capture(controller().rename(1, QStringLiteral("二")));
    const auto &call = repository->held[repository->last("rename")];
    EXPECT_EQ(call.bookId, 2);
    EXPECT_EQ(call.bookName, QStringLiteral("二"));
    repository->answer(repository->last("rename"));
    EXPECT_TRUE(renaming->done);
    EXPECT_EQ(value().valueOrNull()->canAddBook, 1);
    EXPECT_EQ(ids(), (std::vector<qint64>{1, 2, 3}));
}

// The rename is sent for book 2 at index 1, and the move-up then puts book 3 there. A rename
// remembered by index would label book 3, so the answer has to find its book by id. Being older
// than the move-up does not cancel it, unlike a refresh, since it touches one book only.
TEST_F(PhotoReadingLibraryTest, ARenameAnsweredAfterAMoveUpLandsOnTheRenamedBook)
{
    open();
    auto renaming = movra::test::capture(controller().rename(1, QStringLiteral("新二")));
    auto moving = movra::test::capture(controller().top(2));
    repository->answer(repository->last("top"));
    ASSERT_EQ(moving->value, true);
    ASSERT_EQ(ids(), (std::vector<qint64>{1, 3, 2}));
    repository->answer(repository->last("rename"));
    ASSERT_TRUE(renaming->done);
    // Kept alive in a local, because the list below is a reference into it.
    const LibraryValue shown = value();
    const auto &books = shown.valueOrNull()->bookList;
    EXPECT_EQ(books[1].bookName, QStringLiteral("三"));
    EXPECT_EQ(books[2].bookName, QStringLiteral("新二"));

    // A book gone from the list meanwhile takes the name nowhere.
    auto late = movra::test::capture(controller().rename(0, QStringLiteral("新一")));
    auto refreshing = movra::test::capture(controller().refresh());
    // Book 1 is missing from this reply while its rename is still unanswered. The late success
    // must then neither bring it back nor rename whichever book now stands at index 0.
    repository->answerList(repository->last("list"), libraryOf({libraryBook(3, "三"), libraryBook(2, "新二")}));
    repository->answer(repository->last("rename"));
    ASSERT_TRUE(late->done && refreshing->done);
    EXPECT_EQ(ids(), (std::vector<qint64>{3, 2}));
    EXPECT_EQ(value().valueOrNull()->bookList[0].bookName, QStringLiteral("三"));
}

// Each swapped cell starts where its book stood before and slides home. With two columns and
// moving 2, cells 1 and 2 trade places: the book now in cell 1 came from one column to the left
// and one row below, so it starts at (-1.0, 1.1), and cell 2 starts at the opposite (1.0, -1.1).
// Other cells stay at zero.
TEST(PhotoReadingLibrarySlideTest, OnlyTheSwappedCellsSlideFromTheBaseOffsetAndItsOpposite)
{
    struct Case
    {
        int cell;
        // The index the rising book had before the move, so its partner is the cell before it.
        // Without a value no cell slides.
        std::optional<int> moving;
        int columns;
        QPointF start;
    };
    const Case cases[] = {
        {0, std::nullopt, 1, {0, 0}},  {0, 1, 1, {0, 1.1}},   {1, 1, 1, {0, -1.1}},   {2, 1, 1, {0, 0}},
        {0, 1, 2, {1.0, 0}},           {1, 1, 2, {-1.0, 0}},  {1, 2, 2, {-1.0, 1.1}}, {2, 2, 2, {1.0, -1.1}},
        {0, 2, 2, {0, 0}},             {3, 2, 2, {0, 0}},     {2, 3, 2, {1.0, 0}},    {3, 3, 2, {-1.0, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "cell " << c.cell << " moving " << c.moving.value_or(-1) << " columns "
                                        << c.columns);
        EXPECT_EQ(librarySlideStartOffset(c.cell, c.moving, c.columns), c.start);
    }
}

// moveUpNow() is the form that can be awaited; moveUp() is the tap, with nothing to wait for. The
// busy flag must cover both the request and the transition after it.
TEST_F(PhotoReadingLibraryTest, APageMoveUpIsBusyThroughTheTransitionAndIgnoresTapsMeanwhile)
{
    open();
    PhotoReadingLibraryPage page;
    page.setContainer(&container);
    auto moving = movra::test::capture(page.moveUpNow(1));
    EXPECT_TRUE(page.moving());
    EXPECT_EQ(page.movingIndex(), 1);
    // The offset is already available before the server answers, so the cells have their start
    // position when the swap is published.
    EXPECT_EQ(page.slideStartOffset(0, 1), QPointF(0, 1.1));

    repository->answer(repository->last("top"));
    EXPECT_EQ(ids(), (std::vector<qint64>{2, 1, 3}));
    EXPECT_EQ(page.books().at(0).toMap().value(QStringLiteral("autoId")).toLongLong(), 2);
    // The request itself is finished by now, so what blocks this tap is the transition wait alone.
    page.moveUp(2);
    EXPECT_EQ(repository->count("top"), 1u) << "a tap while the transition runs is ignored";

    // At one millisecond short of the limit the page must still be busy; the last one ends the
    // wait.
    clock.advance(platform::Millis(PhotoReadingLibraryPage::kItemTransitionMs - 1));
    EXPECT_TRUE(page.moving());
    clock.advance(platform::Millis(1));
    movra::test::processPending();
    EXPECT_TRUE(moving->done);
    EXPECT_FALSE(page.moving());
    EXPECT_EQ(page.movingIndex(), -1);
    EXPECT_EQ(page.slideStartOffset(0, 1), QPointF(0, 0));

    // A refused move-up ends at once, without the wait.
    auto refused = movra::test::capture(page.moveUpNow(2));
    // The clock is not advanced here, so being done immediately shows that the transition wait was
    // skipped.
    repository->fail(repository->last("top"));
    EXPECT_TRUE(refused->done);
    EXPECT_FALSE(page.moving());
    page.moveUp(0);
    EXPECT_FALSE(page.moving()) << "index 0 is ignored";
}

TEST_F(PhotoReadingLibraryTest, DeleteAsksFirstAndToastsTheOutcome)
{
    open();
    PhotoReadingLibraryPage page;
    page.setContainer(&container);

    // With false the dialog counts as declined, and the deletion must stop before the repository
    // is called.
    answerDialogs(QVariant(false));
    movra::test::capture(page.removeNow(1));
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].value(QStringLiteral("title")), QStringLiteral("确定删除吗？"));
    EXPECT_EQ(dialogs[0].value(QStringLiteral("message")), QStringLiteral("《二》删除操作无法撤回。"));
    EXPECT_EQ(dialogs[0].value(QStringLiteral("cancelLabel")), QStringLiteral("取消"));
    EXPECT_EQ(dialogs[0].value(QStringLiteral("confirmLabel")), QStringLiteral("删除"));
    EXPECT_EQ(repository->count("delete"), 0u) << "declining sends nothing";

    answerDialogs(QVariant(true));
    auto deleting = movra::test::capture(page.removeNow(1));
    ASSERT_EQ(repository->count("delete"), 1u);
    EXPECT_EQ(repository->held[repository->last("delete")].bookId, 2);
    repository->answer(repository->last("delete"));
    // This list request is the reload that follows the deletion, so it exists only after the
    // delete has been answered. Swapping the two answers would hit an older call.
    repository->answerList(repository->last("list"), libraryOf({libraryBook(1, "一"), libraryBook(3, "三")}));
    EXPECT_TRUE(deleting->done);
    EXPECT_EQ(ids(), (std::vector<qint64>{1, 3}));
    EXPECT_EQ(toasts(), (std::vector<QString>{QStringLiteral("删除成功")}));

    // Only the refresh after the deletion fails: "删除失败", the list as it was.
    core::AppToast::resetForTests();
    // The presenter still answers true from before, so this removal is confirmed without setting
    // it again.
    auto failing = movra::test::capture(page.removeNow(0));
    repository->answer(repository->last("delete"));
    repository->fail(repository->last("list"));
    EXPECT_TRUE(failing->done);
    EXPECT_EQ(toasts(), (std::vector<QString>{QStringLiteral("删除失败")}));
    EXPECT_EQ(ids(), (std::vector<qint64>{1, 3}));
}

TEST_F(PhotoReadingLibraryTest, ABookOpensItsSelfCreatedContentsOutsideEditModeOnly)
{
    // The two odd books differ in what they lack: one has an id but no name and can be opened, the
    // other has a name but no id and cannot.
    UserSelfTextBookBean unnamed;
    unnamed.autoId = 12;
    UserSelfTextBookBean withoutId;
    withoutId.bookName = QStringLiteral("无编号");
    open(libraryOf({libraryBook(11, "英语"), unnamed, withoutId}, 0));
    PhotoReadingLibraryPage page;
    page.setContainer(&container);
    page.setDisclaimer(QStringLiteral("免责声明"));
    std::vector<router::BookContentsRouteParams> opened;
    // Collects the route parameters instead of navigating, so each opening can be checked field by
    // field.
    page.setNavigation({.openBook = [&](const router::BookContentsRouteParams &p) { opened.push_back(p); }});
    EXPECT_FALSE(page.canAddBook());

    page.startStudy(0);
    page.startStudy(1);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0].bookId, 11);
    EXPECT_EQ(opened[0].dataType, router::BookContentsDataType::selfCreated);
    EXPECT_EQ(opened[0].name, QStringLiteral("英语"));
    EXPECT_EQ(opened[0].disclaimer, QStringLiteral("免责声明"));
    EXPECT_EQ(opened[1].name, QString()) << "a missing name opens with the empty text";

    // Without an id there is nothing to open, so the pupil gets a message and no navigation takes
    // place.
    page.startStudy(2);
    EXPECT_EQ(opened.size(), 2u);
    EXPECT_EQ(toasts(), (std::vector<QString>{QStringLiteral("教材信息异常，请刷新后重试")}));

    page.toggleEditMode();
    page.startStudy(0);
    EXPECT_EQ(opened.size(), 2u) << "ignored in edit mode";
}

TEST_F(PhotoReadingLibraryTest, ShownAgainTheListRefreshesSilentlyAndToastsAFailure)
{
    PhotoReadingLibraryPage page;
    page.setContainer(&container);
    // The load started by attaching the container is still out. Refreshing now would only send a
    // second request for the same list.
    page.routeVisible();
    EXPECT_EQ(repository->count("list"), 1u) << "nothing more before the list arrived";
    repository->answerList(repository->last("list"), libraryOf({libraryBook(1, "一")}));

    page.routeVisible();
    ASSERT_EQ(repository->count("list"), 2u);
    EXPECT_FALSE(value().isLoading()) << "no loading view";
    repository->answerList(repository->last("list"), libraryOf({libraryBook(1, "一"), libraryBook(4, "四")}, 1));
    EXPECT_EQ(ids(), (std::vector<qint64>{1, 4}));
    EXPECT_TRUE(page.canAddBook());

    page.routeVisible();
    // The controller passes the error on and the page turns it into a toast, while the books
    // already shown stay.
    repository->fail(repository->last("list"));
    EXPECT_EQ(toasts(), (std::vector<QString>{QStringLiteral("服务器开小差了")}));
    EXPECT_EQ(ids(), (std::vector<qint64>{1, 4}));
}

} // namespace
} // namespace movra::features::wordbook::photo_reading_library
