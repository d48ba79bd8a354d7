#pragma once

#include "features/account/child_account/check_account_state.h"

#include "platform/state/provider.h"

#include <qcoro/qcorotask.h>

#include <QString>

#include <tuple>

namespace movra::features::account {

// Which family list a controller holds: the domain id it was asked for, and
// the token of a phone login that is not stored yet (empty: the stored
// login). The token stays in memory only; it is never logged.
struct CheckAccountKey
{
    QString domainId;
    QString loginToken;

    bool operator==(const CheckAccountKey &) const = default;
    bool operator<(const CheckAccountKey &other) const
    {
        return std::tie(domainId, loginToken) < std::tie(other.domainId, other.loginToken);
    }
};

// The accounts of a family, and entering one of them. Disposed when nobody
// listens, so every user holds a subscription while it works with it.
class CheckAccountController : public platform::AsyncNotifier<CheckAccountState>
{
public:
    explicit CheckAccountController(CheckAccountKey key);

    QCoro::Task<CheckAccountState> build() override;

    // Enters `account`: asks the server to switch, then stores the profile
    // and logs in with the answer's token. True on success; never throws.
    // A second call while one runs is refused (false). When the login fails
    // after the profile was stored, the previous profile and credentials are
    // put back.
    QCoro::Task<bool> switchTo(UserAccountBean account);

    // A switch is under way.
    bool isSwitching() const { return switching_; }

private:
    CheckAccountKey key_;
    bool switching_ = false;
};

inline const platform::AsyncNotifierProviderFamily<CheckAccountController, CheckAccountKey>
    checkAccountControllerProvider{{.autoDispose = true, .name = "checkAccountControllerProvider"}};

} // namespace movra::features::account
