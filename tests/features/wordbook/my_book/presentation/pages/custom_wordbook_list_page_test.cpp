// The page object of the custom wordbook list without a window: where the
// taps lead, the busy flag that runs one change at a time, the dialogs'
// answers and the toasts.

#include "features/wordbook/my_book/presentation/pages/custom_wordbook_list_page.h"

#include "tests/features/wordbook/my_book/held_self_book_api.h"

#include "core/toast/app_toast.h"
#include "platform/state/container.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

namespace movra::features::wordbook::my_book {
namespace {

using fake::selfBook;
using fake::selfBookList;
// Drives the page object through its methods and answers each API request by hand, so the state
// between a change and its reload can be checked. The fixture swaps navigation and dialogs for
// callbacks that record what they were given, and the dialogs reply from two fields a test can
// set. A test calls open() first, which attaches the container and answers the first list request.
// A change then runs from the dialog to the request, the toast and the reload, and the page stays
// busy until that reload has ended or the request has failed.
const QString kListPath = QStringLiteral("userSelfBookV2/selfBookList");

// Member order matters: the API exists before the container that is built on it, and the page is
// destroyed before the container it points to.
class CustomWordbookListPageTest : public ::testing::Test
{
public:
    // Pending toasts are shared by the whole process, so they are cleared here and again in the
    // destructor; a leftover would break the exact comparisons in the tests.
    CustomWordbookListPageTest()
    {
        core::AppToast::resetForTests();
        page.setNavigation({.openSaved = [this](router::SavedWordbookDetailKind kind) { saved.push_back(kind); },
                            .addWords = [this](const router::AddWordsParams &p) { addWords.push_back(p); },
                            .openBook = [this](const router::CustomWordbookDetailParams &p) { opened.push_back(p); }});
        // Both dialogs answer at once from `name` and `confirm`, so a test sets these before the
        // tap. An empty optional is a dialog closed without an answer. What was asked is joined
        // with "|", for example "修改词书名称|一" for the title and the initial text.
        page.setDialogs({.askName =
                             [this](QString title, QString initial) -> QCoro::Task<std::optional<QString>> {
                                 asked.push_back(title + QStringLiteral("|") + initial);
                                 co_return name;
                             },
                         .confirm = [this](QString title, QString message,
                                           shared::ConfirmOptions options) -> QCoro::Task<std::optional<bool>> {
                             asked.push_back(title + QStringLiteral("|") + message + QStringLiteral("|") +
                                             options.confirmLabel + QStringLiteral("|") + options.cancelLabel);
                             co_return confirm;
                         }});
    }
    ~CustomWordbookListPageTest() override { core::AppToast::resetForTests(); }

    // Attaching the container is what sends the first list request, which is then answered with
    // `list`. The wait makes sure that the books are in the page's state before a test taps by
    // index.
    void open(platform::Json list)
    {
        page.setContainer(&container);
        api->answer(api->last(kListPath), std::move(list));
        ASSERT_TRUE(movra::test::runUntil([this] { return page.state().hasValue; }));
    }
    // Messages in pending order, so a test can check the sequence as well as the texts.
    std::vector<QString> toasts()
    {
        std::vector<QString> shown;
        for (const auto &request : core::AppToast::pending())
            shown.push_back(request.message);
        return shown;
    }

    std::shared_ptr<fake::HeldSelfBookApi> api = std::make_shared<fake::HeldSelfBookApi>();
    platform::Container container{
        {.overrides = {wordBookRepositoryProvider.overrideWithValue(fake::repositoryOn(api))}}};
    CustomWordbookListPage page;
    std::vector<router::SavedWordbookDetailKind> saved;
    std::vector<router::AddWordsParams> addWords;
    std::vector<router::CustomWordbookDetailParams> opened;
    std::vector<QString> asked;
    // By default both dialogs accept, so a test that sets neither field has its changes sent.
    std::optional<QString> name = QStringLiteral("新名");
    std::optional<bool> confirm = true;
};

TEST_F(CustomWordbookListPageTest, TapsOpenTheBookItsCountAllowsOrToast)
{
    // Has no id key at all, which is a different input from the id 0 and the id -2 in the same
    // list.
    platform::Json noId = platform::Json{{"bookName", "无号"}, {"wordsNum", 3}};
    // The closing zeros leave both saved books empty, which the last two cases need: the
    // favourites book still opens, the wrong-word book only toasts.
    open(selfBookList({selfBook(5, "五", 12), selfBook(6, "空", 0), selfBook(0, "零"), noId, selfBook(-2, "负")},
                      0, 0));
    struct Case
    {
        const char *name;
        std::function<void(CustomWordbookListPage &)> tap;
        std::vector<QString> toasts;
        std::size_t saved, addWords, opened;
    };
    // Shared by three cases: an id of 0, a missing id and a negative id are all refused with this
    // one message, and nothing is opened.
    const QString broken = QStringLiteral("词本信息异常，请刷新后重试");
    // The taps pass a position in the list, not a book id: position 0 is book 5 with 12 words and
    // opens it, position 1 is book 6 with 0 words and leads to adding words.
    const std::vector<Case> cases{
        {"a book with words opens it", [](auto &p) { p.openCustomBook(0); }, {}, 0, 0, 1},
        {"a book without words opens adding words", [](auto &p) { p.openCustomBook(1); }, {}, 0, 1, 0},
        {"id 0", [](auto &p) { p.openCustomBook(2); }, {broken}, 0, 0, 0},
        {"no id", [](auto &p) { p.openCustomBook(3); }, {broken}, 0, 0, 0},
        {"a negative id", [](auto &p) { p.openCustomBook(4); }, {broken}, 0, 0, 0},
        {"an empty favourites book opens", [](auto &p) { p.openSavedBook(0); }, {}, 1, 0, 0},
        {"an empty wrong-word book toasts", [](auto &p) { p.openSavedBook(1); }, {QStringLiteral("暂无错词!")}, 0, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Toasts and recordings are cleared in each round, so the expected numbers count one tap
        // alone.
        core::AppToast::resetForTests();
        saved.clear();
        addWords.clear();
        opened.clear();
        c.tap(page);
        EXPECT_EQ(toasts(), c.toasts);
        EXPECT_EQ(saved.size(), c.saved);
        EXPECT_EQ(addWords.size(), c.addWords);
        EXPECT_EQ(opened.size(), c.opened);
    }
    // The last rounds left the recordings empty, so both taps are repeated to check the parameters
    // they pass on.
    page.openCustomBook(0);
    EXPECT_EQ(opened.back().bookId, 5);
    EXPECT_EQ(opened.back().bookName, QStringLiteral("五"));
    page.openCustomBook(1);
    EXPECT_EQ(addWords.back().bookId, 6);
    // Words are added to the book as a whole here, so no unit is passed along.
    EXPECT_TRUE(addWords.back().unitId.isEmpty() && addWords.back().unitName.isEmpty());
}

// Follows one pin through its two replies. The page is busy from the tap until the reload is
// answered, and a rename and a create tried in between must send nothing.
TEST_F(CustomWordbookListPageTest, TheBusyFlagRunsOneChangeUntilItsReloadEnded)
{
    open(selfBookList({selfBook(1, "一"), selfBook(2, "二"), selfBook(3, "三")}, 1, 1));
    page.stickTop(2);
    ASSERT_TRUE(page.busy());
    page.rename(0); // the dialog answers, the change is ignored
    EXPECT_EQ(api->count(QStringLiteral("userSelfBook/updateSelfBook")), 0u);

    api->answer(api->last(QStringLiteral("userSelfBook/topUserSelfWordsBook")));
    // The first list request came from open(), so a count of 2 means that the pin's reply has
    // started the reload.
    ASSERT_TRUE(movra::test::runUntil([this] { return api->count(kListPath) == 2; }));
    EXPECT_EQ(toasts(), std::vector<QString>{QStringLiteral("置顶成功")});
    EXPECT_FALSE(page.loadingData()) << "input is enabled again during the reload";
    EXPECT_TRUE(page.busy());
    page.openCustomBook(-1); // a name entered in the create dialog now is ignored
    EXPECT_EQ(api->count(QStringLiteral("userSelfBook/addSelfBook")), 0u);

    // Book 3 stood at index 2 in {1, 2, 3} and comes back first, so the page must report a move
    // from 2.
    api->answer(api->last(kListPath), selfBookList({selfBook(3, "三"), selfBook(1, "一"), selfBook(2, "二")}));
    ASSERT_TRUE(movra::test::runUntil([this] { return !page.busy(); }));
    EXPECT_EQ(page.moveFromIndex(), 2);
    // The same tap that was ignored during the reload now sends its request. Index -1 stands for
    // the create cell, not for a book.
    page.openCustomBook(-1);
    ASSERT_TRUE(movra::test::runUntil([this] { return api->count(QStringLiteral("userSelfBook/addSelfBook")) == 1; }));
    // A create starts with an empty name, so nothing follows the separator.
    EXPECT_EQ(asked.back(), QStringLiteral("词书名称|"));
}

// The rows run on one page in turn, so each must leave it idle and with the same two books for the
// next.
TEST_F(CustomWordbookListPageTest, DialogsDecideWhatIsSentAndFailuresAreToasted)
{
    open(selfBookList({selfBook(1, "一", 7), selfBook(2, "二")}));
    struct Case
    {
        const char *name;
        // Copied into the fixture's `name` before the tap. The delete rows carry a value that is
        // not used, since a delete asks only for confirmation; `confirm` is likewise unused in the
        // rename rows.
        std::optional<QString> name_;
        std::optional<bool> confirm;
        std::function<void(CustomWordbookListPage &)> tap;
        QString asked;
        QString path; // empty: nothing sent
        int code;
        std::vector<QString> toasts;
    };
    const QString rename = QStringLiteral("userSelfBook/updateSelfBook");
    const QString remove = QStringLiteral("userSelfBookV2/deleteUserSelfBookById");
    // The delete message takes its count from the book: "一" was given 7 words, while "二" was given
    // none explicitly and shows the helper's default of 3.
    const std::vector<Case> cases{
        {"a cancelled rename", std::nullopt, true, [](auto &p) { p.rename(0); }, "修改词书名称|一", {}, 200, {}},
        {"a cancelled delete", "x", false, [](auto &p) { p.remove(0); },
         "确定删除吗？|《一》包含7个单词，删除操作无法撤回。|确定|关闭", {}, 200, {}},
        {"a closed delete dialog", "x", std::nullopt, [](auto &p) { p.remove(0); },
         "确定删除吗？|《一》包含7个单词，删除操作无法撤回。|确定|关闭", {}, 200, {}},
        {"a failed rename", "新", true, [](auto &p) { p.rename(1); }, "修改词书名称|二", rename, 500,
         {QStringLiteral("失败了")}},
        {"a confirmed delete", "x", true, [](auto &p) { p.remove(1); },
         "确定删除吗？|《二》包含3个单词，删除操作无法撤回。|确定|关闭", remove, 200, {QStringLiteral("删除成功")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        core::AppToast::resetForTests();
        name = c.name_;
        confirm = c.confirm;
        // Calls are counted from here: a change adds one, and a successful change adds a second
        // for its reload. A cancelled dialog must leave the number as it is.
        const std::size_t before = api->calls.size();
        c.tap(page);
        movra::test::processPending();
        EXPECT_EQ(asked.back(), c.asked);
        if (c.path.isEmpty()) {
            EXPECT_EQ(api->calls.size(), before);
            EXPECT_FALSE(page.busy());
        } else {
            ASSERT_EQ(api->calls.size(), before + 1);
            // With code 500 no reload follows, so the page has to become idle from the failed
            // reply alone.
            api->answer(api->last(c.path), nullptr, c.code);
            if (c.code == 200) {
                ASSERT_TRUE(movra::test::runUntil([&] { return api->calls.size() == before + 2; }));
                // The reload returns both books even after the delete, so the size check below
                // holds in each row and the indexes stay valid.
                api->answer(api->last(kListPath), selfBookList({selfBook(1, "一", 7), selfBook(2, "二")}));
            }
            ASSERT_TRUE(movra::test::runUntil([this] { return !page.busy(); }));
            EXPECT_FALSE(page.loadingData());
        }
        EXPECT_EQ(toasts(), c.toasts);
        EXPECT_EQ(page.books().size(), 2);
    }
}

// The create itself succeeds and only the reload fails. The page must still become idle, or later
// changes would be ignored.
TEST_F(CustomWordbookListPageTest, AFailedReloadAfterAChangeKeepsTheList)
{
    open(selfBookList({selfBook(1, "一"), selfBook(2, "二")}));
    page.openCustomBook(-1);
    api->answer(api->last(QStringLiteral("userSelfBook/addSelfBook")));
    ASSERT_TRUE(movra::test::runUntil([this] { return api->count(kListPath) == 2; }));
    api->answer(api->last(kListPath), nullptr, 500);
    ASSERT_TRUE(movra::test::runUntil([this] { return !page.busy(); }));
    // The success toast stays and the failure of the reload is reported after it. The extra
    // parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(toasts(), (std::vector<QString>{QStringLiteral("词本创建成功"), QStringLiteral("刷新失败，已保留原有词本")}));
    // Still two books, not three: the new book is not added locally, it would only come with a
    // reload that succeeds.
    EXPECT_EQ(page.books().size(), 2);
}

} // namespace
} // namespace movra::features::wordbook::my_book
