/*
 * Gives the account tests their fixture and the builders for accounts and switch answers.
 * Controllers read from the fixture's container send their requests to the fake repository, while
 * login and profile go through SessionStores. A test that needs an earlier session calls loginAs
 * first. The order of the members matters: stores and repository are built before the container
 * that works with them and destroyed after it.
 */
#pragma once

// A signed-out or signed-in session with real stores and login state and a
// fake account repository in its container.

#include "tests/core/user/user_test_env.h"
#include "tests/features/account/child_account/fake_family_repository.h"

#include "core/auth/auth_notifier.h"
#include "core/auth/auth_session.h"
#include "core/storage/app_storage.h"
#include "core/toast/app_toast.h"
#include "core/user/user_notifier.h"
#include "core/user/user_storage.h"
#include "platform/state/provider.h"

#include <gtest/gtest.h>

namespace movra::test {

// A null argument leaves the field unset while "" sets an empty string, so tests can tell a
// missing id from an empty one.
inline features::account::UserAccountBean account(const char *domainId, const char *nickName)
{
    features::account::UserAccountBean bean;
    if (domainId)
        bean.domainId = QString::fromUtf8(domainId);
    if (nickName)
        bean.nickName = QString::fromUtf8(nickName);
    return bean;
}

// A switch answer of the chosen account.
inline features::account::LoginResultBean switchAnswer(const char *token, const char *domainId)
{
    features::account::LoginResultBean answer;
    if (token)
        answer.token = QString::fromUtf8(token);
    if (domainId)
        answer.domainId = QString::fromUtf8(domainId);
    // The profile part is the same whatever ids are passed, so tests can compare against fixed
    // values.
    answer.nickName = QStringLiteral("小明");
    answer.avatarUrl = QStringLiteral("https://img.test/xm.png");
    answer.avatarFrame = QStringLiteral("https://img.test/frame.png");
    answer.userPhone = QStringLiteral("13800000001");
    answer.studyData = features::account::StudyDataBean{.studyDayTotal = 12};
    return answer;
}

class FamilyTest : public ::testing::Test
{
protected:
    FamilyTest()
    {
        // Pending toasts are static and outlive a fixture, so they are cleared at both ends to
        // keep one test's messages out of the next.
        core::AppToast::resetForTests();
    }
    ~FamilyTest() override { core::AppToast::resetForTests(); }

    void loginAs(const QString &domainId, const QString &token, const QString &nickName)
    {
        await(core::AuthSession::login(container, core::UserInfo{.nickName = nickName}, domainId, token));
    }

    QStringList toasts() const
    {
        QStringList messages;
        for (const auto &request : core::AppToast::pending())
            messages.append(request.message);
        return messages;
    }

    SessionStores stores;
    // Shared with the container's override below, so answers, errors and gates set on it later
    // still reach the controllers.
    std::shared_ptr<FakeFamilyRepository> repository = std::make_shared<FakeFamilyRepository>();
    platform::Container container{
        {.overrides = {features::account::accountRepositoryProvider.overrideWithValue(repository)}}};
};

} // namespace movra::test
