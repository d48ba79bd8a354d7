/*
 * Tests the way from response bytes to readable JSON: finding the envelope, decrypting its data
 * field and parsing the result. Inputs are built with the helpers below, which encrypt with a key
 * written out here, so decryption is not only checked against its own inverse. CryptoUtils reports
 * bad input by throwing, whereas SignedResponseDecoder answers false or leaves things as they
 * were. Several tests therefore compare the envelope with a copy taken before the call.
 */
#include "core/database/gzip.h"
#include "core/network/crypto_utils.h"
#include "core/network/signed_response_decoder.h"
#include "tests/core/network/network_test_helpers.h"

#include <gtest/gtest.h>

namespace movra::core {
namespace {

using platform::Json;

// These two must equal the build's values: hexOf encrypts with them, while decryptResponse takes
// no key and uses the build's own.
const QByteArray kKey = "k4wqem7tzs1hyupo";
const QByteArray kIv = "vbr8tnqlc2mwe5ks";
const Json kPayload = Json::parse(R"({"list":[{"id":1,"word":"apple","cn":"苹果"}],"total":1,"r":2.5})");

// Encrypts the bytes exactly as given, so a test can put any content behind the cipher, even
// content encryptResponse would not produce.
std::string hexOf(const QByteArray &plain)
{
    return CryptoUtils::aesEncrypt(plain, kKey, kIv).toHex().toStdString();
}

Json encryptedEnvelope(const std::string &data, Json zip = nullptr)
{
    Json envelope = {{"code", 200}, {"msg", "ok"}, {"encrypt", 2}, {"data", data}};
    if (!zip.is_null())
        envelope["zip"] = zip;
    return envelope;
}

TEST(PayloadDecryptionTest, RoundTripsBothZipForms)
{
    const QByteArray json = QByteArray::fromStdString(kPayload.dump());
    for (const qint64 zip : {1, 0, 2}) {
        SCOPED_TRACE(zip);
        // A round trip cannot notice a mistake made alike in both directions; the checks after the
        // loop build their input step by step for that reason.
        const QByteArray hex = CryptoUtils::encryptResponse(json, zip);
        EXPECT_EQ(CryptoUtils::decryptResponse(hex.toStdString(), zip), kPayload);
    }
    // The build's key and IV are the ones written here by default.
    EXPECT_EQ(CryptoUtils::decryptResponse(hexOf(json), 1), kPayload);
    // zip 0 is Base64 of gzip, built with independent steps.
    EXPECT_EQ(CryptoUtils::decryptResponse(hexOf(Gzip::compress(json).toBase64()), 0), kPayload);
}

TEST(PayloadDecryptionTest, HexMayHaveUpperCaseAndWhitespace)
{
    std::string hex = QByteArray::fromStdString(hexOf("[1,2]")).toUpper().toStdString();
    // Position 8 is filled before position 2, so both offsets count in the untouched hex text.
    hex.insert(8, " \n\t");
    hex.insert(2, "\xE3\x80\x80"); // an ideographic space
    EXPECT_EQ(CryptoUtils::decryptResponse(hex, 1), Json::array({1, 2}));
}

TEST(PayloadDecryptionTest, IllFormedUtf8InPlainJsonReadsAsReplacementCharacter)
{
    EXPECT_EQ(CryptoUtils::decryptResponse(hexOf("[\"a\xFFz\"]"), 1), Json::array({"a\xEF\xBF\xBDz"}));
    // After gzip the text must be well-formed.
    EXPECT_THROW(CryptoUtils::decryptResponse(hexOf(Gzip::compress("[\"a\xFFz\"]").toBase64()), 0),
                 PayloadDecryptError);
}

TEST(PayloadDecryptionTest, BadInputThrowsAndLeavesTheEnvelopeUnchanged)
{
    const QByteArray goodGzip = Gzip::compress(QByteArray::fromStdString(kPayload.dump()));
    QByteArray badPadding = CryptoUtils::aesEncrypt("[1]", kKey, kIv);
    // Changing the last cipher byte garbles the decrypted block, and with it the padding at its
    // end.
    badPadding[badPadding.size() - 1] = char(badPadding.back() ^ 0x5A);
    struct Case
    {
        const char *name;
        std::string hex;
        qint64 zip;
    };
    // Each case breaks one step of the chain. Dropping one digit leaves an odd count; 30 digits
    // are 15 bytes, one short of an AES block; cutting four bytes off the gzip removes only the
    // length field of its trailer, and that must fail too.
    const Case cases[] = {
        {"empty", "", 1},
        {"odd hex", hexOf("[1]").substr(1), 1},
        {"not hex", "zz" + hexOf("[1]").substr(2), 1},
        {"not a block multiple", hexOf("[1]").substr(0, 30), 1},
        {"bad padding", badPadding.toHex().toStdString(), 1},
        {"not JSON", hexOf("not json"), 1},
        {"bad Base64", hexOf("@@@@"), 0},
        {"bad gzip", hexOf(QByteArray("not gzip at all").toBase64()), 0},
        {"truncated gzip", hexOf(goodGzip.left(goodGzip.size() - 4).toBase64()), 0},
        {"gzip of non-JSON", hexOf(Gzip::compress("{oops").toBase64()), 0},
        {"plain JSON under zip 0", hexOf("[1]"), 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(CryptoUtils::decryptResponse(c.hex, c.zip), PayloadDecryptError);
        // The same input through the decoder: the exception becomes a false result, and the
        // envelope must not be left half changed.
        Json envelope = encryptedEnvelope(c.hex, c.zip);
        const Json before = envelope;
        EXPECT_FALSE(SignedResponseDecoder::decryptInPlace(envelope));
        EXPECT_EQ(envelope, before);
    }
}

TEST(PayloadDecryptionTest, OnlyEncryptTwoWithTextDataIsDecrypted)
{
    const std::string hex = hexOf("{\"a\":1}");
    struct Case
    {
        const char *name;
        Json envelope;
        bool decrypted;
    };
    Json withoutEncrypt = encryptedEnvelope(hex);
    withoutEncrypt.erase("encrypt");
    Json encryptOne = encryptedEnvelope(hex);
    encryptOne["encrypt"] = 1;
    Json encryptReal = encryptedEnvelope(hex);
    // A real in JSON, yet equal in value to 2, so it still selects decryption.
    encryptReal["encrypt"] = 2.0;
    Json dataObject = encryptedEnvelope(hex);
    dataObject["data"] = Json::object();
    // zip is stricter than encrypt: it may be missing, but a text or a real in its place stops
    // decryption even where the value looks like 1.
    const Case cases[] = {
        {"no zip reads plain JSON", encryptedEnvelope(hex), true},
        {"null zip reads plain JSON", encryptedEnvelope(hex, Json()), true},
        {"zip as text abandons", encryptedEnvelope(hex, "1"), false},
        {"zip as real abandons", encryptedEnvelope(hex, 1.0), false},
        {"no encrypt", withoutEncrypt, false},
        {"encrypt 1", encryptOne, false},
        {"encrypt 2.0 is the number 2", encryptReal, true},
        {"data not a text", dataObject, false},
    };
    // Taken by value, since decryptInPlace writes into the envelope and the table is const.
    for (auto c : cases) {
        SCOPED_TRACE(c.name);
        const Json before = c.envelope;
        EXPECT_EQ(SignedResponseDecoder::decryptInPlace(c.envelope), c.decrypted);
        if (c.decrypted)
            EXPECT_EQ(c.envelope["data"], (Json{{"a", 1}}));
        else
            EXPECT_EQ(c.envelope, before);
    }
}

TEST(PayloadDecryptionTest, DecryptPayloadOnAWorkerReplacesData)
{
    Json envelope = encryptedEnvelope(CryptoUtils::encryptResponse(QByteArray::fromStdString(kPayload.dump()), 0)
                                          .toStdString(),
                                      0);
    // The task edits the envelope by reference, so the envelope must live until the task ends; run
    // waits for that.
    test::run(SignedResponseDecoder::decryptPayload(envelope));
    EXPECT_EQ(envelope["data"], kPayload);
    EXPECT_EQ(envelope["code"], 200);

    // Three hex digits cannot be whole bytes. The task still ends without throwing, and data keeps
    // its text.
    Json broken = encryptedEnvelope("abc");
    test::run(SignedResponseDecoder::decryptPayload(broken));
    EXPECT_EQ(broken["data"], "abc");
}

TEST(PayloadDecryptionTest, EnvelopeIsOnlyAJsonObject)
{
    EXPECT_EQ(SignedResponseDecoder::decodeEnvelope(" {\"code\":200} \n"), (Json{{"code", 200}}));
    // Besides blank and malformed bodies, valid JSON that is no object is refused, and so is
    // 1e999, which is too large for a double.
    for (const QByteArray &body : {QByteArray(), QByteArray(" \n "), QByteArray("[1]"), QByteArray("\"x\""),
                                  QByteArray("{bad"), QByteArray("<html>"), QByteArray("{\"code\":1e999}")}) {
        SCOPED_TRACE(body.toStdString());
        EXPECT_FALSE(SignedResponseDecoder::decodeEnvelope(body));
    }

    platform::HttpResponse response;
    response.body = "{\"code\":0,\"data\":[1]}";
    Json *envelope = test::run(SignedResponseDecoder::extract(response));
    ASSERT_NE(envelope, nullptr);
    // The result points into the response instead of holding a copy, so changes made through it
    // reach response.data, and it is valid only as long as that is.
    EXPECT_EQ(envelope, &*response.data);
    EXPECT_EQ(*response.data, (Json{{"code", 0}, {"data", {1}}}));

    platform::HttpResponse text;
    text.body = "plain";
    EXPECT_EQ(test::run(SignedResponseDecoder::extract(text)), nullptr);
    // A body that is no envelope must leave the response as it came, for callers that read the raw
    // bytes.
    EXPECT_FALSE(text.data);
    EXPECT_EQ(text.body, "plain");
}

} // namespace
} // namespace movra::core
