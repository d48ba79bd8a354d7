/*
 * Pins down the text that is signed and the MD5 made from it. Tables give the expected text for
 * whole maps (canonicalText) and for single values (valueText), and later tests cover compute and
 * the server's side, which rebuilds the sign data from a received request. Client and server must
 * agree byte for byte, so a change in sorting, number format or escaping shows up here as a
 * different string.
 */
#include "core/network/request_signature.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>

namespace movra::core {
namespace {

using platform::Json;

// canonical is the full expected text: entries sorted by key, each written as key=value with &
// after it, the last one included.
struct CanonicalCase
{
    const char *name;
    Json signData;
    const char *canonical;
};

// Written out by hand from the signing rules, not derived from the code.
const CanonicalCase kCanonicalCases[] = {
    {"documented example",
     {{"bookId", 12}, {"phoneType", 3}, {"version", "2.1.0"}, {"timeStamp", "T"}},
     "bookId=12&phoneType=3&timeStamp=T&version=2.1.0&"},
    {"upper case sorts first", {{"alpha", 2}, {"Zeta", 1}}, "Zeta=1&alpha=2&"},
    {"prefix sorts first", {{"bookId", 1}, {"book", 2}}, "book=2&bookId=1&"},
    {"keys sort by UTF-16 units", {{"\xEF\xBD\x81", 1}, {"\xF0\x9F\x98\x80", 2}}, // U+FF41 after U+1F600 (D83D)
     "\xF0\x9F\x98\x80=2&\xEF\xBD\x81=1&"},
    {"keys are not encoded", {{"a b/c", "x"}}, "a b/c=x&"},
    {"text is URL-encoded", {{"q", "a/b 中~"}}, "q=a%2Fb+%E4%B8%AD%7E&"},
    {"kept characters", {{"q", "AZaz09-_.*"}}, "q=AZaz09-_.*&"},
    {"reserved characters", {{"q", "+&=%!'()"}}, "q=%2B%26%3D%25%21%27%28%29&"},
    {"empty text", {{"q", ""}}, "q=&"},
    {"reals", {{"a", 2.0}, {"b", 0.5}, {"c", 1e21}, {"d", 1e-7}}, "a=2.0&b=0.5&c=1e%2B21&d=1e-7&"},
    {"integers and booleans", {{"a", -5}, {"b", 18446744073709551615ull}, {"c", true}, {"d", false}},
     "a=-5&b=18446744073709551615&c=true&d=false&"},
    {"list of maps as JSON in insertion order",
     {{"l", Json::parse(R"([{"z":1,"a":"x y"},2.5,null,true])")}},
     "l=%5B%7B%22z%22%3A1%2C%22a%22%3A%22x+y%22%7D%2C2.5%2Cnull%2Ctrue%5D&"},
    {"nested map in plain form",
     {{"m", Json::parse(R"({"b":1,"a":"t","l":[1,"s"],"n":null})")}},
     "m=%7Bb%3A+1%2C+a%3A+t%2C+l%3A+%5B1%2C+s%5D%2C+n%3A+null%7D&"},
    {"unpaired surrogate", {{"q", "a\xED\xA0\x80z"}}, "q=a%EF%BF%BDz&"},
    {"surrogate pair written as two halves is one code point", {{"q", "\xED\xA0\xBD\xED\xB8\x80"}},
     "q=%F0%9F%98%80&"},
    {"stray byte", {{"q", "\xFF"}}, "q=%EF%BF%BD&"},
    {"no entries", Json::object(), ""},
};

TEST(RequestSignatureTest, CanonicalTextFollowsTheSigningRules)
{
    for (const auto &c : kCanonicalCases) {
        SCOPED_TRACE(c.name);
        // For the value "a/b 中~" the slash becomes %2F, the space +, the three UTF-8 bytes
        // %E4%B8%AD and the tilde %7E. In the UTF-16 case, sorting by UTF-8 bytes would give the
        // opposite order, since EF comes before F0. An unpaired surrogate turns into one
        // replacement character, not one per byte.
        EXPECT_EQ(RequestSignature::canonicalText(c.signData).toStdString(), c.canonical);
    }
}

struct ValueCase
{
    Json value;
    const char *text;
};

TEST(RequestSignatureTest, ValueTextForms)
{
    // Whole reals keep ".0", and the exponent form starts at 1e21 and below 0.000001. A list at
    // the top is written as compact JSON with quoted texts; a map at the top is written as {key:
    // value} without quotes, and so is everything nested in it, lists included.
    const ValueCase cases[] = {
        {2.0, "2.0"},
        {0.5, "0.5"},
        {-2.5, "-2.5"},
        {0.0, "0.0"},
        {-0.0, "-0.0"},
        {1e20, "100000000000000000000.0"},
        {1e21, "1e+21"},
        {1.5e21, "1.5e+21"},
        {0.000001, "0.000001"},
        {1e-7, "1e-7"},
        {1.25e-7, "1.25e-7"},
        {0.1 + 0.2, "0.30000000000000004"},
        {123.456, "123.456"},
        {5e-324, "5e-324"},
        {Json(), "null"},
        {Json::array(), "[]"},
        {Json::object(), "{}"},
        {Json::parse(R"([[1,{"k":[]}],"q\"\\"])"), R"([[1,{"k":[]}],"q\"\\"])"},
        {Json::array({"\x01\b\f\n\r\t\x1f"}), R"(["\u0001\b\f\n\r\t\u001f"])"},
        {Json::array({"中 /"}), "[\"中 /\"]"},
        {Json::array({"\xED\xB0\x80"}), R"(["\udc00"])"},
        {Json::array({1e21, 2.0}), "[1e+21,2.0]"},
        {Json::parse(R"({"o":{"k":2.0},"l":[{"x":"y"}]})"), "{o: {k: 2.0}, l: [{x: y}]}"},
    };
    for (const auto &c : cases) {
        // The replace handler is needed because one case holds a lone surrogate, on which a strict
        // dump would throw.
        SCOPED_TRACE(c.value.dump(-1, ' ', false, Json::error_handler_t::replace));
        EXPECT_EQ(RequestSignature::valueText(c.value), c.text);
    }
}

TEST(RequestSignatureTest, ComputeIsUpperCaseMd5OfCanonicalTextAndConstant)
{
    // The constant follows the last & directly, with no separator.
    const Json data = {{"bookId", 12}, {"phoneType", 3}, {"version", "2.1.0"}, {"timeStamp", "1700000000000"}};
    // MD5 of "bookId=12&phoneType=3&timeStamp=1700000000000&version=2.1.0&abc123def456ghi789".
    EXPECT_EQ(RequestSignature::compute(data, "abc123def456ghi789"), "CF7C9B14442646024AD9D7753B54846D");

    // Without a second argument the build's constant is used; the expected value is put together
    // from QCryptographicHash to check that.
    const QByteArray withBuildConstant = RequestSignature::compute(data);
    EXPECT_EQ(withBuildConstant,
              QCryptographicHash::hash(RequestSignature::canonicalText(data) + RequestSignature::buildConstant(),
                                       QCryptographicHash::Md5)
                  .toHex()
                  .toUpper());
    EXPECT_EQ(RequestSignature::buildConstant().size(), 18);
    // Sign data has to be a map; a list has no keys to sort, so it is refused instead of signed as
    // empty.
    EXPECT_THROW(RequestSignature::compute(Json::array()), std::invalid_argument);
}

TEST(RequestSignatureTest, ServerSignDataMatchesWhatTheClientSigned)
{
    // A POST: the body map counts, the domain id comes from it.
    RequestSignature::ReceivedRequest post;
    // The null entry must vanish, and the timeStamp in the body must give way to the received one,
    // "99".
    post.bodyMap = Json{{"domainId", "d1"}, {"skip", nullptr}, {"timeStamp", "body wins not"}};
    post.query = {{QStringLiteral("x"), QStringLiteral("1")}};
    post.phoneType = QStringLiteral("3");
    post.version = QStringLiteral("2.1.0");
    post.timeStamp = QStringLiteral("99");
    post.token = QStringLiteral("tok");
    // With a body map present this value is not used; d1 from the body is.
    post.domainId = QStringLiteral("ignored with a body map");
    EXPECT_EQ(RequestSignature::serverSignData(post),
              (Json{{"domainId", "d1"}, {"timeStamp", "99"}, {"x", "1"}, {"phoneType", "3"}, {"version", "2.1.0"},
                    {"token", "tok"}}));

    // A GET: no body map, the domain id enters separately; no token.
    RequestSignature::ReceivedRequest get;
    get.phoneType = QStringLiteral("3");
    get.version = QStringLiteral("1");
    get.timeStamp = QStringLiteral("5");
    // With no body map this is the only source of the domain id. No token is set, so the expected
    // data has no token entry.
    get.domainId = QStringLiteral("d2");
    EXPECT_EQ(RequestSignature::serverSignData(get),
              (Json{{"phoneType", "3"}, {"version", "1"}, {"timeStamp", "5"}, {"domainId", "d2"}}));
}

} // namespace
} // namespace movra::core
