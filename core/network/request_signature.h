#pragma once

#include "platform/json/json.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace movra::core {

// The "sign" header of an API request: the upper-case hexadecimal MD5 of the
// canonical text of the sign data followed by the signing constant. Pure
// functions; the server side (and the local stand-in) rebuilds the same
// sign data from what it received with serverSignData().
class RequestSignature
{
public:
    RequestSignature() = delete;

    // The signing constant of this build (the MOVRA_SIGN_SECRET build setting).
    // Never log it.
    static QByteArray buildConstant();

    // 32 upper-case hexadecimal digits. signData must be an object;
    // std::invalid_argument otherwise.
    static QByteArray compute(const platform::Json &signData);
    static QByteArray compute(const platform::Json &signData, QByteArrayView constant);

    // "k1=v1&k2=v2&": keys sorted by their UTF-16 code units, never encoded;
    // each value's text form, URL-encoded. Without the constant.
    static QByteArray canonicalText(const platform::Json &signData);

    // The text form of a value: texts as they are, integers in decimal,
    // booleans as true/false, reals in their shortest round-trip form with
    // ".0" (exponent form from 1e21 up and below 1e-6), lists as compact JSON
    // (keys in insertion order), maps in the plain form {k: v, k2: [a, b]},
    // null as null. Texts keep their bytes, except inside JSON, where a lone
    // surrogate (written as three bytes) becomes a \uXXXX escape.
    static std::string valueText(const platform::Json &value);

    // A space becomes "+", A-Z a-z 0-9 - _ . * stay, every other code point
    // is written as %XX of its UTF-8 bytes (upper-case hex); a lone surrogate
    // or an ill-formed byte as %EF%BF%BD.
    static QByteArray urlEncode(std::string_view utf8);

    // What a server received, as it rebuilds the sign data.
    struct ReceivedRequest
    {
        // The JSON object body of a request that is neither GET nor
        // multipart; none for those two.
        std::optional<platform::Json> bodyMap;
        // The decoded query parameters, in order.
        std::vector<std::pair<QString, QString>> query;
        // The header values.
        QString phoneType;
        QString version;
        QString timeStamp;
        QString token; // empty when the header is absent
        // The effective domain id of a request without body map: its query
        // "domainId", else its first form field "domainId", else the header.
        std::optional<QString> domainId;
    };

    // The sign data in the client's order: body entries without nulls, query
    // parameters, phoneType, version, timeStamp, token when not empty, and
    // domainId when there is no body map and it is not empty.
    static platform::Json serverSignData(const ReceivedRequest &request);
};

} // namespace movra::core
