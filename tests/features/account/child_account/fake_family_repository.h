/*
 * Its requests share one order: record the call, wait at the gate if one is set, throw the error
 * if one is set, otherwise answer with code 200. Recording comes first, so a request that is held
 * or fails still counts. Error and answer are read after the wait, so a test may change them while
 * the call is held. Gates are plain pointers owned by the test and have to outlive the calls
 * waiting on them.
 */
#pragma once

// An account repository without a server: the family list, the switch and
// the deletion answer what a test sets, optionally after a gate opens, and
// every call is recorded.

#include "features/account/data/account_repository.h"

#include "core/network/response_error.h"

#include <qcoro/qcorosignal.h>

#include <QObject>
#include <QStringList>

#include <exception>
#include <functional>
#include <optional>

namespace movra::test {

// Holds calls back until opened.
class Gate : public QObject
{
    Q_OBJECT

public:
    bool isOpen() const { return open_; }
    void open()
    {
        // Set before the signal, so code resumed by it already finds the gate open. There is no
        // way to close a gate again; a test takes a new one.
        open_ = true;
        emit opened();
    }
    QCoro::Task<void> wait()
    {
        // Without this check a wait begun after open() would hang, as the signal has already been
        // sent.
        if (!open_)
            co_await qCoro(this, &Gate::opened);
    }

signals:
    void opened();

private:
    bool open_ = false;
};

// Builds the error of a server answer with code 500. The message is what the user gets to see:
// "切换失败" turns up as a toast in the modal tests.
inline core::ResponseError serverRefused(const char *message)
{
    return core::ResponseError(core::ResponseBase{.code = 500, .msg = QString::fromUtf8(message)});
}

class FakeFamilyRepository : public features::account::AccountRepository
{
public:
    using AllUserBean = features::account::AllUserBean;
    using LoginResultBean = features::account::LoginResultBean;

    struct Call
    {
        QString path;
        QString domainId;
        QString token;
        QString loginDevice;
        QString selectReason;
    };

    // The base gets no client, since the overrides below answer from the fields of this class.
    FakeFamilyRepository() : AccountRepository(nullptr) {}

    QCoro::Task<core::DataResponse<AllUserBean>> getAllUserInfoList(QString domainId, QString token) override
    {
        calls.append({.path = "childUser/getAllUserInfoList", .domainId = domainId, .token = token});
        if (listGate)
            co_await listGate->wait();
        // The pointer is not cleared by throwing, so later list calls fail too until the test
        // resets it.
        if (listError)
            std::rethrow_exception(listError);
        co_return core::DataResponse<AllUserBean>{{.code = 200}, family};
    }

    QCoro::Task<core::DataResponse<LoginResultBean>> changeChildUser(QString domainId, QString loginDevice,
                                                                     QString token) override
    {
        calls.append({.path = "childUser/changeChildUser", .domainId = domainId, .token = token,
                      .loginDevice = loginDevice});
        if (switchGate)
            co_await switchGate->wait();
        if (switchError)
            std::rethrow_exception(switchError);
        co_return core::DataResponse<LoginResultBean>{{.code = 200}, switchAnswer};
    }

    QCoro::Task<core::ResponseBase> deleteUser(features::account::DeleteUserParams params) override
    {
        calls.append({.path = "user/deleteUser", .selectReason = params.selectReason});
        if (deleteGate)
            co_await deleteGate->wait();
        if (deleteError)
            std::rethrow_exception(deleteError);
        co_return core::ResponseBase{.code = 200};
    }

    int count(const QString &path) const
    {
        int n = 0;
        // The comparison adds 1 for a matching path and 0 otherwise, so held and failed calls are
        // included.
        for (const Call &call : calls)
            n += call.path == path;
        return n;
    }

    AllUserBean family;
    std::exception_ptr listError;
    Gate *listGate = nullptr;
    LoginResultBean switchAnswer;
    std::exception_ptr switchError;
    Gate *switchGate = nullptr;
    std::exception_ptr deleteError;
    Gate *deleteGate = nullptr;
    QList<Call> calls;
};

} // namespace movra::test
