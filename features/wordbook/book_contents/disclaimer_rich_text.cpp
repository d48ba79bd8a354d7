/*
 * Awaits the HTML of bookDisclaimerProvider and yields it only after restrictDisclaimerRichText
 * has processed it; if the await throws, the exception leaves the coroutine and no text is
 * returned.
 */
#include "features/wordbook/book_contents/disclaimer_rich_text.h"

#include "features/wordbook/book_contents/book_contents_controller.h"

#include "shared/utils/restricted_rich_text.h"

namespace movra::features::wordbook::book_contents {

const platform::FutureProvider<QString> restrictedBookDisclaimerProvider{
    [](platform::Ref &ref) -> QCoro::Task<QString> {
        auto fetching = ref.watchFuture(bookDisclaimerProvider);
        const QString html = co_await std::move(fetching);
        co_return shared::restrictDisclaimerRichText(html);
    },
    {.autoDispose = true, .name = "restrictedBookDisclaimerProvider"}};

} // namespace movra::features::wordbook::book_contents
