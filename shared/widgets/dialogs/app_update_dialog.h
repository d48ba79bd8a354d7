#pragma once

#include "core/update/app_update_bean.h"

#include <QObject>
#include <QString>
#include <QUrl>
#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QQuickItem;

namespace movra::platform {
class Container;
}

namespace movra::shared {

// The update offer and its progress. Opened by the root's update host; the
// desktop never gets an offer.
class AppUpdateDialog
{
public:
    AppUpdateDialog() = delete;

    static QUrl viewUrl();
    // Follows appUpdateControllerProvider of `scope`. Completes when the
    // dialog closes; a tap outside does not close it.
    static QCoro::Task<void> show(platform::Container &scope, core::AppUpdateBean offer);
};

// The dialog view's state and actions (AppUpdateDialog.qml), over the
// update state and the installation it starts.
class AppUpdateDialogModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool running READ running NOTIFY changed)
    Q_PROPERTY(bool forced READ forced CONSTANT)
    Q_PROPERTY(QString message READ message NOTIFY changed)
    Q_PROPERTY(QString confirmLabel READ confirmLabel NOTIFY changed)

public:
    struct Source
    {
        // The update state now; none before the first one.
        std::function<std::optional<core::AppUpdateState>()> state;
        // Installs; true when it finished.
        std::function<QCoro::Task<bool>()> updateNow;
    };

    AppUpdateDialogModel(core::AppUpdateBean offer, Source source, QObject *parent = nullptr);

    bool running() const;
    bool forced() const { return offer_.appSwitch == 1; }
    QString message() const;
    QString confirmLabel() const;
    // The source's state changed.
    void stateChanged() { emit changed(); }

    Q_INVOKABLE void confirm(QObject *dialog, QQuickItem *view);
    Q_INVOKABLE void cancel(QObject *dialog, QQuickItem *view);
    // The back action: closes only when not forced and not running.
    Q_INVOKABLE void back(QObject *dialog, QQuickItem *view);

    QCoro::Task<void> runUpdate(QObject *dialog, QQuickItem *view);

signals:
    void changed();

private:
    core::AppUpdateBean offer_;
    Source source_;
};

} // namespace movra::shared
