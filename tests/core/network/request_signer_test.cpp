/*
 * Tests RequestSigner, which completes a request before it is sent: it settles the domain id,
 * cleans body or query, adds the headers and signs the result. The fixture fixes everything the
 * signature depends on, namely the clock, the credentials, the device data and the constant. Each
 * test signs a request, looks at what would be sent and compares the sign header with one computed
 * from hand-written sign data. The last test takes the server's side and rebuilds the signature
 * from the signed request alone.
 */
#include "core/network/request_signature.h"
#include "core/network/request_signer.h"
#include "platform/async/clock.h"
#include "tests/core/network/network_test_helpers.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>

namespace movra::core {
namespace {

using platform::HttpRequest;
using platform::Json;
using platform::MultipartForm;
using test::FakeCredentials;
using test::run;

// The fake clock stands at this value, which is why each expected timeStamp reads "1700000000000".
constexpr qint64 kNow = 1'700'000'000'000;
// Passed to both the signer and expectedSign, so these tests do not depend on the constant of the
// build.
constexpr const char *kConstant = "abc123def456ghi789";

class RequestSignerTest : public ::testing::Test
{
protected:
    platform::FakeClock clock{kNow};
    // Declared after clock, which it refers to: members are built in order and destroyed in
    // reverse, so the clock outlives it.
    platform::ScopedClock scopedClock{clock};
    // Shared with the signer, so a test can still change the token or domain id here before it
    // signs.
    std::shared_ptr<FakeCredentials> credentials = std::make_shared<FakeCredentials>();
    AppRequestDeviceInfo device{3, QStringLiteral("2.1.0"), QStringLiteral("dev-1"), std::nullopt};

    // Builds a new signer for each call. The device lambda reads the member only when signing asks
    // for it, so a test may set device.brand beforehand.
    RequestSigner signer()
    {
        return RequestSigner(
            // A copy: returning the member itself would move from it.
            credentials, [this]() -> QCoro::Task<AppRequestDeviceInfo> { co_return AppRequestDeviceInfo(device); },
            kConstant);
    }

    // Works on its own copy and returns it signed; the caller's request stays as it was.
    HttpRequest signRequest(HttpRequest request)
    {
        // The temporary signer lives until the end of this full expression, so it is still there
        // while run drives the task.
        run(signer().sign(request));
        return request;
    }

    // A null body leaves the request without any body, which is different from an empty map.
    static HttpRequest post(Json body = nullptr)
    {
        HttpRequest request;
        request.method = "POST";
        request.path = QStringLiteral("api/x");
        if (!body.is_null())
            request.body = std::move(body);
        return request;
    }

    // The signature expected for this sign data, over the canonical text.
    static QByteArray expectedSign(const Json &signData)
    {
        return RequestSignature::compute(signData, kConstant);
    }
};

TEST_F(RequestSignerTest, PostWithoutBodyGetsStoredDomainIdInItsBody)
{
    credentials->domainId = QStringLiteral("d-7");
    const HttpRequest request = signRequest(post());
    // The signer creates the body map for the id; the same id also goes into a header, but it
    // enters the sign data just once.
    EXPECT_EQ(*request.jsonBody(), (Json{{"domainId", "d-7"}}));
    EXPECT_EQ(request.headers.value("domainId"), "d-7");
    EXPECT_EQ(request.headers.value("sign"),
              expectedSign({{"domainId", "d-7"}, {"phoneType", 3}, {"version", "2.1.0"},
                            {"timeStamp", "1700000000000"}}));

    credentials->domainId.reset();
    const HttpRequest bare = signRequest(post());
    // Without a stored id the POST still gets a body, an empty map.
    EXPECT_EQ(*bare.jsonBody(), Json::object());
    EXPECT_FALSE(bare.headers.contains("domainId"));
}

TEST_F(RequestSignerTest, HeadersOfASignedRequest)
{
    credentials->tokenValue = QStringLiteral("tok");
    device.brand = QStringLiteral("vov");
    const HttpRequest request = signRequest(post(Json{{"a", 1}}));
    EXPECT_EQ(request.headers.value("timeStamp"), "1700000000000");
    EXPECT_EQ(request.headers.value("phoneType"), "3");
    EXPECT_EQ(request.headers.value("version"), "2.1.0");
    EXPECT_EQ(request.headers.value("deviceId"), "dev-1");
    EXPECT_EQ(request.headers.value("brand"), "vov");
    EXPECT_EQ(request.headers.value("token"), "tok");
    EXPECT_EQ(request.headers.value("Content-Type"), "application/json");
    // The signer notes in extra which token it used, so it can still be told after the stored one
    // has changed.
    EXPECT_EQ(request.extra.value(RequestSigner::kSignedTokenKey).toString(), "tok");
    // deviceId and brand travel as headers but are no part of the sign data.
    EXPECT_EQ(request.headers.value("sign"),
              expectedSign({{"a", 1}, {"phoneType", 3}, {"version", "2.1.0"}, {"timeStamp", "1700000000000"},
                            {"token", "tok"}}));
}

TEST_F(RequestSignerTest, TokenGivenWithTheRequestReplacesTheStoredOne)
{
    credentials->tokenValue = QStringLiteral("stored");
    HttpRequest given = post(Json{{"a", 1}});
    // Replaces the stored token in all three places: the header, the note in extra and the sign
    // entry.
    given.extra.insert(RequestSigner::kTokenOverrideKey, QStringLiteral("fresh"));
    const HttpRequest request = signRequest(given);
    EXPECT_EQ(request.headers.value("token"), "fresh");
    EXPECT_EQ(request.extra.value(RequestSigner::kSignedTokenKey).toString(), "fresh");
    EXPECT_EQ(request.headers.value("sign"),
              expectedSign({{"a", 1}, {"phoneType", 3}, {"version", "2.1.0"}, {"timeStamp", "1700000000000"},
                            {"token", "fresh"}}));
}

TEST_F(RequestSignerTest, EmptyTokenAddsNeitherHeaderNorSignEntry)
{
    // The fixture's defaults hold an empty token and no brand, and neither may produce an empty
    // header.
    const HttpRequest request = signRequest(post(Json{{"a", 1}}));
    EXPECT_FALSE(request.headers.contains("token"));
    EXPECT_FALSE(request.headers.contains("brand"));
    EXPECT_EQ(request.headers.value("sign"),
              expectedSign({{"a", 1}, {"phoneType", 3}, {"version", "2.1.0"}, {"timeStamp", "1700000000000"}}));
}

TEST_F(RequestSignerTest, GetDropsNullQueryValuesAndSignsTheInjectedDomainId)
{
    credentials->domainId = QStringLiteral("d-7");
    HttpRequest get;
    // No method is set, so the request's default applies. The null unitId must disappear from the
    // query and the sign data alike.
    get.query = {{QStringLiteral("bookId"), 5}, {QStringLiteral("unitId"), nullptr}, {QStringLiteral("r"), 2.0}};
    const HttpRequest request = signRequest(get);
    ASSERT_EQ(request.query.size(), 3u);
    // The number 5 has become the text "5". It is signed as 5 below, which gives the same
    // canonical text, bookId=5.
    EXPECT_EQ(request.query[0], std::pair(QStringLiteral("bookId"), Json("5")));
    // Reals go out in the text they are signed with.
    EXPECT_EQ(request.query[1], std::pair(QStringLiteral("r"), Json("2.0")));
    // The stored id is appended after the request's own entries.
    EXPECT_EQ(request.query[2], std::pair(QStringLiteral("domainId"), Json("d-7")));
    EXPECT_FALSE(request.hasBody());
    EXPECT_EQ(request.headers.value("sign"),
              expectedSign({{"bookId", 5}, {"r", 2.0}, {"domainId", "d-7"}, {"phoneType", 3}, {"version", "2.1.0"},
                            {"timeStamp", "1700000000000"}}));
}

TEST_F(RequestSignerTest, RequestsOwnDomainIdIsKeptUnlessEmpty)
{
    credentials->domainId = QStringLiteral("stored");
    EXPECT_EQ(signRequest(post(Json{{"domainId", "own"}})).jsonBody()->at("domainId"), "own");
    // Empty and null both count as missing, so the stored id takes their place.
    EXPECT_EQ(signRequest(post(Json{{"domainId", ""}})).jsonBody()->at("domainId"), "stored");
    EXPECT_EQ(signRequest(post(Json{{"domainId", nullptr}})).jsonBody()->at("domainId"), "stored");

    HttpRequest get;
    get.query = {{QStringLiteral("domainId"), ""}};
    const HttpRequest request = signRequest(get);
    // The empty entry is filled in; a second domainId must not be added beside it.
    ASSERT_EQ(request.query.size(), 1u);
    EXPECT_EQ(request.query[0].second, "stored");
}

TEST_F(RequestSignerTest, BodyKeysOfHeaderNamesAreReplacedOnlyInTheSignData)
{
    const Json body = {{"timeStamp", 1}, {"phoneType", 9}, {"version", "0"}, {"gone", nullptr}};
    const HttpRequest request = signRequest(post(body));
    // The body sent keeps its own values and loses only the null entry. In the sign data the
    // header values win: timeStamp 1 gives way to 1700000000000, phoneType 9 to 3 and version "0"
    // to "2.1.0".
    EXPECT_EQ(*request.jsonBody(), (Json{{"timeStamp", 1}, {"phoneType", 9}, {"version", "0"}}));
    EXPECT_EQ(request.headers.value("sign"),
              expectedSign({{"timeStamp", "1700000000000"}, {"phoneType", 3}, {"version", "2.1.0"}}));
}

TEST_F(RequestSignerTest, MultipartGetsDomainIdFieldLastAndKeepsOtherFieldsOutOfTheSign)
{
    credentials->domainId = QStringLiteral("d-7");
    HttpRequest upload;
    upload.method = "POST";
    MultipartForm form;
    form.addField(QStringLiteral("title"), QStringLiteral("x"));
    form.addFile(QStringLiteral("file"), QStringLiteral("a.wav"), "audio/wav", "RIFF");
    upload.body = form;
    const HttpRequest request = signRequest(upload);
    const MultipartForm *sent = request.multipartBody();
    ASSERT_NE(sent, nullptr);
    // The two parts added above plus the domain id, which has to come last.
    ASSERT_EQ(sent->parts().size(), 3u);
    EXPECT_EQ(std::get<MultipartForm::Field>(sent->parts().back()),
              (MultipartForm::Field{QStringLiteral("domainId"), QStringLiteral("d-7")}));
    // A multipart content type must name the form's boundary, so the signer may not set
    // application/json as it does for a map.
    EXPECT_FALSE(request.headers.contains("content-type"));
    // Only the domain id of the form is signed; title and file are left out.
    EXPECT_EQ(request.headers.value("sign"),
              expectedSign({{"phoneType", 3}, {"version", "2.1.0"}, {"timeStamp", "1700000000000"},
                            {"domainId", "d-7"}}));

    // A form with its own domain id keeps it and gets no second field.
    HttpRequest own;
    own.method = "POST";
    MultipartForm ownForm;
    ownForm.addField(QStringLiteral("domainId"), QStringLiteral("mine"));
    own.body = ownForm;
    const HttpRequest ownSigned = signRequest(own);
    EXPECT_EQ(ownSigned.multipartBody()->parts().size(), 1u);
    EXPECT_EQ(ownSigned.headers.value("domainId"), "mine");

    // An empty field of its own gives way to the stored id: one field, the header and the sign entry.
    HttpRequest blank;
    blank.method = "POST";
    MultipartForm blankForm;
    blankForm.addField(QStringLiteral("domainId"), QString());
    blankForm.addField(QStringLiteral("title"), QStringLiteral("x"));
    blank.body = blankForm;
    const HttpRequest blankSigned = signRequest(blank);
    // Still two parts: the blank field is removed, title stays, and the stored id is appended
    // behind it.
    ASSERT_EQ(blankSigned.multipartBody()->parts().size(), 2u);
    EXPECT_EQ(std::get<MultipartForm::Field>(blankSigned.multipartBody()->parts().back()),
              (MultipartForm::Field{QStringLiteral("domainId"), QStringLiteral("d-7")}));
    EXPECT_EQ(blankSigned.headers.value("domainId"), "d-7");
    EXPECT_EQ(blankSigned.headers.value("sign"),
              expectedSign({{"phoneType", 3}, {"version", "2.1.0"}, {"timeStamp", "1700000000000"},
                            {"domainId", "d-7"}}));

    // An empty field is no domain id: neither header nor sign entry.
    credentials->domainId.reset();
    // The same blank field, now with no stored id to put in its place.
    HttpRequest empty;
    empty.method = "POST";
    MultipartForm emptyForm;
    emptyForm.addField(QStringLiteral("domainId"), QString());
    empty.body = emptyForm;
    const HttpRequest emptySigned = signRequest(empty);
    EXPECT_FALSE(emptySigned.headers.contains("domainId"));
    EXPECT_EQ(emptySigned.headers.value("sign"),
              expectedSign({{"phoneType", 3}, {"version", "2.1.0"}, {"timeStamp", "1700000000000"}}));
}

TEST_F(RequestSignerTest, ListAndMapBodyValuesEnterAsTheirTextForms)
{
    const Json body = Json::parse(R"({"ids":[1,{"b":2}],"m":{"k":"v w"}})");
    const HttpRequest request = signRequest(post(body));
    // Built from the original body to show both forms at once: ids is a list and enters as JSON,
    // [1,{"b":2}], while m is a map and enters as {k: v w}. Both are then URL-encoded, with the
    // space as +.
    const QByteArray canonical = RequestSignature::canonicalText(
        {{"ids", body["ids"]}, {"m", body["m"]}, {"phoneType", 3}, {"version", "2.1.0"},
         {"timeStamp", "1700000000000"}});
    EXPECT_TRUE(canonical.startsWith("ids=%5B1%2C%7B%22b%22%3A2%7D%5D&m=%7Bk%3A+v+w%7D&")) << canonical.toStdString();
    // Hashes the text directly, without compute, so the order of text and constant is checked on
    // its own.
    EXPECT_EQ(request.headers.value("sign"),
              QCryptographicHash::hash(canonical + kConstant, QCryptographicHash::Md5).toHex().toUpper());
}

TEST_F(RequestSignerTest, NonMapBodyOfAPostBecomesAnEmptyMap)
{
    const HttpRequest request = signRequest(post(Json::array({1, 2})));
    // A list has no keys to sign or to hold a domain id, so it is replaced, not sent along
    // unsigned.
    EXPECT_EQ(*request.jsonBody(), Json::object());
}

TEST_F(RequestSignerTest, FailingCredentialsFailTheRequestBeforeAnythingChanges)
{
    credentials->throwOnRead = true;
    // The null entry is a marker: signing would remove it, so finding it again shows that the body
    // was not touched.
    HttpRequest request = post(Json{{"a", nullptr}});
    const HttpRequest before = request;
    // Calls sign directly, because signRequest would work on a copy and hide a change to the
    // request.
    EXPECT_THROW(run(signer().sign(request)), std::logic_error);
    EXPECT_EQ(*request.jsonBody(), *before.jsonBody());
    EXPECT_TRUE(request.headers.isEmpty());
}

TEST_F(RequestSignerTest, ServerRebuildsTheSameSignature)
{
    credentials->tokenValue = QStringLiteral("tok");
    credentials->domainId = QStringLiteral("d-7");
    HttpRequest get;
    // One text with a space and one real, the kinds where the two sides could differ in encoding
    // or number format.
    get.query = {{QStringLiteral("q"), "a b"}, {QStringLiteral("n"), 1.5}};
    const HttpRequest request = signRequest(get);

    RequestSignature::ReceivedRequest received;
    // get<std::string>() works for each entry because signing has turned the query values into
    // text.
    for (const auto &[key, value] : request.query)
        received.query.emplace_back(key, QString::fromStdString(value.get<std::string>()));
    received.phoneType = QString::fromUtf8(request.headers.value("phoneType"));
    received.version = QString::fromUtf8(request.headers.value("version"));
    received.timeStamp = QString::fromUtf8(request.headers.value("timeStamp"));
    received.token = QString::fromUtf8(request.headers.value("token"));
    received.domainId = QString::fromUtf8(request.headers.value("domainId"));
    // The server has only texts, "1.5" and "3", where the client signed the numbers 1.5 and 3. The
    // signatures agree because a number and its text form give the same canonical text.
    EXPECT_EQ(RequestSignature::compute(RequestSignature::serverSignData(received), kConstant),
              request.headers.value("sign"));
}

} // namespace
} // namespace movra::core
