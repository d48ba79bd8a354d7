#pragma once

#include "core/network/api_credentials.h"
#include "core/network/login_expiry_hooks.h"
#include "platform/async/shared_future.h"

#include <qcoro/qcorotask.h>

#include <QString>

#include <memory>

namespace movra::core {

// Ends a login that the server rejected (envelope code 444): clears the
// credentials, runs the application's sign-out sequence, toasts the message
// (unless it is empty) and shows the wordbook home.
//
// One run at a time: a 444 that arrives while a run is in progress waits
// for that run and does not start another (no second toast). A 444 for a
// request that was signed with a token other than the current one (an older
// login, or one already ended) leaves the current login alone. UI thread
// only.
class LoginExpiryCoordinator
{
public:
    static constexpr const char *kDefaultMessage = "登录已失效";

    LoginExpiryCoordinator(std::shared_ptr<ApiCredentials> credentials, LoginExpiryHooks hooks);

    // signedToken: the token the rejected request was signed with; path:
    // the path of its URL, for the log. Errors of the steps propagate.
    QCoro::Task<void> handle(QString message, QString signedToken, QString path);

    bool isRunning() const { return flight_.isRunning(); }

private:
    QCoro::Task<void> run(QString message);

    std::shared_ptr<ApiCredentials> credentials_;
    LoginExpiryHooks hooks_;
    platform::SingleFlight<void> flight_;
};

} // namespace movra::core
