/*
 * Checks the book, fills a route record by kind of book, and pushes it on the router.
 */
#include "features/reading/data/open_book_contents.h"

#include "router/wordbook_params.h"

#include "core/toast/app_toast.h"

namespace movra::features::reading {

void openBookContents(platform::Router &router, const TextbookEnglishBean &book, bool isOutsideReading,
                      const std::optional<QString> &outsideName, const std::optional<QString> &pathRouter)
{
    // Presence is tested first, since reading an empty optional is undefined; 0 and negative ids
    // are turned away too.
    if (!book.autoId || *book.autoId <= 0) {
        core::AppToast::show(QStringLiteral("教材信息异常，请重新选择"));
        return;
    }
    router::BookContentsRouteParams params;
    params.bookId = *book.autoId;
    if (isOutsideReading) {
        params.dataType = router::BookContentsDataType::outsideReading;
        // An outsideName that is present but empty still wins; only an absent one falls back to
        // bookName.
        params.name = outsideName ? *outsideName : book.bookName.value_or(QString());
    } else {
        params.dataType = router::BookContentsDataType::textbook;
        params.name = QStringLiteral("学课文");
    }
    params.disclaimer = QStringLiteral("免责声明");
    params.pathRouter = pathRouter;
    // Completes when the page closes; nothing waits for it.
    params.push(router);
}

} // namespace movra::features::reading
