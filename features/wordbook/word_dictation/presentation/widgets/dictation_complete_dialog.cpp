/*
 * Shows the end-of-dictation dialog and turns the way it closed into one of the caller's
 * callbacks. Photo check runs while the dialog is still open, through a link object handed to the
 * view; replay and close run only after the awaited dialog has returned.
 */
#include "features/wordbook/word_dictation/presentation/widgets/dictation_complete_dialog.h"

#include "shared/widgets/app_dialogs.h"

#include <QPointer>
#include <QQuickItem>

#include <memory>

namespace movra::features::wordbook::word_dictation {

QUrl DictationCompleteDialog::viewUrl()
{
    return QUrl(QStringLiteral(
        "qrc:/qt/qml/Movra/Features/Wordbook/WordDictation/presentation/widgets/qml/DictationCompleteDialog.qml"));
}

QCoro::Task<void> DictationCompleteDialog::show(QQuickItem *opener, DictationCompleteDialogActions actions)
{
    auto link = std::make_unique<DictationCompleteDialogLink>();
    // The photo check may keep the remove callback past the dialog's life; once the link is gone
    // the weak pointer is null and the call does nothing.
    QPointer<DictationCompleteDialogLink> weak(link.get());
    QObject::connect(link.get(), &DictationCompleteDialogLink::photoCheckTapped, link.get(), [weak, &actions] {
        if (actions.photoCheck)
            actions.photoCheck([weak] {
                if (weak)
                    weak->remove();
            });
    });
    const QVariantMap properties{{QStringLiteral("link"), QVariant::fromValue<QObject *>(link.get())}};
    const shared::DialogOptions options{.barrierDismissible = false, .opener = opener};
    const std::optional<QVariant> chosen = co_await shared::AppDialogs::show(viewUrl(), properties, options);
    // Destroying the link also drops its connection, whose lambda refers to the actions in this
    // coroutine's frame.
    link.reset();
    // Without a result the action is empty text, which falls through to the close branch.
    const QString action = chosen ? chosen->toString() : QString();
    // A removal from outside (a photo check that went through) runs nothing
    // more; the back key counts as the close button.
    if (action == QLatin1String("replay")) {
        if (actions.replay)
            actions.replay();
    } else if (action != QLatin1String("removed") && actions.close) {
        actions.close();
    }
}

} // namespace movra::features::wordbook::word_dictation

#include "moc_dictation_complete_dialog.cpp"
