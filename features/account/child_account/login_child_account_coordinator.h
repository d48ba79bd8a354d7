#pragma once

#include "features/account/child_account/check_account_modal.h"

#include <qcoro/qcorotask.h>

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace movra::platform {
class Container;
}

namespace movra::features::account {

// Lets the pupil choose the account of the family that a phone login enters.
// One per login page, which disposes it with itself. Runs one choice at a
// time. UI thread only.
class LoginChildAccountCoordinator
{
public:
    // How the choice is shown; CheckAccountModal::show unless replaced.
    using ModalPresenter = std::function<QCoro::Task<void>(
        QObject *context, CheckAccountModal::Selected onSelected, CheckAccountModal::SwitchAction switchTo,
        QString topText, std::vector<UserAccountBean> userList)>;

    explicit LoginChildAccountCoordinator(platform::Container &container);
    ~LoginChildAccountCoordinator();
    LoginChildAccountCoordinator(const LoginChildAccountCoordinator &) = delete;
    LoginChildAccountCoordinator &operator=(const LoginChildAccountCoordinator &) = delete;

    // Loads the family of `domainId` with the phone login's token (kept in
    // memory only) and shows the choice. True only when an account was
    // entered and `viewContext` is still alive; false at once when disposed,
    // when a choice is running, or when the context is gone. A failure to
    // load is toasted unless the request layer has told it already.
    QCoro::Task<bool> selectAccount(QObject *viewContext, QString domainId, QString loginToken);

    // Every later call answers false; a running choice ends with false.
    void dispose();

    void setModalPresenter(ModalPresenter presenter);

private:
    struct State;
    std::shared_ptr<State> state_;
};

} // namespace movra::features::account
