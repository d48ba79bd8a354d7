#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class QQuickItem;

namespace movra::core {

// The insets of the window an item is shown in, attached to the item:
// `import Movra.Core.Layout` and read WindowInsets.keyboardInset,
// WindowInsets.keyboardVisible, WindowInsets.statusBarHeight and
// WindowInsets.bottomSafeHeight. The keyboard values follow the on-screen
// keyboard, the item's window and that window's height.
class QmlWindowInsetsAttached : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(qreal keyboardInset READ keyboardInset NOTIFY keyboardChanged)
    Q_PROPERTY(bool keyboardVisible READ keyboardVisible NOTIFY keyboardChanged)
    Q_PROPERTY(qreal statusBarHeight READ statusBarHeight CONSTANT)
    Q_PROPERTY(qreal bottomSafeHeight READ bottomSafeHeight CONSTANT)

public:
    explicit QmlWindowInsetsAttached(QObject *attachee);

    qreal keyboardInset() const { return keyboardInset_; }
    bool keyboardVisible() const { return keyboardInset_ > 0; }
    qreal statusBarHeight() const;
    qreal bottomSafeHeight() const;

signals:
    void keyboardChanged();

private:
    void followWindow();
    void refresh();

    QPointer<QQuickItem> item_;
    QMetaObject::Connection windowHeight_;
    qreal keyboardInset_ = 0;
};

class QmlWindowInsets : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(WindowInsets)
    QML_UNCREATABLE("WindowInsets is an attached property")
    QML_ATTACHED(movra::core::QmlWindowInsetsAttached)

public:
    static QmlWindowInsetsAttached *qmlAttachedProperties(QObject *object);
};

} // namespace movra::core
