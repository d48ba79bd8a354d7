#pragma once

// What the book contents page asks of the pupil outside its own view: a
// cover picture, the name of a new unit and the confirmation of a removal.
// Tests replace the provider.

#include "platform/state/provider.h"

#include <qcoro/qcorotask.h>

#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class QQuickItem;

namespace movra::features::wordbook::book_contents {

struct BookContentsPageHooks
{
    // A picture's local path, none when the pupil gave none.
    std::function<QCoro::Task<std::optional<QString>>(QPointer<QObject> page)> pickCover;
    // The trimmed unit name, none when the dialog was closed.
    std::function<QCoro::Task<std::optional<QString>>(QQuickItem *opener)> askUnitName;
    // "移除": true for "确定", false for "取消", none for a tap outside.
    std::function<QCoro::Task<std::optional<bool>>()> confirmRemoval;
};

// The picture picker, the unit name dialog and the removal dialog.
BookContentsPageHooks defaultBookContentsPageHooks();

inline const platform::Provider<BookContentsPageHooks> bookContentsPageHooksProvider{
    [](platform::Ref &) { return defaultBookContentsPageHooks(); }, {.name = "bookContentsPageHooksProvider"}};

// The removal question of a unit card.
class RemoveTextbookUnitDialog
{
public:
    RemoveTextbookUnitDialog() = delete;
    static QCoro::Task<std::optional<bool>> show();
};

} // namespace movra::features::wordbook::book_contents
