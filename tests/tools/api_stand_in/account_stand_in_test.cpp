#include "tests/tools/api_stand_in/stand_in_fixture.h"

#include "core/auth/auth_notifier.h"
#include "core/network/response_error.h"
#include "features/account/data/account_repository.h"

namespace movra::test {
namespace {

using core::ResponseError;
using features::account::AccountRepository;
using features::account::AllUserBean;
using platform::Json;

constexpr const char *kFamilyPhone = "13800000001";
constexpr const char *kSinglePhone = "13800000002";

// The envelope code of a failing request; fails the test when it succeeded.
template<typename T>
qint64 failureCode(QCoro::Task<T> task, QString *msg = nullptr)
{
    // Only ResponseError is turned into a code; an exception of another type passes through to the
    // calling test.
    try {
        await(std::move(task));
        ADD_FAILURE() << "the request succeeded";
    } catch (const ResponseError &error) {
        if (msg)
            *msg = error.msg();
        return error.code();
    }
    // Reached only after the failure has been recorded; 0 differs from the codes the callers
    // compare with, such as 400, 401 and 444.
    return 0;
}

class AccountStandInTest : public StandInTest
{
protected:
    // Builds the repository on first use. The result of api() is dropped: it is called for its
    // effect before `client` is handed over. A later change of `client` does not rebuild the
    // repository.
    AccountRepository &repository()
    {
        if (!repository_) {
            api();
            repository_ = std::make_unique<AccountRepository>(client);
        }
        return *repository_;
    }
    static QStringList names(const AllUserBean &family)
    {
        QStringList list;
        for (const auto &account : family.userList.value_or(std::vector<features::account::UserAccountBean>{}))
            list.append(account.nickName.value_or(QString()));
        return list;
    }
    // The domain id of the first account whose defaultCheck is 1; empty when the list is missing
    // or no account is marked.
    static QString checked(const AllUserBean &family)
    {
        for (const auto &account : family.userList.value_or(std::vector<features::account::UserAccountBean>{}))
            if (account.defaultCheck == 1)
                return account.domainId.value_or(QString());
        return {};
    }

    std::unique_ptr<AccountRepository> repository_;
};

TEST_F(AccountStandInTest, CodeLoginFamilySwitchAndDeletion)
{
    // The code has to be requested first: a login without that step is refused, as the table of
    // failing logins below checks.
    await(repository().getVerificationCode(kFamilyPhone));
    const auto login = await(repository().phoneLogin({.code = "123456", .phone = kFamilyPhone})).data;
    ASSERT_TRUE(login.token);
    EXPECT_EQ(login.domainId, QStringLiteral("sd-1001"));
    EXPECT_EQ(login.nickName, QStringLiteral("林小明"));
    EXPECT_EQ(login.userPhone, QString::fromLatin1(kFamilyPhone));
    EXPECT_EQ(login.haveChild, 1);
    EXPECT_EQ(login.registerStatus, 0);
    ASSERT_TRUE(login.studyData);
    EXPECT_EQ(login.studyData->studyDayTotal, 36);

    // Nothing is stored yet: the family list goes with the login's token.
    EXPECT_EQ(failureCode(repository().getAllUserInfoList({})), 401);
    const AllUserBean family = await(repository().getAllUserInfoList({}, *login.token)).data;
    EXPECT_EQ(names(family), (QStringList{"林小明", "林小红", "林小刚"}));
    EXPECT_EQ(checked(family), QStringLiteral("sd-1001"));
    EXPECT_EQ(family.userList->at(0).defaultChild, 0);
    EXPECT_EQ(family.userList->at(1).defaultChild, 1);
    ASSERT_TRUE(family.userList->at(0).deviceList);
    EXPECT_FALSE(family.userList->at(0).deviceList->empty());
    EXPECT_EQ(family.canAdd, 1);
    EXPECT_EQ(family.childUser, 0);
    EXPECT_FALSE(family.topText.value_or(QString()).isEmpty());

    // The switch issues a token of its own for the child and leaves the main login's token valid,
    // which is used again after the deletion.
    const auto child = await(repository().changeChildUser("sd-1002", "Windows", *login.token)).data;
    EXPECT_EQ(child.domainId, QStringLiteral("sd-1002"));
    EXPECT_EQ(child.nickName, QStringLiteral("林小红"));
    ASSERT_TRUE(child.token);
    EXPECT_NE(child.token, login.token);

    // The child's login, stored: account-scoped calls carry its token and id.
    this->login("sd-1002", *child.token);
    const AllUserBean childView = await(repository().getAllUserInfoList({})).data;
    EXPECT_EQ(checked(childView), QStringLiteral("sd-1002"));
    // The answer depends on whose token asks: for the main account childUser and canAdd were 0 and
    // 1, for the child they are 1 and 0.
    EXPECT_EQ(childView.childUser, 1);
    EXPECT_EQ(childView.canAdd, 0);

    // Deletes the account of the stored login, here sd-1002, since no account is named in the
    // call.
    await(repository().deleteUser({.selectReason = "不再使用"}));
    // The deleted account's token is refused everywhere: the login expires.
    EXPECT_EQ(failureCode(repository().getAllUserInfoList({})), 444);
    EXPECT_FALSE(container.read(core::authProvider).isLoggedIn);
    EXPECT_EQ(locations, QStringList{"/wordbook"});

    // The rest of the family stays, without the deleted account.
    const AllUserBean after = await(repository().getAllUserInfoList({}, *login.token)).data;
    EXPECT_EQ(names(after), (QStringList{"林小明", "林小刚"}));
    // The main token is still good, so this 401 is about the target that no longer exists; the
    // deleted account's own token got 444 above.
    EXPECT_EQ(failureCode(repository().changeChildUser("sd-1002", "Windows", *login.token)), 401);
}

TEST_F(AccountStandInTest, CodesAndLoginsThatFail)
{
    const struct
    {
        const char *name;
        const char *sendTo; // nullptr: no code asked for
        const char *phone;
        const char *code;
        const char *msg;
    } cases[] = {
        {"wrong code", kSinglePhone, kSinglePhone, "654321", "验证码错误"},
        {"never sent", nullptr, kSinglePhone, "123456", "请先获取验证码"},
        {"sent to another number", kFamilyPhone, kSinglePhone, "123456", "请先获取验证码"},
        {"unknown number", nullptr, "13912345678", "123456", "请先获取验证码"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a server without earlier codes: "wrong code" has one sent to
        // kSinglePhone, which would otherwise still be there for "never sent" on the same number.
        server->resetAccounts();
        if (c.sendTo)
            await(repository().getVerificationCode(c.sendTo));
        QString msg;
        // The envelope code only has to differ from 0 here; the message is what tells the reasons
        // apart.
        EXPECT_NE(failureCode(repository().phoneLogin({.code = c.code, .phone = c.phone}), &msg), 0);
        EXPECT_EQ(msg, QString::fromUtf8(c.msg));
    }

    // In turn: empty, ten digits instead of eleven, a first digit other than 1, and eleven
    // characters ending in a letter.
    for (const char *phone : {"", "1380000000", "23800000001", "1380000000a"}) {
        SCOPED_TRACE(phone);
        QString msg;
        EXPECT_EQ(failureCode(repository().getVerificationCode(phone), &msg), 400);
        EXPECT_EQ(msg, QStringLiteral("手机号码不正确"));
    }
    // A well-formed number that is no test account gets no code.
    EXPECT_EQ(failureCode(repository().getVerificationCode("13912345678")), 400);

    // The single account has no family to choose from.
    await(repository().getVerificationCode(kSinglePhone));
    const auto single = await(repository().phoneLogin({.code = "123456", .phone = kSinglePhone})).data;
    EXPECT_EQ(single.haveChild, 0);
    EXPECT_EQ(names(await(repository().getAllUserInfoList({}, *single.token)).data), QStringList{"陈小雨"});
    // Another family's member is not this token's to see or enter.
    EXPECT_EQ(failureCode(repository().getAllUserInfoList("sd-1001", *single.token)), 401);
    EXPECT_EQ(failureCode(repository().changeChildUser("sd-1002", "Windows", *single.token)), 401);
    // No login was stored in this test, so the deletion goes out without a token and gets 401.
    EXPECT_EQ(failureCode(repository().deleteUser({})), 401);
}

TEST_F(AccountStandInTest, DeletingTheMainAccountTakesTheFamilyAndResetBringsItBack)
{
    await(repository().getVerificationCode(kFamilyPhone));
    const auto main = await(repository().phoneLogin({.code = "123456", .phone = kFamilyPhone})).data;
    const auto child = await(repository().changeChildUser("sd-1003", "Windows", *main.token)).data;
    // deleteUser() is given no token here, so the account to delete must be the stored login. The
    // child's token was fetched before, while the family still existed.
    login("sd-1001", *main.token);
    await(repository().deleteUser({.selectReason = "其他"}));

    // The child was not deleted by itself, yet its token now gets 444. That answer to a token
    // passed by hand leaves the stored login in place: the next call still gets 444, not the 401
    // of a call without a token.
    EXPECT_EQ(failureCode(repository().getAllUserInfoList({}, *child.token)), 444);
    EXPECT_EQ(failureCode(repository().getAllUserInfoList({})), 444); // the stored login expires
    EXPECT_FALSE(container.read(core::authProvider).isLoggedIn);
    // The number of a deleted account is treated like one that never was a test account.
    EXPECT_EQ(failureCode(repository().getVerificationCode(kFamilyPhone)), 400);

    // Over the control endpoint, as a running stand-in is reset.
    platform::HttpClient control;
    // The path is appended without a separator because baseUrl() ends with a slash.
    const QString accounts = QString::fromStdString(server->baseUrl() + "__stand_in/accounts");
    await(control.send({.method = "DELETE", .path = accounts}));
    await(repository().getVerificationCode(kFamilyPhone));
    const auto again = await(repository().phoneLogin({.code = "123456", .phone = kFamilyPhone})).data;
    // All three members are back, including sd-1003, whose token was refused above.
    EXPECT_EQ(names(await(repository().getAllUserInfoList({}, *again.token)).data).size(), 3);
    // Tokens from before the reset belong to nobody now.
    EXPECT_EQ(failureCode(repository().getAllUserInfoList({}, *child.token)), 401);
}

} // namespace
} // namespace movra::test
