#pragma once

// The dialog shown when a dictation is over: "已完成听写" with the actions
// "重新播报" and "拍照检查" and a round close button under the card. A tap
// outside does nothing. Close and replay close the dialog first; the photo
// check keeps it open and gets a callback that removes it.

#include <qcoro/qcorotask.h>

#include <QObject>
#include <QUrl>

#include <functional>

class QQuickItem;

namespace movra::features::wordbook::word_dictation {

struct DictationCompleteDialogActions
{
    // Also for the back key, which closes the dialog too.
    std::function<void()> close;
    std::function<void(std::function<void()> removeDialog)> photoCheck;
    std::function<void()> replay;
};

// What the dialog's view calls for the photo check, and what removes the
// dialog from outside (the view closes itself on `removeRequested`).
class DictationCompleteDialogLink : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    Q_INVOKABLE void photoCheck() { emit photoCheckTapped(); }
    void remove() { emit removeRequested(); }

signals:
    void photoCheckTapped();
    void removeRequested();
};

class DictationCompleteDialog
{
public:
    DictationCompleteDialog() = delete;

    static QUrl viewUrl();
    // Completes when the dialog has closed and its action has run.
    static QCoro::Task<void> show(QQuickItem *opener, DictationCompleteDialogActions actions);
};

} // namespace movra::features::wordbook::word_dictation
