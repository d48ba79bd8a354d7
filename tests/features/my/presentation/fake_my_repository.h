#pragma once

// A my area repository for the tab's tests: a call log, queued user
// details (each one held on the fake clock for a while, or failing), a
// menu that can be held or fail, and the profile's calls: the updates and
// dress saves they were sent, owned items per kind, each able to fail.

#include "features/my/data/repositories/my_repository.h"

#include "platform/async/async.h"

#include <algorithm>
#include <deque>
#include <map>
#include <string>
#include <vector>

namespace movra::features::my::my_test {

class FakeMyRepository final : public MyRepository
{
public:
    struct Detail
    {
        LoginResultBean bean;
        platform::Millis hold{0};
        std::exception_ptr failure;
    };

    FakeMyRepository() : MyRepository(nullptr) {}

    std::vector<std::string> calls;
    // Served in turn; the last one stays once the others are used.
    std::deque<Detail> details{Detail{}};
    std::vector<UserCenterMenuBean> menu{UserCenterMenuBean{}};
    platform::Millis menuHold{0};
    std::exception_ptr menuFailure;

    int count(const std::string &name) const { return int(std::count(calls.begin(), calls.end(), name)); }

    QCoro::Task<Data<LoginResultBean>> getUserDetail() override
    {
        calls.push_back("getUserDetail");
        const Detail detail = details.front();
        if (details.size() > 1)
            details.pop_front();
        if (detail.hold.count() > 0)
            co_await platform::sleep(detail.hold);
        if (detail.failure)
            std::rethrow_exception(detail.failure);
        Data<LoginResultBean> reply;
        reply.code = 200;
        reply.data = detail.bean;
        co_return reply;
    }
    QCoro::Task<List<UserCenterMenuBean>> userMenu() override
    {
        calls.push_back("userMenu");
        const auto failure = menuFailure;
        const auto entries = menu;
        if (menuHold.count() > 0)
            co_await platform::sleep(menuHold);
        if (failure)
            std::rethrow_exception(failure);
        List<UserCenterMenuBean> reply;
        reply.code = 200;
        reply.data = entries;
        co_return reply;
    }

    std::vector<UserUpdate> updates;
    std::exception_ptr updateFailure;
    std::vector<std::vector<platform::Json>> dressSaves;
    std::exception_ptr dressSaveFailure;
    std::map<qint64, std::vector<DressItemBean>> owned;
    std::exception_ptr ownedFailure;
    std::vector<qint64> ownedKinds;

    QCoro::Task<core::ResponseBase> updateUser(UserUpdate update) override
    {
        calls.push_back("updateUser");
        updates.push_back(update);
        if (updateFailure)
            std::rethrow_exception(updateFailure);
        co_return core::ResponseBase{.code = 200};
    }
    QCoro::Task<core::ResponseBase> upUserAvatar(std::vector<platform::Json> entries) override
    {
        calls.push_back("upUserAvatar");
        dressSaves.push_back(entries);
        if (dressSaveFailure)
            std::rethrow_exception(dressSaveFailure);
        co_return core::ResponseBase{.code = 200};
    }
    QCoro::Task<List<DressItemBean>> getUserDressList(qint64 kindId) override
    {
        calls.push_back("getUserDressList");
        ownedKinds.push_back(kindId);
        if (ownedFailure)
            std::rethrow_exception(ownedFailure);
        List<DressItemBean> reply;
        reply.code = 200;
        reply.data = owned[kindId];
        co_return reply;
    }
};

inline LoginResultBean detailNamed(const char *nickName)
{
    LoginResultBean bean;
    bean.nickName = QString::fromUtf8(nickName);
    return bean;
}

} // namespace movra::features::my::my_test
