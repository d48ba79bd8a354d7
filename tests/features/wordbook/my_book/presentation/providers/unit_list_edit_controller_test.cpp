// The unit list editor's controller on held requests behind the real
// repository: bodies in their key order, moves that stay inside the list,
// edits that go out in tap order and land on their unit by courseId, the
// reload after an add, the cover upload before the edit, and refusals told
// once.

#include "features/wordbook/my_book/presentation/providers/unit_list_edit_controller.h"

#include "features/wordbook/my_book/presentation/pages/unit_list_edit_page.h"

#include "tests/features/wordbook/my_book/held_self_book_api.h"

#include "core/toast/app_toast.h"
#include "platform/state/container.h"
#include "shared/upload/ali_oss_upload_service.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

namespace movra::features::wordbook::my_book::unit_list {
namespace {

using platform::Json;
using EditorValue = platform::AsyncValue<UnitListEditState>;
// The held API files its requests under these paths, so a test answers, counts and inspects calls
// by path.
const QString kUnits = QStringLiteral("userSelfBookV2/getSelfBookUnitList");
const QString kBasic = QStringLiteral("userSelfBookV2/editSelfBookBasic");
const QString kAdd = QStringLiteral("userSelfBookV2/addSelfBookUnit");
const QString kRename = QStringLiteral("userSelfBookV2/editSelfBookUnit");
const QString kMove = QStringLiteral("userSelfBookV2/userSelfBookUnitMove");
const QString kDelete = QStringLiteral("userSelfBookV2/deleteUserSelfBookUnitById");
const QString kToken = QStringLiteral("ali-oss/getAliAvatarFileToken");
constexpr qint64 kBook = 5;

// Units 11, 12, ... named "U11", "U12", ...
Json book(int units)
{
    // Starting from an array keeps the list an empty array, not null, when no units are asked for.
    Json list = Json::array();
    for (int i = 0; i < units; ++i)
        list.push_back({{"courseId", 11 + i}, {"courseName", "U" + std::to_string(11 + i)}});
    return Json{{"bookCover", "https://img.example/c.png"}, {"bookId", kBook}, {"bookName", "我的书"},
                {"createTimeStr", "2026-12-01"}, {"unitList", list}};
}

// Turns an exception from the task into a flag the test can check. The task is taken by value so
// that it lives in this coroutine while it is awaited, and the flag must outlive the coroutine.
QCoro::Task<void> settle(QCoro::Task<void> task, bool *failed)
{
    try {
        co_await std::move(task);
    } catch (...) {
        *failed = true;
    }
}

class UnitListEditControllerTest : public ::testing::Test
{
public:
    // The toast queue is static and shared by the whole process, so it is emptied before and after
    // each test to keep messages from leaking into the next one.
    UnitListEditControllerTest() { core::AppToast::resetForTests(); }
    ~UnitListEditControllerTest() override
    {
        subscription = {};
        core::AppToast::resetForTests();
    }

    // Listening builds the controller, which sends the unit list request, so the subscription has
    // to come before the reply. A failed ASSERT in here leaves just this helper, and the calling
    // test runs on.
    void open(Json first = book(3))
    {
        // The callback is empty because the subscription serves to keep the controller in use. One
        // test drops it to play an editor that has been closed.
        subscription = container.listen(unitListEditControllerProvider(kBook), [](const EditorValue &) {});
        reply(kUnits, std::move(first));
        ASSERT_TRUE(movra::test::runUntil([this] { return value().hasValue(); }));
    }
    UnitListEditController &controller() { return container.read(unitListEditControllerProvider(kBook).notifier()); }
    EditorValue value() { return container.read(unitListEditControllerProvider(kBook)); }
    UnitListEditState state() { return value().value(); }
    std::vector<qint64> ids()
    {
        std::vector<qint64> shown;
        // A unit without an id shows up as 0, so a lost id makes the comparison fail instead of
        // throwing.
        for (const auto &unit : state().unitList)
            shown.push_back(unit.courseId.value_or(0));
        return shown;
    }
    QStringList names()
    {
        QStringList shown;
        for (const auto &unit : state().unitList)
            shown.push_back(unit.courseName.value_or(QString()));
        return shown;
    }
    // Answers the next held request on the path and fails when none is waiting, so each reply also
    // proves that the request had gone out. Null data with the default code 200 is a plain
    // success.
    void reply(const QString &path, Json data, int code = 200)
    {
        ASSERT_TRUE(api->answerNext(path, std::move(data), code)) << path.toStdString();
    }
    Json body(const QString &path) { return api->lastBody(path); }
    static QStringList toasts()
    {
        QStringList texts;
        for (const auto &request : core::AppToast::pending())
            texts.push_back(request.message);
        return texts;
    }

    // The order of these members matters. The repository is built on the API and the container on
    // the repository, and destruction runs backwards, so the subscription goes before the
    // container it listens to.
    std::shared_ptr<fake::HeldSelfBookApi> api = std::make_shared<fake::HeldSelfBookApi>();
    std::shared_ptr<WordBookRepository> repository = fake::repositoryOn(api);
    platform::Container container{{.overrides = {
        wordBookRepositoryProvider.overrideWithValue(repository),
        shared::aliOssUploadServiceProvider.overrideWith([this](platform::Ref &) {
            // The upload service shares the repository's client, so its token request is held by
            // the same API and can be answered with reply(kToken, ...).
            return std::make_shared<shared::AliOssUploadService>(repository->client());
        })}}};
    platform::Subscription<EditorValue> subscription;
};

TEST_F(UnitListEditControllerTest, LoadsTheBookAndAnEmptyUnitList)
{
    // The reply has neither cover nor unitList. The cover must stay absent and the list come out
    // empty, without an error.
    open(Json{{"bookName", "空书"}});
    // Comparing the dumped text makes the order of the keys part of the check.
    EXPECT_EQ(body(kUnits).dump(), Json({{"bookId", kBook}}).dump());
    EXPECT_EQ(state().bookName, QStringLiteral("空书"));
    EXPECT_FALSE(state().bookCover.has_value());
    EXPECT_TRUE(state().unitList.empty());
}

TEST_F(UnitListEditControllerTest, MovesStayInsideTheList)
{
    open();
    struct Case
    {
        const char *name;
        int index;
        int moveType;
        // No value means that the tap must send nothing.
        std::optional<qint64> sentMoveType;
        std::vector<qint64> after;
    };
    // The cases share one controller, so their order matters. The fourth leaves 12, 11, 13, and
    // the fifth then moves unit 11 from index 1 down to give 12, 13, 11. Its moveType 7 goes out
    // as 2, since any value but 1 counts as down.
    const std::vector<Case> cases{
        {"the first up", 0, 1, std::nullopt, {11, 12, 13}},
        {"the last down", 2, 2, std::nullopt, {11, 12, 13}},
        {"off the list", 3, 1, std::nullopt, {11, 12, 13}},
        {"the second up", 1, 1, 1, {12, 11, 13}},
        {"another value moves down", 1, 7, 2, {12, 13, 11}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto sent = api->count(kMove);
        // The id is read before the tap because the move changes what stands at the index. Index 3
        // has no unit, and its 0 is never compared because that case sends nothing.
        const qint64 unitId = c.index < 3 ? ids().at(static_cast<std::size_t>(c.index)) : 0;
        controller().moveUnit(c.index, c.moveType);
        // Queued work runs first, so a request sent late would still be counted below.
        movra::test::processPending();
        if (!c.sentMoveType) {
            EXPECT_EQ(api->count(kMove), sent);
            continue;
        }
        ASSERT_EQ(api->count(kMove), sent + 1);
        EXPECT_EQ(body(kMove).dump(),
                  Json({{"bookId", kBook}, {"unitId", unitId}, {"moveType", *c.sentMoveType}}).dump());
        reply(kMove, nullptr);
        EXPECT_EQ(ids(), c.after);
    }
    EXPECT_TRUE(toasts().isEmpty()) << "a move has no toast";
}

TEST_F(UnitListEditControllerTest, EditsGoOutInTapOrderAndLandByCourseId)
{
    open();
    // A rename saved by the focus loss of a move's tap goes first.
    controller().renameUnit(1, QStringLiteral("新名"));
    // Index 1 is unit 12 and the delete below takes index 2, unit 13. Both are tapped while the
    // rename is still unanswered, so they have to queue behind it.
    controller().moveUnit(1, UnitListEditController::kMoveUp);
    controller().deleteUnit(2);
    movra::test::processPending();
    EXPECT_EQ(api->count(kMove), 0u) << "the move waits for the rename";
    EXPECT_EQ(body(kRename).dump(), Json({{"bookId", kBook}, {"unitId", 12}, {"unitName", "新名"}}).dump());
    // The answer patches the name and lets the next edit out, which is why the move is expected to
    // be pending right after it.
    reply(kRename, nullptr);
    EXPECT_EQ(names(), QStringList({"U11", "新名", "U13"}));
    ASSERT_TRUE(api->pending(kMove));
    EXPECT_EQ(body(kMove)["unitId"], 12);
    reply(kMove, nullptr);
    EXPECT_EQ(ids(), std::vector<qint64>({12, 11, 13}));
    EXPECT_EQ(body(kDelete).dump(), Json({{"bookId", kBook}, {"unitId", 13}, {"unitName", "U13"}}).dump());
    reply(kDelete, nullptr);
    EXPECT_EQ(ids(), std::vector<qint64>({12, 11}));
    // The rename and the delete each left one message, and the move between them left none.
    EXPECT_EQ(toasts(), QStringList({"修改成功", "删除成功"}));

    // A delete tapped before a move lands removes its own unit after it.
    controller().moveUnit(0, UnitListEditController::kMoveDown);
    // The list still shows 12, 11 at this tap, so index 0 means unit 12. Once the move lands the
    // list is 11, 12, and a delete by index would remove unit 11.
    controller().deleteUnit(0);
    reply(kMove, nullptr);
    EXPECT_EQ(ids(), std::vector<qint64>({11, 12}));
    EXPECT_EQ(body(kDelete)["unitId"], 12);
    reply(kDelete, nullptr);
    EXPECT_EQ(ids(), std::vector<qint64>({11}));
}

TEST_F(UnitListEditControllerTest, ARenameTappedBeforeAMoveLandedFindsItsUnit)
{
    open();
    controller().moveUnit(0, UnitListEditController::kMoveDown);
    // Tapped while the move is out: the unit shown second is 12.
    controller().renameUnit(1, QStringLiteral("改名"));
    reply(kMove, nullptr);
    EXPECT_EQ(ids(), std::vector<qint64>({12, 11, 13}));
    // After the move index 1 holds unit 11. The request must carry 12, the id that stood there at
    // the tap, and the new name must land on that unit, now first.
    EXPECT_EQ(body(kRename)["unitId"], 12);
    reply(kRename, nullptr);
    EXPECT_EQ(names(), QStringList({"改名", "U11", "U13"}));
}

TEST_F(UnitListEditControllerTest, DeleteSendsAnEmptyNameWhenTheUnitHasNone)
{
    open(Json{{"unitList", Json::array({Json{{"courseId", 7}}})}});
    // The list has one unit, so index 1 is off its end and the tap is ignored.
    controller().deleteUnit(1);
    movra::test::processPending();
    EXPECT_EQ(api->count(kDelete), 0u);
    controller().deleteUnit(0);
    ASSERT_TRUE(api->pending(kDelete));
    // The missing name goes out as an empty string; the key is neither dropped nor null.
    EXPECT_EQ(body(kDelete).dump(), Json({{"bookId", kBook}, {"unitId", 7}, {"unitName", ""}}).dump());
}

TEST_F(UnitListEditControllerTest, AddToastsThenReloadsWithoutLoading)
{
    open();
    controller().addUnit(QStringLiteral("新单元"));
    EXPECT_EQ(body(kAdd).dump(), Json({{"bookId", kBook}, {"unitName", "新单元"}}).dump());
    reply(kAdd, nullptr);
    EXPECT_EQ(toasts(), QStringList({"添加成功"}));
    EXPECT_TRUE(value().hasValue()) << "the list stays while it reloads";
    // The new unit shows up through this reload and not through a local append: the reply with
    // four units is what brings 14.
    reply(kUnits, book(4));
    EXPECT_EQ(ids(), std::vector<qint64>({11, 12, 13, 14}));

    controller().addUnit(QStringLiteral("再来"));
    reply(kAdd, nullptr);
    // The add itself succeeded here and just the reload is refused, which replaces the shown list
    // with the error state.
    reply(kUnits, nullptr, 500);
    ASSERT_TRUE(movra::test::runUntil([this] { return value().hasError(); })) << "a failed reload is the error view";
}

TEST_F(UnitListEditControllerTest, RefusedEditsChangeNothingAndAreToldOnce)
{
    open();
    struct Case
    {
        const char *name;
        std::function<void(UnitListEditController &)> tap;
        QString path;
    };
    const std::vector<Case> cases{
        {"add", [](auto &c) { c.addUnit(QStringLiteral("x")); }, kAdd},
        {"move", [](auto &c) { c.moveUnit(0, 2); }, kMove},
        {"delete", [](auto &c) { c.deleteUnit(0); }, kDelete},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        core::AppToast::resetForTests();
        c.tap(controller());
        reply(c.path, nullptr, 500);
        movra::test::processPending();
        // Exactly one message per refusal, carrying the text that came with the failed reply.
        EXPECT_EQ(toasts(), QStringList({"失败了"}));
        EXPECT_EQ(ids(), std::vector<qint64>({11, 12, 13}));
        // A successful add reloads the units, so this shows that a refused one does not.
        EXPECT_EQ(api->unanswered(kUnits), 0u);
    }
    // Renames reach the caller, who tells the pupil.
    core::AppToast::resetForTests();
    bool failed = false;
    // The rename throws to its caller, so it runs through settle, which catches the failure. The
    // controller itself must not toast, or the pupil would be told twice.
    settle(controller().renameUnit(0, QStringLiteral("y")), &failed);
    reply(kRename, nullptr, 500);
    EXPECT_TRUE(failed);
    EXPECT_EQ(names(), QStringList({"U11", "U12", "U13"}));
    EXPECT_TRUE(toasts().isEmpty());
}

TEST_F(UnitListEditControllerTest, RenamingTheBookSendsOnlyTheName)
{
    open();
    controller().renameBook(QStringLiteral("新书名"));
    // The body has no bookCover key, so a rename does not send a cover along with it.
    EXPECT_EQ(body(kBasic).dump(), Json({{"bookId", kBook}, {"bookName", "新书名"}}).dump());
    reply(kBasic, nullptr);
    EXPECT_EQ(state().bookName, QStringLiteral("新书名"));
    EXPECT_EQ(toasts(), QStringList({"修改成功"}));

    // Answered after the editor is gone: neither patch nor toast.
    core::AppToast::resetForTests();
    controller().renameBook(QStringLiteral("晚了"));
    // The request must be out before the subscription goes; otherwise the test would not cover a
    // reply that arrives late.
    ASSERT_TRUE(api->pending(kBasic));
    subscription = {};
    // Pending work runs between the release and the reply, so the answer meets a controller nobody
    // listens to.
    movra::test::processPending();
    reply(kBasic, nullptr);
    EXPECT_TRUE(toasts().isEmpty());
}

TEST_F(UnitListEditControllerTest, ARefusedUploadSendsNoCover)
{
    open();
    // Two ways to be refused: an error code, and a success whose token data is empty. Both must
    // reach the caller as an exception before the book is edited.
    for (const int code : {500, 200}) {
        SCOPED_TRACE(code);
        bool failed = false;
        settle(controller().changeCover(QStringLiteral("/tmp/cover.png")), &failed);
        // 200 without a host: the storage is never asked.
        reply(kToken, Json::object(), code);
        ASSERT_TRUE(movra::test::runUntil([&] { return failed; }));
        // The cover is saved through the basic edit, so no request there means that no cover was
        // sent.
        EXPECT_EQ(api->count(kBasic), 0u);
        EXPECT_EQ(state().bookCover, QStringLiteral("https://img.example/c.png"));
    }
}

TEST_F(UnitListEditControllerTest, ThePageKeepsTheBookNameRules)
{
    open();
    UnitListEditPage page;
    // The page shares the test's container and book id, so it finds the state that open() loaded
    // and shows its content without a second reply. Container and parameters must be set before
    // componentComplete, which is called by hand because no QML engine creates the page.
    page.setContainer(&container);
    router::UnitListEditParams params;
    params.bookId = kBook;
    page.setRouteParams(QVariant::fromValue(params));
    page.componentComplete();
    ASSERT_EQ(page.body(), QStringLiteral("content"));

    struct Case
    {
        const char *typed;
        QStringList toasts;
    };
    // Empty and equal names send nothing.
    for (const Case &c : {Case{"   ", {"请先输入书名"}}, Case{" 我的书 ", {}}}) {
        SCOPED_TRACE(c.typed);
        core::AppToast::resetForTests();
        // Starting must succeed in each round, which also shows that the submit before it ended
        // the editing.
        ASSERT_TRUE(page.startEditName());
        page.submitName(QString::fromUtf8(c.typed));
        movra::test::processPending();
        EXPECT_FALSE(page.editingName());
        // Names are compared after trimming: three blanks count as empty and get a message, while
        // the padded old name counts as unchanged and ends quietly.
        EXPECT_EQ(api->count(kBasic), 0u);
        EXPECT_EQ(toasts(), c.toasts);
        EXPECT_EQ(page.bookName(), QStringLiteral("我的书"));
    }

    // A tap while saving does not start editing; a refusal is told once.
    core::AppToast::resetForTests();
    ASSERT_TRUE(page.startEditName());
    page.submitName(QStringLiteral("新书"));
    ASSERT_TRUE(api->pending(kBasic));
    EXPECT_TRUE(page.savingName());
    EXPECT_FALSE(page.startEditName());
    reply(kBasic, nullptr, 500);
    EXPECT_FALSE(page.savingName());
    // The page adds its own prefix to the failure text, and this single message shows that the
    // controller did not toast as well.
    EXPECT_EQ(toasts(), QStringList({"修改失败：失败了"}));
    EXPECT_EQ(page.bookName(), QStringLiteral("我的书"));

    // Unit names: empty or unchanged put back, a new one saved.
    EXPECT_EQ(page.saveUnitName(0, QStringLiteral(" ")), QStringLiteral("U11"));
    // The return value is the text the field should show, so a rejected or unchanged entry gets
    // the old name back.
    EXPECT_EQ(page.saveUnitName(0, QStringLiteral("U11")), QStringLiteral("U11"));
    EXPECT_EQ(api->count(kRename), 0u);
    // The new name is returned at once, while its request is still held.
    EXPECT_EQ(page.saveUnitName(0, QStringLiteral("第一")), QStringLiteral("第一"));
    ASSERT_TRUE(api->pending(kRename));
    // Units being saved are listed by courseId, not by index, so a move cannot shift the mark to
    // another unit.
    EXPECT_EQ(page.savingUnits(), QVariantList({QVariant::fromValue<qint64>(11)}));
    reply(kRename, nullptr);
    EXPECT_TRUE(page.savingUnits().isEmpty());
    EXPECT_EQ(page.units().at(0).toMap().value(QStringLiteral("courseName")), QStringLiteral("第一"));
}

} // namespace
} // namespace movra::features::wordbook::my_book::unit_list
