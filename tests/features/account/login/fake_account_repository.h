/*
 * Stands in for the account data layer without a network. The two login calls and the code request
 * pass through answer(), which follows a CallScript, before they build a code-200 response; both
 * logins share one script and one loginResult. One Gate serves the held calls, so a single release
 * lets them all go on.
 */
#pragma once

// An account repository whose answers a test scripts: each call records its
// arguments, may wait until the test releases it, and answers with the
// scripted result or throws the scripted error.

#include "features/account/data/account_repository.h"

#include <qcoro/qcorosignal.h>

#include <QObject>

#include <exception>
#include <optional>

namespace movra::features::account::test {

// A signal is not remembered: open() wakes the calls already waiting, and a call held later needs
// another release.
class Gate : public QObject
{
    Q_OBJECT
public:
    void open() { emit opened(); }
signals:
    void opened();
};

// The defaults answer at once with success. An error stays set until the test clears it, so
// repeated calls keep failing.
struct CallScript
{
    bool hold = false;
    std::exception_ptr error;
    int calls = 0;
};

class FakeAccountRepository : public AccountRepository
{
public:
    FakeAccountRepository() : AccountRepository(nullptr) {}

    QCoro::Task<core::ResponseBase> getVerificationCode(QString phone) override
    {
        codePhones.append(phone);
        co_await answer(code);
        co_return core::ResponseBase{.code = 200, .msg = QStringLiteral("ok")};
    }
    QCoro::Task<core::DataResponse<LoginResultBean>> phoneLogin(LoginParams params) override
    {
        loginParams.push_back(params);
        co_await answer(login);
        co_return core::DataResponse<LoginResultBean>{{.code = 200}, loginResult};
    }
    QCoro::Task<core::DataResponse<LoginResultBean>> oneClickLogin(OneClickLoginParams params) override
    {
        oneClickParams.push_back(params);
        co_await answer(login);
        co_return core::DataResponse<LoginResultBean>{{.code = 200}, loginResult};
    }
    QCoro::Task<core::ResponseBase> registerAdsUser(QString oaId) override
    {
        adsIds.append(oaId);
        co_return core::ResponseBase{.code = 200};
    }

    // Releases every held call.
    void release() { gate.open(); }

    CallScript code;
    CallScript login;
    LoginResultBean loginResult;
    QStringList codePhones;
    std::vector<LoginParams> loginParams;
    std::vector<OneClickLoginParams> oneClickParams;
    QStringList adsIds;
    Gate gate;

private:
    QCoro::Task<void> answer(CallScript &script)
    {
        // Counted before the wait, so a held call already shows in calls.
        ++script.calls;
        // Copied before the coroutine suspends; changing the script during the wait affects later
        // calls, not this one.
        const bool hold = script.hold;
        const std::exception_ptr error = script.error;
        if (hold)
            co_await qCoro(&gate, &Gate::opened);
        if (error)
            std::rethrow_exception(error);
    }
};

} // namespace movra::features::account::test
