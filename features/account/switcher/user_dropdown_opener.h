#pragma once

#include "platform/state/subscription.h"

#include "core/user/user_info.h"

#include <qcoro/qcorotask.h>

#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

class QQuickItem;

namespace movra::platform {
class Container;
}

namespace movra::features::account {

// What the profile picture of the wordbook home does on a tap: while logged
// in with a stored domain id it loads the family and opens UserDropdown
// below the picture; otherwise it shows the login prompt. It also gives the
// picture the current profile. The container is the engine's
// (EngineContainer) unless one is set.
class UserDropdownOpener : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString avatarUrl READ avatarUrl NOTIFY profileChanged)
    Q_PROPERTY(QString nickName READ nickName NOTIFY profileChanged)
    Q_PROPERTY(bool busy READ isBusy NOTIFY busyChanged)

public:
    // Shown while logged out; `context` is the view that asked. LoginModal
    // unless replaced (tests).
    using LoginPrompt = std::function<void(QObject *context)>;

    explicit UserDropdownOpener(QObject *parent = nullptr);
    ~UserDropdownOpener() override;

    void setContainer(platform::Container *container);
    static void setLoginPrompt(LoginPrompt prompt);

    QString avatarUrl() const;
    QString nickName() const;
    // Loading the family or showing the dropdown: further taps do nothing.
    bool isBusy() const { return busy_; }

    Q_INVOKABLE void open(QQuickItem *anchor);
    QCoro::Task<void> openNow(QQuickItem *anchor);

    void classBegin() override {}
    void componentComplete() override;

signals:
    void profileChanged();
    void busyChanged();

private:
    platform::Container *container() const;
    void watchProfile();
    void setBusy(bool busy);

    platform::Container *container_ = nullptr;
    platform::Subscription<std::optional<core::UserInfo>> profile_;
    bool busy_ = false;
};

} // namespace movra::features::account
