/*
 * Computes a request signature: the upper-case MD5 hex of a canonical text followed by a constant.
 * canonicalText sorts the keys of the sign data, turns each value into text with valueText and
 * percent-encodes it with urlEncode; compute appends the constant and hashes. serverSignData
 * gathers the sign data from the parts of a received request, ready for compute. The layout of
 * numbers, separators and escapes is part of the signed text, so a change of a single character in
 * it changes the signature.
 */
#include "core/network/request_signature.h"

#include "core/network/utf8_code_points.h"
#include "network_build_settings.h"

#include <QCryptographicHash>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <utility>

namespace movra::core {

using platform::Json;
using namespace network_detail;

namespace {

void appendJsonText(std::string &out, std::string_view text)
{
    out.push_back('"');
    std::size_t pos = 0;
    while (pos < text.size()) {
        const CodePoint cp = nextCodePoint(text, pos);
        char escape[8];
        if (cp.kind == CodePoint::loneSurrogate) {
            std::snprintf(escape, sizeof escape, "\\u%04x", unsigned(cp.value));
            out += escape;
            continue;
        }
        // Inside this switch, continue goes on with the while loop and so skips the general
        // handling below.
        switch (cp.value) {
        case '"': out += "\\\""; continue;
        case '\\': out += "\\\\"; continue;
        case '\b': out += "\\b"; continue;
        case '\f': out += "\\f"; continue;
        case '\n': out += "\\n"; continue;
        case '\r': out += "\\r"; continue;
        case '\t': out += "\\t"; continue;
        default: break;
        }
        if (cp.value < 0x20) {
            std::snprintf(escape, sizeof escape, "\\u%04x", unsigned(cp.value));
            out += escape;
        } else if (cp.kind == CodePoint::illFormed) {
            appendUtf8(out, 0xFFFD);
        } else {
            appendUtf8(out, cp.value);
        }
    }
    out.push_back('"');
}

// The shortest text that reads back to the same double, laid out with a
// decimal point and ".0" for whole numbers, in exponent form from 1e21 up
// and below 1e-6.
void appendReal(std::string &out, double value)
{
    if (std::isnan(value)) {
        out += "NaN";
        return;
    }
    if (std::isinf(value)) {
        out += value < 0 ? "-Infinity" : "Infinity";
        return;
    }
    // Zero is handled apart because the sign of -0.0 is lost in a comparison with 0.
    if (value == 0) {
        out += std::signbit(value) ? "-0.0" : "0.0";
        return;
    }
    char buffer[64];
    // Without a precision, to_chars gives the shortest digits that read back exactly, for example
    // "1.5e+03" for 1500. Only the digits and the exponent are taken from it; the layout is made
    // below.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    const std::string_view scientific(buffer, std::size_t(result.ptr - buffer));
    const std::size_t e = scientific.find('e');
    std::string_view mantissa = scientific.substr(0, e);
    std::string_view exponentText = scientific.substr(e + 1);
    // from_chars does not accept a leading plus sign and would leave the exponent at 0.
    if (exponentText.front() == '+')
        exponentText.remove_prefix(1);
    int exponent = 0;
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
    if (mantissa.front() == '-') {
        out.push_back('-');
        mantissa.remove_prefix(1);
    }
    std::string digits;
    for (const char c : mantissa) {
        if (c != '.')
            digits.push_back(c);
    }
    const int k = int(digits.size());
    const int n = exponent + 1; // position of the decimal point
    if (k <= n && n <= 21) {
        // 1500 has digits "15", k = 2 and n = 4: two zeros are added, giving "1500.0".
        out += digits;
        out.append(std::size_t(n - k), '0');
        out += ".0";
    } else if (0 < n && n <= 21) {
        // 12.5 has digits "125" and n = 2, giving "12.5".
        out += digits.substr(0, std::size_t(n));
        out.push_back('.');
        out += digits.substr(std::size_t(n));
    } else if (-6 < n && n <= 0) {
        // 0.00025 has digits "25" and n = -3: three zeros follow the point, giving "0.00025".
        out += "0.";
        out.append(std::size_t(-n), '0');
        out += digits;
    } else {
        // 1e21 has n = 22 and gives "1e+21"; 1e-7 has n = -6 and gives "1e-7".
        out.push_back(digits[0]);
        if (k > 1) {
            out.push_back('.');
            out += digits.substr(1);
        }
        out.push_back('e');
        out.push_back(n - 1 < 0 ? '-' : '+');
        out += std::to_string(std::abs(n - 1));
    }
}

// Returns false, with nothing written, for strings, arrays, objects and binary values, which the
// callers lay out themselves. An integer 2 gives "2" but a real 2.0 gives "2.0", so the number
// type affects the signature.
bool appendScalar(std::string &out, const Json &value)
{
    switch (value.type()) {
    case Json::value_t::null: out += "null"; return true;
    case Json::value_t::boolean: out += value.get<bool>() ? "true" : "false"; return true;
    case Json::value_t::number_integer: out += std::to_string(value.get<std::int64_t>()); return true;
    case Json::value_t::number_unsigned: out += std::to_string(value.get<std::uint64_t>()); return true;
    case Json::value_t::number_float: appendReal(out, value.get<double>()); return true;
    default: return false;
    }
}

// Adds no spaces after commas or colons, unlike appendPlain.
void appendCompactJson(std::string &out, const Json &value)
{
    if (appendScalar(out, value))
        return;
    if (value.is_string()) {
        appendJsonText(out, value.get_ref<const std::string &>());
    } else if (value.is_array()) {
        out.push_back('[');
        bool first = true;
        for (const Json &element : value) {
            if (!std::exchange(first, false))
                out.push_back(',');
            appendCompactJson(out, element);
        }
        out.push_back(']');
    } else if (value.is_object()) {
        out.push_back('{');
        bool first = true;
        for (const auto &[key, element] : value.items()) {
            if (!std::exchange(first, false))
                out.push_back(',');
            appendJsonText(out, key);
            out.push_back(':');
            appendCompactJson(out, element);
        }
        out.push_back('}');
    } else {
        // Binary values never come from parsed JSON.
        out += "null";
    }
}

// The plain form of maps and of the lists inside them: texts without quotes.
void appendPlain(std::string &out, const Json &value)
{
    // Strings are copied byte for byte here; ill-formed bytes are replaced later, in urlEncode.
    if (appendScalar(out, value))
        return;
    if (value.is_string()) {
        out += value.get_ref<const std::string &>();
    } else if (value.is_array()) {
        out.push_back('[');
        bool first = true;
        for (const Json &element : value) {
            if (!std::exchange(first, false))
                out += ", ";
            appendPlain(out, element);
        }
        out.push_back(']');
    } else if (value.is_object()) {
        out.push_back('{');
        bool first = true;
        for (const auto &[key, element] : value.items()) {
            if (!std::exchange(first, false))
                out += ", ";
            out += key;
            out += ": ";
            appendPlain(out, element);
        }
        out.push_back('}');
    } else {
        out += "null";
    }
}

// These characters stay unencoded in urlEncode; a tilde, for one, is not among them and becomes
// %7E.
bool isKeptAsIs(char32_t cp)
{
    return (cp >= 'A' && cp <= 'Z') || (cp >= 'a' && cp <= 'z') || (cp >= '0' && cp <= '9') || cp == '-'
           || cp == '_' || cp == '.' || cp == '*';
}

} // namespace

QByteArray RequestSignature::buildConstant()
{
    return QByteArrayLiteral(MOVRA_BUILD_SIGN_SECRET);
}

// The outermost type picks the form, also for what is nested: ["a",1] gives ["a",1], while
// {"k":["a",1]} gives {k: [a, 1]}. A string on its own has no quotes.
std::string RequestSignature::valueText(const Json &value)
{
    std::string out;
    if (value.is_array())
        appendCompactJson(out, value);
    else
        appendPlain(out, value);
    return out;
}

QByteArray RequestSignature::urlEncode(std::string_view utf8)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    QByteArray out;
    out.reserve(qsizetype(utf8.size()));
    std::size_t pos = 0;
    std::string bytes;
    while (pos < utf8.size()) {
        const CodePoint cp = nextCodePoint(utf8, pos);
        // Ill-formed input and lone surrogates alike become the encoded U+FFFD. A surrogate from
        // an array value arrives here already as an ASCII escape, so its backslash is encoded
        // instead.
        if (cp.kind != CodePoint::valid) {
            out += "%EF%BF%BD";
        } else if (isKeptAsIs(cp.value)) {
            out += char(cp.value);
        } else if (cp.value == ' ') {
            out += '+';
        } else {
            bytes.clear();
            appendUtf8(bytes, cp.value);
            for (const char c : bytes) {
                const auto byte = static_cast<unsigned char>(c);
                out += '%';
                out += hex[byte >> 4];
                out += hex[byte & 0x0F];
            }
        }
    }
    return out;
}

// {"b":"x y","a":1} gives "a=1&b=x+y&". Keys are written unencoded, the last "&" stays, and an
// empty object gives an empty text. A null value is not skipped but written as "null".
QByteArray RequestSignature::canonicalText(const Json &signData)
{
    if (!signData.is_object())
        throw std::invalid_argument("sign data must be an object");
    // The QString serves for sorting only. The original bytes are kept beside it for the lookup
    // and the output, as the conversion replaces ill-formed bytes.
    std::vector<std::pair<QString, std::string>> keyed;
    keyed.reserve(signData.size());
    for (auto it = signData.begin(); it != signData.end(); ++it)
        keyed.emplace_back(QString::fromStdString(it.key()), it.key());
    std::sort(keyed.begin(), keyed.end(), [](const auto &a, const auto &b) {
        // QString orders by UTF-16 code units; ties (two keys that only
        // differ in ill-formed bytes) fall back to the bytes.
        const int order = QString::compare(a.first, b.first, Qt::CaseSensitive);
        // UTF-16 order differs from byte order above U+FFFF: U+1F600 starts with the unit D83D and
        // so sorts before U+FF01, though its UTF-8 bytes are greater.
        return order != 0 ? order < 0 : a.second < b.second;
    });
    QByteArray text;
    for (const auto &[unused, key] : keyed) {
        text += QByteArray::fromStdString(key);
        text += '=';
        text += urlEncode(valueText(signData.at(key)));
        text += '&';
    }
    return text;
}

QByteArray RequestSignature::compute(const Json &signData)
{
    return compute(signData, QByteArrayView(MOVRA_BUILD_SIGN_SECRET));
}

QByteArray RequestSignature::compute(const Json &signData, QByteArrayView constant)
{
    QByteArray text = canonicalText(signData);
    // The constant directly follows the final "&", with no key of its own.
    text += constant;
    return QCryptographicHash::hash(text, QCryptographicHash::Md5).toHex().toUpper();
}

// Later sources overwrite earlier ones under the same key: body, then query, then the separate
// fields.
Json RequestSignature::serverSignData(const ReceivedRequest &request)
{
    Json data = Json::object();
    if (request.bodyMap && request.bodyMap->is_object()) {
        for (const auto &[key, value] : request.bodyMap->items()) {
            // Null members are dropped here because canonicalText would sign them as "null".
            if (!value.is_null())
                data[key] = value;
        }
    }
    // Query values are stored as strings, yet 5 from the query and the integer 5 from a body both
    // sign as "5".
    for (const auto &[key, value] : request.query)
        data[key.toStdString()] = value.toStdString();
    data["phoneType"] = request.phoneType.toStdString();
    data["version"] = request.version.toStdString();
    data["timeStamp"] = request.timeStamp.toStdString();
    // An empty token adds no entry, since an empty value would still put "token=" into the text.
    if (!request.token.isEmpty())
        data["token"] = request.token.toStdString();
    // domainId counts only without a body map; a body map that is set but not an object also keeps
    // it out.
    if (!request.bodyMap && request.domainId && !request.domainId->isEmpty())
        data["domainId"] = request.domainId->toStdString();
    return data;
}

} // namespace movra::core
