/*
 * Binds each hook of the book contents page to the real picker or dialog and hands back its task,
 * so the answer arrives when that task finishes.
 */
#include "features/wordbook/book_contents/book_contents_page_hooks.h"

#include "features/wordbook/my_book/presentation/widgets/add_book_modal.h"

#include "shared/widgets/confirm_popup_dialog.h"
#include "shared/widgets/pickers/app_image_picker.h"

namespace movra::features::wordbook::book_contents {

QCoro::Task<std::optional<bool>> RemoveTextbookUnitDialog::show()
{
    shared::ConfirmOptions options;
    options.cancelLabel = QStringLiteral("取消");
    options.confirmLabel = QStringLiteral("确定");
    auto asking = shared::ConfirmPopupDialog::show(QStringLiteral("移除"), QStringLiteral("是否从列表移除当前内容？"),
                                                   options);
    co_return co_await std::move(asking);
}

BookContentsPageHooks defaultBookContentsPageHooks()
{
    BookContentsPageHooks hooks;
    // The page travels as a QPointer, which turns null by itself if the page is destroyed while
    // the picker is still open.
    hooks.pickCover = [](QPointer<QObject> page) { return shared::AppImagePicker::pick(std::move(page)); };
    hooks.askUnitName = [](QQuickItem *opener) { return my_book::AddUnitModal::show(opener); };
    hooks.confirmRemoval = [] { return RemoveTextbookUnitDialog::show(); };
    return hooks;
}

} // namespace movra::features::wordbook::book_contents
