#pragma once

// Renaming a photographed textbook: "修改教材名称" with the book's current
// name in the input, over the default barrier. The name dialog of the
// pupil's own books, book layout.

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

class QQuickItem;

namespace movra::features::wordbook::photo_reading_library {

class AddBookModal
{
public:
    AddBookModal() = delete;

    // The trimmed name after a confirm; none after "取消", the close button
    // or a tap outside.
    static QCoro::Task<std::optional<QString>> show(QString currentName, QQuickItem *opener = nullptr);
};

} // namespace movra::features::wordbook::photo_reading_library
