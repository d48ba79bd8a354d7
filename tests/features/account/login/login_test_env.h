#pragma once

// A login page's world for tests: the fake repository in a container with
// the real login state over temporary stores, and the fake clock.

#include "tests/core/user/user_test_env.h"
#include "tests/features/account/login/fake_account_repository.h"

#include "core/auth/auth_notifier.h"
#include "core/storage/app_storage.h"
#include "core/toast/app_toast.h"
#include "core/user/user_notifier.h"
#include "platform/async/clock.h"
#include "platform/state/provider.h"

#include <gtest/gtest.h>

namespace movra::features::account::test {

class LoginTestEnv : public ::testing::Test
{
protected:
    LoginTestEnv() { core::AppToast::resetForTests(); }
    ~LoginTestEnv() override { core::AppToast::resetForTests(); }

    QStringList toasts() const
    {
        QStringList messages;
        for (const auto &request : core::AppToast::pending())
            messages.append(request.message);
        return messages;
    }
    core::AuthState auth() { return container.read(core::authProvider); }
    std::optional<core::UserInfo> user() { return container.read(core::userProvider); }

    platform::FakeClock clock;
    platform::ScopedClock scopedClock{clock};
    movra::test::SessionStores stores;
    std::shared_ptr<FakeAccountRepository> repository = std::make_shared<FakeAccountRepository>();
    // The container goes before the clock and the stores.
    platform::Container container{
        {.overrides = {accountRepositoryProvider.overrideWithValue(repository)}}};
};

inline LoginResultBean mainAccount()
{
    return {.avatarUrl = QStringLiteral("https://img.example/a.png"), .domainId = QStringLiteral("d-main"),
            .haveChild = 0, .nickName = QStringLiteral("Lily"), .registerStatus = 0,
            .studyData = StudyDataBean{.studyDayTotal = 12}, .token = QStringLiteral("t-main"),
            .userPhone = QStringLiteral("13800000002"), .userRole = 2};
}

} // namespace movra::features::account::test
