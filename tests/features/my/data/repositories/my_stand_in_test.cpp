// The my area repository through the real API client against the
// in-process stand-in: the profile kept per account, with its role, and
// the saves that change it.

#include "features/my/data/repositories/my_repository.h"

#include "features/store/data/repositories/store_repository.h"

#include "tests/features/store/data/store_stand_in_env.h"
#include "tests/support/await_task.h"

namespace movra::features::my {
namespace {

using test::await;

class MyStandInTest : public store::test_support::StoreStandInEnv
{
protected:
    std::shared_ptr<platform::HttpClient> client = clientWithToken(QStringLiteral("token-my"));
    MyRepository my{client};
};

TEST_F(MyStandInTest, TheProfileChangesWithTheSavesOfItsAccountOnly)
{
    const auto start = await(my.getUserDetail()).data;
    EXPECT_EQ(start.nickName, QStringLiteral("林小明"));
    EXPECT_EQ(start.userRole, 1);
    EXPECT_FALSE(start.avatarFrame);

    await(my.updateUser({.nickName = QStringLiteral("小明同学")}));
    EXPECT_EQ(lastBodyOf("user/update").dump(), R"({"nickName":"小明同学","domainId":"sd-1001"})");
    await(my.updateUser({.avatarUrl = QStringLiteral("https://img.example/new.png")}));
    EXPECT_EQ(lastBodyOf("user/update").dump(), R"({"avatarUrl":"https://img.example/new.png","domainId":"sd-1001"})");

    // Buy a frame, then wear it with the owned avatar.
    store::StoreRepository store(client);
    await(store.userPayGoods(4201));
    const auto frames = await(my.getUserDressList(6)).data;
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].useStatus, store::UseStatus::unused);
    await(my.upUserAvatar({platform::Json{{"kindId", 3}, {"goodsId", 4102}},
                           platform::Json{{"kindId", 6}, {"goodsId", *frames[0].goodsId}}}));
    EXPECT_EQ(await(my.getUserDressList(6)).data.at(0).useStatus, store::UseStatus::inUse);

    const auto changed = await(my.getUserDetail()).data;
    EXPECT_EQ(changed.nickName, QStringLiteral("小明同学"));
    EXPECT_EQ(changed.avatarUrl, QStringLiteral("https://img.example/new.png"));
    EXPECT_EQ(changed.avatarFrame, frames[0].goodsMainImage);

    // Taking the frame off clears it; an item not owned is refused.
    await(my.upUserAvatar({platform::Json{{"kindId", 6}, {"goodsId", nullptr}}}));
    EXPECT_FALSE(await(my.getUserDetail()).data.avatarFrame);
    EXPECT_THROW(await(my.upUserAvatar({platform::Json{{"kindId", 3}, {"goodsId", 4101}}})), core::ResponseError);

    // Another account keeps its own profile.
    MyRepository other(clientWithToken(QStringLiteral("token-other")));
    EXPECT_EQ(await(other.getUserDetail()).data.nickName, QStringLiteral("林小明"));
}

} // namespace
} // namespace movra::features::my
