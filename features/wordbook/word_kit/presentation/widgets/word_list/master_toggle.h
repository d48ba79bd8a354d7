#pragma once

// The guarded master toggle: marking a word as mastered asks first (unless
// a ticked confirmation is less than 15 days old); removing the mark, and
// marking inside the window, run the action at once.

#include <qcoro/qcorotask.h>

#include <QObject>
#include <QPointer>
#include <QUrl>

#include <functional>
#include <optional>

namespace movra::features::wordbook {

class MasterConfirmStore;

using WordListAction = std::function<QCoro::Task<void>()>;

// True while `context` exists and, for an item, is still in a window.
bool wordListContextMounted(const QPointer<QObject> &context);

class ConfirmMasterDialog
{
public:
    ConfirmMasterDialog() = delete;

    // ConfirmMasterContent.qml: the message and the tick row.
    static QUrl contentUrl();
    // True: confirmed with the box ticked; false: confirmed without; none:
    // cancelled or dismissed.
    static QCoro::Task<std::optional<bool>> show();
};

using MasterConfirmAsk = std::function<QCoro::Task<std::optional<bool>>()>;

// Cancelled or dismissed, or the context gone meanwhile: the action does not
// run. A ticked confirmation stores the time first; a failed write is logged
// and the action still runs. Errors of the action reach the caller.
QCoro::Task<void> handleMasterToggle(QPointer<QObject> context, bool marking, WordListAction action,
                                     const MasterConfirmStore &store,
                                     MasterConfirmAsk ask = &ConfirmMasterDialog::show);

} // namespace movra::features::wordbook
