// The my area and feedback repositories through the real API client
// against the in-process stand-in: the profile kept per account, with its
// role, and the saves that change it; the menu; the feedback per token.

#include "features/my/data/repositories/feedback_repository.h"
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
    // Must stay above the repository: members are initialised in the order of their declaration,
    // and the repository is built from this client.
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
    // What reaches the server differs from what the repository writes: the unset avatarUrl is
    // missing rather than null, and a domainId has been added.
    EXPECT_EQ(lastBodyOf("user/update").dump(), R"({"nickName":"小明同学","domainId":"sd-1001"})");
    await(my.updateUser({.avatarUrl = QStringLiteral("https://img.example/new.png")}));
    EXPECT_EQ(lastBodyOf("user/update").dump(), R"({"avatarUrl":"https://img.example/new.png","domainId":"sd-1001"})");

    // Buy a frame, then wear it with the owned avatar.
    store::StoreRepository store(client);
    // The purchase has to come first, since the list of owned frames is then expected to hold just
    // this one, not yet in use.
    await(store.userPayGoods(4201));
    const auto frames = await(my.getUserDressList(6)).data;
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].useStatus, store::UseStatus::unused);
    await(my.upUserAvatar({platform::Json{{"kindId", 3}, {"goodsId", 4102}},
                           platform::Json{{"kindId", 6}, {"goodsId", *frames[0].goodsId}}}));
    // Wearing the frame is seen in the list of owned frames as well as in the profile below.
    EXPECT_EQ(await(my.getUserDressList(6)).data.at(0).useStatus, store::UseStatus::inUse);

    const auto changed = await(my.getUserDetail()).data;
    EXPECT_EQ(changed.nickName, QStringLiteral("小明同学"));
    // Wearing avatar 4102 leaves the address saved earlier in place; of the two picks, the frame
    // is the one that shows in the profile.
    EXPECT_EQ(changed.avatarUrl, QStringLiteral("https://img.example/new.png"));
    EXPECT_EQ(changed.avatarFrame, frames[0].goodsMainImage);

    // Taking the frame off clears it; an item not owned is refused.
    await(my.upUserAvatar({platform::Json{{"kindId", 6}, {"goodsId", nullptr}}}));
    EXPECT_FALSE(await(my.getUserDetail()).data.avatarFrame);
    // 4101 is refused where 4102 was accepted above, so the server checks ownership for each item.
    EXPECT_THROW(await(my.upUserAvatar({platform::Json{{"kindId", 3}, {"goodsId", 4101}}})), core::ResponseError);

    // Another account keeps its own profile.
    MyRepository other(clientWithToken(QStringLiteral("token-other")));
    EXPECT_EQ(await(other.getUserDetail()).data.nickName, QStringLiteral("林小明"));
}

TEST_F(MyStandInTest, TheMenuHoldsEveryKindOfEntry)
{
    const auto menu = await(my.userMenu()).data;
    std::vector<qint64> types;
    // An entry without a type would show up as -1 in the comparison instead of shifting the
    // others.
    for (const UserCenterMenuBean &entry : menu)
        types.push_back(entry.menuType.value_or(-1));
    // The order counts too: type 4 appears twice, and the entry at index 3 is then checked by its
    // name.
    EXPECT_EQ(types, (std::vector<qint64>{4, 5, 7, 4, 2, 6, 3, 99}));
    EXPECT_EQ(menu[3].menuName, QStringLiteral("意见反馈"));
    // Only the start is compared, leaving out the port and what follows it.
    EXPECT_TRUE(menu[0].menuUrl->startsWith(QStringLiteral("http://127.0.0.1:"))) << menu[0].menuUrl->toStdString();
    EXPECT_TRUE(menu[4].noWxKfQrcode->endsWith(QStringLiteral("static/image/kf_qr.png")));
}

TEST_F(MyStandInTest, FeedbackEntriesAndThreadsPerToken)
{
    FeedbackRepository feedback(client);
    const auto start = await(feedback.loadFeedbackList()).data;
    ASSERT_EQ(start.size(), 3u);
    EXPECT_EQ(start[0].status, 0);
    EXPECT_EQ(start[2].status, 2);
    EXPECT_EQ(start[1].attachments().size(), 2u);
    // The id is taken from the list instead of being written out, so the thread is the one of the
    // entry with status 2.
    const auto done = await(feedback.loadFeedbackDetail(*start[2].userFeedbackId)).data;
    ASSERT_EQ(done.recordList.size(), 3u);
    EXPECT_EQ(done.recordList[0].roleId, 2);

    const QString files = FeedbackAttachment::encodeList(
        {{FeedbackAttachmentKind::image, QStringLiteral("https://oss.example/a.png")}});
    await(feedback.addFeedback(QStringLiteral("闪退了"), files, 5, std::nullopt));
    const auto after = await(feedback.loadFeedbackList()).data;
    ASSERT_EQ(after.size(), 4u);
    // A new entry goes to the front, so index 0 is the one just added and the three earlier ones
    // move down.
    EXPECT_EQ(after[0].content, QStringLiteral("闪退了"));
    EXPECT_EQ(after[0].feedbackType, 5);
    EXPECT_EQ(after[0].attachments().at(0).path, QStringLiteral("https://oss.example/a.png"));
    await(feedback.addFeedbackRecord(QStringLiteral("补充一下"), *after[0].userFeedbackId));
    const auto thread = await(feedback.loadFeedbackDetail(*after[0].userFeedbackId)).data;
    ASSERT_EQ(thread.recordList.size(), 1u);
    // The follow-up is the thread's single record, with role 1, while the finished thread above
    // opens with role 2. The entry's first text is kept in userFeedback and is not repeated as a
    // record.
    EXPECT_EQ(thread.recordList[0].roleId, 1);
    EXPECT_EQ(thread.userFeedback->content, QStringLiteral("闪退了"));
    EXPECT_THROW(await(feedback.loadFeedbackDetail(999)), core::ResponseError);

    // Another token has its own list.
    FeedbackRepository other(clientWithToken(QStringLiteral("token-other")));
    // Still three entries: the one added above belongs to the first token.
    EXPECT_EQ(await(other.loadFeedbackList()).data.size(), 3u);
}

} // namespace
} // namespace movra::features::my
