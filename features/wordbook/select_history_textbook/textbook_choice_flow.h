#pragma once

// What a textbook page (the history, the recognition result) does around
// its controller's work: the toasts and the way home after a choice, and
// the answer to the list's load more.

#include <qcoro/qcorotask.h>

#include <QJSValue>
#include <QObject>
#include <QPointer>

#include <functional>

namespace movra::platform {
class Container;
}

namespace movra::features::wordbook::select_history_textbook {

// Goes to the wordbook home tab.
using GoHome = std::function<QCoro::Task<void>()>;

// Awaits a choice: made (true), the toast "选择成功" and the way home
// (goHome, else go "/wordbook" on the router of `scope`); failed, the toast
// "选择失败，请稍后重试"; refused (false), nothing. Nothing once `page` is gone.
QCoro::Task<void> finishTextbookChoice(QPointer<QObject> page, QCoro::Task<bool> choice, GoHome goHome,
                                       platform::Container &scope);

// Awaits a load more and calls `done` (a QML function) with whether it
// succeeded, unless `page` is gone.
QCoro::Task<void> answerLoadMore(QPointer<QObject> page, QCoro::Task<bool> loading, QJSValue done);

// Runs `load` and answers false when it throws.
QCoro::Task<bool> loadedWithoutThrowing(QCoro::Task<void> load);

} // namespace movra::features::wordbook::select_history_textbook
