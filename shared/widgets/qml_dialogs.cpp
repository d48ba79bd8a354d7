/*
 * Lets QML open dialogs and receive their result through a callback. open and confirm turn the
 * option map into typed options, start the dialog and pass its task to answer, which waits and
 * then calls back. Both return to QML without waiting for the dialog to close. A layer is handed
 * on to AppDialogs by attachLayer and detachLayer.
 */
#include "shared/widgets/qml_dialogs.h"

#include "shared/widgets/app_dialogs.h"
#include "shared/widgets/confirm_popup_dialog.h"

#include <qcoro/qcorotask.h>

#include <QColor>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>

namespace movra::shared {

namespace {

// Missing keys give a dismissible, poppable dialog with barrier opacity 0.4. The opener stays null
// when it is absent or not a QQuickItem.
DialogOptions dialogOptionsOf(const QVariantMap &options)
{
    DialogOptions result;
    result.barrierDismissible = options.value(QStringLiteral("barrierDismissible"), true).toBool();
    result.canPop = options.value(QStringLiteral("canPop"), true).toBool();
    result.barrierOpacity = options.value(QStringLiteral("barrierOpacity"), 0.4).toDouble();
    result.opener = qobject_cast<QQuickItem *>(options.value(QStringLiteral("opener")).value<QObject *>());
    return result;
}

ConfirmOptions confirmOptionsOf(const QVariantMap &options)
{
    ConfirmOptions result;
    // These helpers write only when the key is present, so ConfirmOptions keeps its own defaults
    // otherwise. A present value that does not convert still overwrites: a width of "abc" becomes
    // 0.
    const auto text = [&](const char *key, QString &out) {
        if (options.contains(QLatin1String(key)))
            out = options.value(QLatin1String(key)).toString();
    };
    const auto number = [&](const char *key, std::optional<double> &out) {
        if (options.contains(QLatin1String(key)))
            out = options.value(QLatin1String(key)).toDouble();
    };
    const auto colour = [&](const char *key, std::optional<QColor> &out) {
        if (options.contains(QLatin1String(key)))
            out = options.value(QLatin1String(key)).value<QColor>();
    };
    text("cancelLabel", result.cancelLabel);
    text("confirmLabel", result.confirmLabel);
    result.barrierDismissible = options.value(QStringLiteral("barrierDismissible"), true).toBool();
    result.canPop = options.value(QStringLiteral("canPop"), true).toBool();
    result.showCancel = options.value(QStringLiteral("showCancel"), true).toBool();
    number("width", result.width);
    number("messageFontSize", result.messageFontSize);
    colour("cancelColor", result.cancelColor);
    colour("confirmColor", result.confirmColor);
    colour("titleColor", result.titleColor);
    return result;
}

// Waits for the dialog and hands its value to the callback, unless the
// engine has gone.
template <class T>
QCoro::Task<void> answer(QCoro::Task<std::optional<T>> dialog, QPointer<QQmlEngine> engine, QJSValue callback)
{
    // Stays empty when the dialog throws, so after the warning the callback runs as if the dialog
    // had closed without a value.
    std::optional<T> value;
    try {
        value = co_await std::move(dialog);
    } catch (const std::exception &error) {
        qWarning("Dialogs: %s", error.what());
    }
    // The callback belongs to the engine and must not be called once that is destroyed. A caller
    // that passed no function simply gets no answer.
    if (!engine || !callback.isCallable())
        co_return;
    // A confirm dialog answered with false calls back with false, while one closed without an
    // answer passes no argument, which the script sees as undefined.
    if (value)
        callback.call({engine->toScriptValue(*value)});
    else
        callback.call();
}

} // namespace

QmlDialogs::QmlDialogs(QObject *parent) : QObject(parent) {}

void QmlDialogs::attachLayer(QQuickItem *layer)
{
    AppDialogs::attachLayer(layer);
}

void QmlDialogs::detachLayer(QQuickItem *layer)
{
    AppDialogs::detachLayer(layer);
}

void QmlDialogs::open(const QUrl &source, const QVariantMap &properties, const QVariantMap &options,
                      const QJSValue &callback)
{
    // The returned task can be dropped: a QCoro task starts at once and runs on without its
    // handle. The parameters of answer are values, so its coroutine owns the callback while
    // waiting.
    answer(AppDialogs::show(source, properties, dialogOptionsOf(options)), qmlEngine(this), callback);
}

void QmlDialogs::confirm(const QString &message, const QVariantMap &options, const QJSValue &callback)
{
    // The title travels in the option map but is an argument of its own to the dialog; without the
    // key it is empty.
    answer(ConfirmPopupDialog::show(options.value(QStringLiteral("title")).toString(), message,
                                    confirmOptionsOf(options)),
           qmlEngine(this), callback);
}

} // namespace movra::shared

#include "moc_qml_dialogs.cpp"
