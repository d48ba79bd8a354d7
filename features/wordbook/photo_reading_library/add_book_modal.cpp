/*
 * Opens the name dialog of the pupil's own books with the title, layout and starting text for
 * renaming a textbook, and returns that dialog's task unchanged.
 */
#include "features/wordbook/photo_reading_library/add_book_modal.h"

#include "features/wordbook/my_book/presentation/widgets/add_book_modal.h"

#include "shared/widgets/app_dialogs.h"

namespace movra::features::wordbook::photo_reading_library {

QCoro::Task<std::optional<QString>> AddBookModal::show(QString currentName, QQuickItem *opener)
{
    // The opacity is read from a default DialogOptions, so this barrier follows the shared default
    // when that changes.
    const my_book::AddBookModal::Options options{.title = QStringLiteral("修改教材名称"),
                                                 .initialName = std::move(currentName),
                                                 .variant = my_book::AddBookModalVariant::book,
                                                 .opener = opener,
                                                 .barrierOpacity = shared::DialogOptions{}.barrierOpacity};
    return my_book::AddBookModal::show(options);
}

} // namespace movra::features::wordbook::photo_reading_library
