#pragma once

#include <QJSValue>
#include <QObject>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <QQuickItem>

namespace movra::shared {

// The QML side of AppDialogs, the singleton `Dialogs`:
//
//   Dialogs.open(Qt.resolvedUrl("PickerSheet.qml"), { items: list },
//                { barrierDismissible: false }, function(value) { ... })
//   Dialogs.confirm("确认要退出登录吗？", { confirmLabel: "确认" },
//                   function(confirmed) { if (confirmed === true) ... })
//
// The callback gets the closing value, or undefined when the dialog was
// dismissed. open's options are those of DialogOptions ("opener": the item
// that opens it); confirm's are those
// of ConfirmOptions plus "title".
class QmlDialogs : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Dialogs)
    QML_SINGLETON

public:
    explicit QmlDialogs(QObject *parent = nullptr);

    Q_INVOKABLE void attachLayer(QQuickItem *layer);
    Q_INVOKABLE void detachLayer(QQuickItem *layer);

    Q_INVOKABLE void open(const QUrl &source, const QVariantMap &properties = {}, const QVariantMap &options = {},
                          const QJSValue &callback = QJSValue());
    Q_INVOKABLE void confirm(const QString &message, const QVariantMap &options = {},
                             const QJSValue &callback = QJSValue());
};

} // namespace movra::shared
