/*
 * Checks the text HttpLogInterceptor builds for a request or a response, without sending anything.
 * One test plants known secrets in headers and JSON bodies and looks for them in the text, beside
 * harmless values that must survive. The other drives the options that shorten or hide a response
 * body, and the form used when there is no parsed JSON.
 */
#include "core/network/http_log_interceptor.h"

#include <gtest/gtest.h>

namespace movra::core {
namespace {

using platform::HttpRequest;
using platform::HttpResponse;
using platform::Json;

TEST(HttpLogInterceptorTest, HidesCredentialsPhoneNumbersAndCodes)
{
    HttpLogInterceptor logger({});
    HttpRequest request;
    request.method = "POST";
    request.baseUrl = QUrl(QStringLiteral("http://127.0.0.1:1/api/"));
    request.path = QStringLiteral("user/phoneLogin");
    request.headers.set("token", "tok-secret-1");
    request.headers.set("sign", "ABCDEF0123456789ABCDEF0123456789");
    request.headers.set("Authorization", "Bearer bearer-secret");
    request.headers.set("x-api-key", "key-secret");
    request.headers.set("version", "8.0.5");
    request.body = Json{{"phone", "13812345678"}, {"smsCode", "123456"}, {"bookId", 12}};
    const QString text = logger.describeRequest(request);
    // "123456" is the SMS code and also a run of digits inside the phone number and the sign
    // value, so masking that leaves that run visible in any of the three fails here.
    for (const char *secret : {"tok-secret-1", "ABCDEF0123456789", "bearer-secret", "key-secret", "13812345678",
                               "123456"}) {
        EXPECT_FALSE(text.contains(QString::fromUtf8(secret))) << secret << "\n" << text.toStdString();
    }
    EXPECT_TRUE(text.contains(QStringLiteral("user/phoneLogin")));
    EXPECT_TRUE(text.contains(QStringLiteral("8.0.5")));
    EXPECT_TRUE(text.contains(QStringLiteral("\"bookId\": 12")));

    HttpResponse response;
    response.statusCode = 200;
    // The secrets sit one level down, under data, so masking only the top-level keys would not
    // pass.
    response.data = Json{{"code", 200}, {"data", {{"token", "tok-secret-2"}, {"mobile", "13987654321"}}}};
    const QString answer = logger.describeResponse(response);
    EXPECT_FALSE(answer.contains(QStringLiteral("tok-secret-2")));
    EXPECT_FALSE(answer.contains(QStringLiteral("13987654321")));
    EXPECT_TRUE(answer.contains(QStringLiteral("\"code\": 200")));
}

TEST(HttpLogInterceptorTest, BodyLimits)
{
    HttpResponse response;
    response.statusCode = 200;
    Json list = Json::array();
    for (int i = 0; i < 100; ++i)
        list.push_back(i);
    response.data = Json{{"data", list}};
    const QString limited = HttpLogInterceptor({.maxJsonLines = 10}).describeResponse(response);
    EXPECT_TRUE(limited.contains(QStringLiteral("more lines")));
    // 99 is the last of the hundred elements, far beyond a limit of ten lines.
    EXPECT_FALSE(limited.contains(QStringLiteral("99")));

    const QString hidden = HttpLogInterceptor({.logResponseBody = false}).describeResponse(response);
    EXPECT_FALSE(hidden.contains(QStringLiteral("\"data\"")));

    response.data.reset();
    // The length is given because the first byte is NUL; read as a C string the body would be
    // empty.
    response.body = QByteArray("\x00\x01\x02", 3);
    EXPECT_TRUE(HttpLogInterceptor({}).describeResponse(response).contains(QStringLiteral("<3 bytes>")));
}

} // namespace
} // namespace movra::core
