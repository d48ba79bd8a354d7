#pragma once

#include "features/account/deletion/account_deletion_state.h"

#include "platform/state/subscription.h"

#include <qcoro/qcorotask.h>

#include <QObject>
#include <QQmlParserStatus>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace movra::platform {
class Container;
class Router;
} // namespace movra::platform

namespace movra::features::account {

// What the page of "/account/logout" (AccountDeletionPage.qml) binds to and
// calls: the state of accountDeletionControllerProvider, which it keeps
// alive while it lives, the reason taps and "同意注销". The container is the
// engine's (EngineContainer) unless one is set.
class AccountDeletionPage : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_NAMED_ELEMENT(AccountDeletionPageModel)
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString selectReason READ selectReason NOTIFY stateChanged)
    Q_PROPERTY(bool isSubmitting READ isSubmitting NOTIFY stateChanged)
    Q_PROPERTY(QStringList reasons READ reasons CONSTANT)

public:
    static constexpr const char *kPath = "/account/logout";

    // Asks "确认注销"; true only for the confirm button.
    using Confirm = std::function<QCoro::Task<std::optional<bool>>()>;

    explicit AccountDeletionPage(QObject *parent = nullptr);
    ~AccountDeletionPage() override;

    // Opens the page (push).
    static QCoro::Task<void> push(platform::Router &router);

    void setContainer(platform::Container *container);
    void setConfirm(Confirm confirm);

    QString selectReason() const;
    bool isSubmitting() const;
    QStringList reasons() const { return AccountDeletionState::reasons(); }

    Q_INVOKABLE void changeReason(const QString &reason);
    // A tap on "同意注销".
    Q_INVOKABLE void handleSubmit();
    QCoro::Task<void> handleSubmitNow();

    void classBegin() override {}
    void componentComplete() override;

signals:
    void stateChanged();

private:
    platform::Container *container() const;
    void watch();

    platform::Container *container_ = nullptr;
    platform::Subscription<AccountDeletionState> state_;
    Confirm confirm_;
};

} // namespace movra::features::account
