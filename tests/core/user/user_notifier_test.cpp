/*
 * Checks that the user profile published by userProvider and the one kept in preferences agree
 * after each change. Every test changes the profile through the notifier or writes preferences
 * directly, then compares the value in the running container with the one a simulated restart
 * reads back. The two may differ on purpose: the phone is not stored, and an empty profile reads
 * back as none. The final test covers the JSON form on its own.
 */
#include "core/user/user_notifier.h"

#include "core/user/user_storage.h"
#include "tests/core/user/user_test_env.h"

#include <gtest/gtest.h>

namespace movra::core {
namespace {

using platform::Container;
using test::await;

class UserNotifierTest : public ::testing::Test
{
protected:
    // The profile a fresh start of the application would show.
    std::optional<UserInfo> afterRestart()
    {
        stores.restart();
        // A second container has no cached provider value, so the read has to build the profile
        // from the reopened stores.
        Container fresh;
        return fresh.read(userProvider);
    }

    test::SessionStores stores;
    // Declared after the stores, so it is destroyed before they reset the global storage.
    std::unique_ptr<Container> container = std::make_unique<Container>();
};

TEST_F(UserNotifierTest, StartsFromTheStoredProfile)
{
    EXPECT_EQ(container->read(userProvider), std::nullopt);

    AppStorage::setString("avatarFrameUrl", "frame");
    // Zero is a stored value, not an absent one: it must come back as 0 and is enough to count as
    // part of a profile.
    AppStorage::setInt("studyDayTotal", 0);
    UserInfo expected;
    expected.avatarFrame = "frame";
    expected.studyDayTotal = 0;
    EXPECT_EQ(afterRestart(), expected);

    // The role alone is a profile too.
    AppStorage::remove("avatarFrameUrl");
    // Both keys must go, or the next restart would find a profile through them and prove nothing
    // about the role.
    AppStorage::remove("studyDayTotal");
    AppStorage::setInt("userRole", 2);
    EXPECT_EQ(afterRestart(), std::optional(UserInfo{.userRole = 2}));
}

TEST_F(UserNotifierTest, SetUserStoresTheProfileAndPublishesItWhole)
{
    UserInfo user;
    user.nickName = "Lily";
    user.avatarUrl = "https://a/1.png";
    user.phone = "13800000000";
    user.studyDayTotal = 7;
    user.userRole = 2;
    std::vector<std::optional<UserInfo>> seen;
    auto subscription = container->listen(userProvider, [&](const std::optional<UserInfo> &next) {
        seen.push_back(next);
    });

    await(container->read(userProvider.notifier()).setUser(user));

    // One notification for five changed fields: listeners must never see a half-updated profile.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen.back(), user);
    // The phone lives in memory only.
    UserInfo stored = user;
    stored.phone.reset();
    EXPECT_EQ(afterRestart(), stored);
}

TEST_F(UserNotifierTest, AProfileWithEveryFieldNoneRemovesEveryKey)
{
    // Fills some keys first, so the empty profile that follows has something to remove.
    await(container->read(userProvider.notifier())
              .setUser(UserInfo{.nickName = "Lily", .studyDayTotal = 3, .userRole = 1}));

    await(container->read(userProvider.notifier()).setUser(UserInfo{}));

    // In memory an all-empty profile is still a profile, but with no key left a restart cannot
    // tell it from none and gives nullopt.
    EXPECT_EQ(container->read(userProvider), std::optional(UserInfo{}));
    EXPECT_EQ(afterRestart(), std::nullopt);
}

TEST_F(UserNotifierTest, ClearUserRemovesTheStoredProfile)
{
    await(container->read(userProvider.notifier()).setUser(UserInfo{.nickName = "Lily"}));

    await(container->read(userProvider.notifier()).clearUser());

    EXPECT_EQ(container->read(userProvider), std::nullopt);
    EXPECT_EQ(afterRestart(), std::nullopt);
}

TEST_F(UserNotifierTest, AvatarUpdatesReplaceOneFieldOfAnExistingProfile)
{
    const UserInfo user{.nickName = "Lily", .avatarUrl = "old", .avatarFrame = "old-frame"};
    await(container->read(userProvider.notifier()).setUser(user));

    await(container->read(userProvider.notifier()).updateAvatarUrl("new"));
    await(container->read(userProvider.notifier()).updateAvatarFrame("new-frame"));

    // Starting from the original makes the comparison also catch a lost nickname or any other
    // field the two updates should leave alone.
    UserInfo expected = user;
    expected.avatarUrl = "new";
    expected.avatarFrame = "new-frame";
    EXPECT_EQ(container->read(userProvider), expected);
    EXPECT_EQ(afterRestart(), expected);
}

TEST_F(UserNotifierTest, AvatarUpdateWithoutProfileStoresButKeepsNone)
{
    await(container->read(userProvider.notifier()).updateAvatarUrl("https://a/1.png"));

    // With nobody loaded, the update does not invent a profile in memory, yet the address is
    // stored, so the next start builds a profile from that one field.
    EXPECT_EQ(container->read(userProvider), std::nullopt);
    EXPECT_EQ(afterRestart(), std::optional(UserInfo{.avatarUrl = "https://a/1.png"}));
}

TEST(UserInfoJson, UsesTheFieldNamesAndWritesAbsentAsNull)
{
    const UserInfo user{.nickName = "Lily", .studyDayTotal = 3};
    const auto json = user.toJson();
    EXPECT_EQ(json.at("nickName"), "Lily");
    EXPECT_EQ(json.at("studyDayTotal"), 3);
    // The key is present with a null value; at() would throw if absent fields were simply left
    // out.
    EXPECT_TRUE(json.at("unitId").is_null());
    // The round trip shows that the nulls are read back as absent fields, not as empty strings or
    // zeros.
    EXPECT_EQ(UserInfo::fromJson(json), user);
}

} // namespace
} // namespace movra::core
