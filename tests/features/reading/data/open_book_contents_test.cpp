/*
 * Checks that opening a book either pushes the lecture text page with the right query or, for an
 * unusable id, stays where it is and queues a toast. Every row builds a fresh router, goes to
 * /reading, opens the book and then compares the current address and the pending toasts. The
 * toasts are shared by the whole process, so they are cleared before each row and once more at the
 * end.
 */
#include "features/reading/data/open_book_contents.h"

#include "core/toast/app_toast.h"
#include "platform/router/router.h"
#include "router/app_router.h"

#include <QUrl>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace movra::features::reading {
namespace {

TextbookEnglishBean namedBook(std::optional<qint64> autoId, std::optional<QString> name = QStringLiteral("Cat"))
{
    TextbookEnglishBean made;
    made.autoId = autoId;
    made.bookName = std::move(name);
    return made;
}

TEST(OpenBookContentsTest, PushesTheBookContentsRecordOrToastsABrokenBook)
{
    // A textbook is shown as 学课文 whatever names are given. Outside reading takes the outside name
    // first, then the book's own name, then an empty text. An absent name still writes name=,
    // whereas an absent pathRouter leaves its key out.
    const struct
    {
        const char *name;
        TextbookEnglishBean book;
        bool outside;
        std::optional<QString> outsideName;
        std::optional<QString> pathRouter;
        const char *query; // null: no push, the toast
    } cases[] = {
        {"autoId 0", namedBook(0), false, {}, {}, nullptr},
        {"autoId missing", namedBook(std::nullopt), true, {}, {}, nullptr},
        {"negative autoId", namedBook(-3), false, {}, {}, nullptr},
        {"textbook, whatever its name", namedBook(41), false, QStringLiteral("阅读"), QStringLiteral("reading"),
         "bookId=41&dataType=textbook&name=学课文&disclaimer=免责声明&pathRouter=reading"},
        {"outside reading under its outside name", namedBook(42), true, QStringLiteral("阅读"), {},
         "bookId=42&dataType=outsideReading&name=阅读&disclaimer=免责声明"},
        {"outside reading under the book's name", namedBook(43), true, {}, {},
         "bookId=43&dataType=outsideReading&name=Cat&disclaimer=免责声明"},
        {"outside reading without any name", namedBook(44, std::nullopt), true, {}, QStringLiteral("reading"),
         "bookId=44&dataType=outsideReading&name=&disclaimer=免责声明&pathRouter=reading"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        core::AppToast::resetForTests();
        router::AppRouterOptions options;
        options.isLoggedIn = [] { return true; };
        const auto router = router::createAppRouter(options);
        // A known starting page is what lets the broken rows show that nothing was pushed.
        router->go(QStringLiteral("/reading"));
        openBookContents(*router, c.book, c.outside, c.outsideName, c.pathRouter);
        const QUrl shown(router->currentUri());
        const auto toasts = core::AppToast::pending();
        if (!c.query) {
            EXPECT_EQ(shown.path(), QStringLiteral("/reading"));
            // front() needs a non-empty list, so the count is asserted first.
            ASSERT_EQ(toasts.size(), 1);
            EXPECT_EQ(toasts.front().message, QStringLiteral("教材信息异常，请重新选择"));
            continue;
        }
        EXPECT_TRUE(toasts.isEmpty());
        EXPECT_EQ(shown.path(), QStringLiteral("/wordbook/lecture-text"));
        // The query is decoded before comparing, so the expected texts can hold plain Chinese. The
        // order of the parameters counts as well.
        EXPECT_EQ(QUrlQuery(shown).toString(QUrl::FullyDecoded).toStdString(), std::string(c.query));
        EXPECT_EQ(router->rootPageKeys().size(), 2); // pushed over the tab
    }
    core::AppToast::resetForTests();
}

} // namespace
} // namespace movra::features::reading
