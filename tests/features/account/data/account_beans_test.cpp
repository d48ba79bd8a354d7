/*
 * Checks how the account beans turn JSON into typed values and back. Reading is lenient about
 * extra keys, missing or null fields and fractional numbers, but strict about a value of the wrong
 * kind, which fails the whole read with the path of the offending field. Writing gives the keys in
 * alphabetical order, and the answer beans write absent fields as null, so the expected strings
 * compare the complete output.
 */
#include "features/account/data/account_beans.h"

#include "platform/json/json_type_error.h"

#include <gtest/gtest.h>

namespace movra::features::account {
namespace {

using platform::Json;

TEST(AccountBeansTest, LoginResultReadsEveryFieldAndWritesInTableOrder)
{
    // The input covers the lenient cases: whole numbers written as 1.0 and 2.0, the fraction 340.7
    // in an integer field, and a key the bean does not have.
    const Json json = Json::parse(R"({
        "token": "t-1", "domainId": "d-1", "nickName": "小明", "userPhone": "13800000001",
        "avatarUrl": "https://a/1.png", "avatarFrame": "https://a/f.png", "haveChild": 1,
        "parentalStatus": 3, "registerStatus": 1.0, "studyJson": 0, "userRole": 2.0, "videoStatus": 2,
        "studyData": {"studyDayTotal": 12, "studyWordsTotal": 340.7, "wordsTotal": 900},
        "unknown": [1, 2]})");
    const LoginResultBean bean = LoginResultBean::fromJson(json);
    EXPECT_EQ(bean.token, QStringLiteral("t-1"));
    EXPECT_EQ(bean.registerStatus, 1);
    ASSERT_TRUE(bean.studyData);
    EXPECT_EQ(bean.studyData->studyWordsTotal, 340);
    // The keys come out sorted whatever order they arrived in, 340.7 has become 340, and "unknown"
    // is gone.
    EXPECT_EQ(bean.toJson().dump(),
              R"({"avatarFrame":"https://a/f.png","avatarUrl":"https://a/1.png","domainId":"d-1","haveChild":1,)"
              R"("nickName":"小明","parentalStatus":3,"registerStatus":1,)"
              R"("studyData":{"studyDayTotal":12,"studyWordsTotal":340,"wordsTotal":900},)"
              R"("studyJson":0,"token":"t-1","userPhone":"13800000001","userRole":2,"videoStatus":2})");
    // The round trip starts from the already truncated bean, so nothing more is lost and the two
    // must be equal.
    EXPECT_EQ(LoginResultBean::fromJson(bean.toJson()), bean);
}

TEST(AccountBeansTest, MissingAndNullFieldsStayAbsentAndAreWrittenAsNull)
{
    // An explicit null and a key that is not there must end the same way: studyData is null here,
    // haveChild is missing.
    const LoginResultBean bean = LoginResultBean::fromJson(Json::parse(R"({"studyData": null, "token": "t"})"));
    EXPECT_FALSE(bean.studyData);
    EXPECT_FALSE(bean.haveChild);
    EXPECT_EQ(bean.toJson().dump(),
              R"({"avatarFrame":null,"avatarUrl":null,"domainId":null,"haveChild":null,"nickName":null,)"
              R"("parentalStatus":null,"registerStatus":null,"studyData":null,"studyJson":null,"token":"t",)"
              R"("userPhone":null,"userRole":null,"videoStatus":null})");
    // The field is kept as a number, not reduced to a yes/no flag, so 2 survives.
    EXPECT_EQ(LoginResultBean::fromJson(Json::parse(R"({"haveChild": 2})")).haveChild, 2);
}

TEST(AccountBeansTest, FamilyListReadsNestedAccountsAndDevices)
{
    const AllUserBean bean = AllUserBean::fromJson(Json::parse(R"({
        "canAdd": 1.9, "childUser": 0, "topText": "请选择账户",
        "userList": [
          {"domainId": "m", "nickName": "妈妈", "defaultChild": 0, "defaultCheck": 1,
           "deviceList": [{"device": "Windows", "time": "2024-05-01 10:00"}]},
          {"domainId": "c", "nickName": "小明", "defaultChild": 1, "deviceList": null}
        ]})"));
    // The fraction is cut off, not rounded: 1.9 becomes 1, where rounding would give 2.
    EXPECT_EQ(bean.canAdd, 1);
    ASSERT_TRUE(bean.userList);
    ASSERT_EQ(bean.userList->size(), 2u);
    const UserAccountBean &main = bean.userList->at(0);
    // A present 0 must stay distinct from an absent value.
    EXPECT_EQ(main.defaultChild, 0);
    ASSERT_TRUE(main.deviceList);
    EXPECT_EQ(main.deviceList->at(0).time, QStringLiteral("2024-05-01 10:00"));
    EXPECT_FALSE(bean.userList->at(1).deviceList);
    // avatarUrl and defaultCheck were missing and deviceList was null in the input; all three are
    // written as null.
    EXPECT_EQ(bean.userList->at(1).toJson().dump(),
              R"({"avatarUrl":null,"defaultCheck":null,"defaultChild":1,"deviceList":null,"domainId":"c",)"
              R"("nickName":"小明"})");
}

TEST(AccountBeansTest, WrongKindsFailTheWholeReadNamingThePath)
{
    const struct
    {
        const char *json;
        const char *path;
        // Chooses the bean that reads the text: AllUserBean when true, LoginResultBean when false.
        bool family;
    } cases[] = {
        {R"({"nickName": 12})", "nickName", false},
        {R"({"haveChild": "1"})", "haveChild", false},
        {R"({"studyData": [1]})", "studyData", false},
        {R"({"studyData": {"wordsTotal": true}})", "studyData.wordsTotal", false},
        {R"({"userList": {"domainId": "x"}})", "userList", true},
        {R"({"userList": [{"deviceList": ["Windows"]}]})", "userList[0].deviceList[0]", true},
    };
    // Paths join nested objects with a dot and give list positions from zero in brackets, so a bad
    // first device of the first user is userList[0].deviceList[0].
    for (const auto &c : cases) {
        SCOPED_TRACE(c.json);
        try {
            if (c.family)
                AllUserBean::fromJson(Json::parse(c.json));
            else
                LoginResultBean::fromJson(Json::parse(c.json));
            // Reached only when nothing was thrown. An exception of another type is not caught
            // below and fails the test as well.
            ADD_FAILURE() << "read succeeded";
        } catch (const platform::JsonTypeError &error) {
            EXPECT_EQ(error.path(), c.path);
        }
    }
}

TEST(AccountBeansTest, RequestRecordsWriteTheirKeysInOrder)
{
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments; the single-field records below do without them.
    EXPECT_EQ((LoginParams{.code = "123456", .phone = "13800000001"}).toJson().dump(),
              R"({"code":"123456","phone":"13800000001"})");
    EXPECT_EQ((OneClickLoginParams{.appKey = "k", .loginDevice = "Windows", .token = "t"}).toJson().dump(),
              R"({"appKey":"k","loginDevice":"Windows","token":"t"})");
    EXPECT_EQ(AddChildParams{.userName = "小红"}.toJson().dump(), R"({"userName":"小红"})");
    EXPECT_EQ(DeleteUserParams{.selectReason = "不再使用"}.toJson().dump(), R"({"selectReason":"不再使用"})");
}

} // namespace
} // namespace movra::features::account
