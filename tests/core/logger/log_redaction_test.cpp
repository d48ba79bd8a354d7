/*
 * Fixes which parts of a log text are masked, as pairs of input and exact output. The rows cover
 * secrets under many key spellings and notations, and also texts that must come through unchanged,
 * so a wider pattern shows up as a failure just as a missed secret does.
 */
#include "core/logger/log_redaction.h"

#include <gtest/gtest.h>

namespace movra::core {
namespace {

TEST(LogRedactionTest, SecretsAreHiddenWhereverTheyAppear)
{
    // Quotes, spacing and neighbouring fields stay as they were; just the value is replaced. A
    // phone number keeps its first three and last four digits, 13812345678 becoming 138****5678,
    // but a mobile value without that shape, 12345, is hidden whole.
    const struct
    {
        const char *in;
        const char *out;
    } cases[] = {
        // tokens and signs in JSON, headers and queries
        {R"({"token":"abc.DEF-123","domainId":"77"})", R"({"token":"***","domainId":"77"})"},
        {R"({"auth_token" : "s3cr3t"})", R"({"auth_token" : "***"})"},
        {"token: abc123\nsign: 0A1B2C", "token: ***\nsign: ***"},
        {"GET user/info?accessToken=xyz&page=2", "GET user/info?accessToken=***&page=2"},
        {R"('signature': 'ff00')", R"('signature': '***')"},
        {"Authorization: Bearer eyJhbGciOi.x.y", "Authorization: ***"},
        {"sent with bearer eyJhbGciOi.x.y", "sent with bearer ***"},
        // passwords and secrets
        {R"({"password":"hunter2","newPassword":"hunter3"})", R"({"password":"***","newPassword":"***"})"},
        {"login?pwd=hunter2&passwd=x1", "login?pwd=***&passwd=***"},
        {"X-NLS-Token: nls-1\nclientSecret=cs-2", "X-NLS-Token: ***\nclientSecret=***"},
        {R"({"secret": "umeng-1"})", R"({"secret": "***"})"},
        // phone numbers, keyed or free-standing
        {R"({"code":"123456","phone":"13812345678"})", R"({"code":"***","phone":"138****5678"})"},
        {"user/getVerificationCode?phone=19900001111", "user/getVerificationCode?phone=199****1111"},
        {"登录手机号：13812345678，失败", "登录手机号：138****5678，失败"},
        {R"({"mobile":"12345"})", R"({"mobile":"***"})"},
        // SMS codes
        {R"({"smsCode":"0042"})", R"({"smsCode":"***"})"},
        {"verifyCode=998877", "verifyCode=***"},
        // what stays: envelope codes, long ids, timestamps, look-alike keys
        {R"({"code":200,"msg":"ok"})", R"({"code":200,"msg":"ok"})"},
        {"[AuthSession] 服务端拒绝会话：code=444，接口=/user/info", "[AuthSession] 服务端拒绝会话：code=444，接口=/user/info"},
        {"timeStamp: 1700000000000", "timeStamp: 1700000000000"},
        {"phoneType: 3, tokenExpire=10", "phoneType: 3, tokenExpire=10"},
        {"id 213812345678 is not a phone", "id 213812345678 is not a phone"},
        {R"({"token":""})", R"({"token":""})"},
    };
    // A key's name does not settle it: "code" is masked as the quoted "123456" but kept as 200 or
    // 444. The digits 13812345678 inside 213812345678 are left alone because another digit
    // precedes them.
    for (const auto &c : cases)
        EXPECT_EQ(redactLogText(QString::fromUtf8(c.in)).toStdString(), c.out);
}

} // namespace
} // namespace movra::core
