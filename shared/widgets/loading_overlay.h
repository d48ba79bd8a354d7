#pragma once

// The global loading overlay: a status text with a spinner over every page,
// behind a mask. Start-up sets a black, modal mask; the root view draws it
// (app/qml/LoadingOverlayLayer.qml) in the theme's white. UI thread only.

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QString>

namespace movra::shared {

class LoadingOverlay : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool visible READ isVisible NOTIFY changed)
    Q_PROPERTY(QString status READ status NOTIFY changed)
    Q_PROPERTY(QColor maskColor READ maskColor NOTIFY changed)
    Q_PROPERTY(bool modal READ isModal NOTIFY changed)

public:
    static LoadingOverlay &instance();

    // A black mask that takes every press while shown.
    void useBlackModalMask();

    void show(const QString &status = {});
    void dismiss();

    bool isVisible() const { return visible_; }
    QString status() const { return status_; }
    QColor maskColor() const { return maskColor_; }
    bool isModal() const { return modal_; }

signals:
    void changed();

private:
    LoadingOverlay() = default;

    bool visible_ = false;
    QString status_;
    QColor maskColor_ = Qt::transparent;
    bool modal_ = false;
};

} // namespace movra::shared
