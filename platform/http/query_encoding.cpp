/*
 * Turns parameters into a query string of key=value pairs joined by &. encodeQuery gets the text
 * of each value from queryValueText, then percent-encodes key and text separately, so an & or =
 * inside them cannot be taken for a separator.
 */
#include "platform/http/query_encoding.h"

#include <stdexcept>

namespace movra::platform {

QByteArray encodeQueryComponent(const QString &text)
{
    static const char hex[] = "0123456789ABCDEF";
    const QByteArray utf8 = text.toUtf8();
    QByteArray out;
    // Worst case, where each byte becomes three characters.
    out.reserve(utf8.size() * 3);
    for (const char c : utf8) {
        // Unsigned, so bytes from 0x80 up do not turn negative and spoil the index into hex.
        const auto b = static_cast<unsigned char>(c);
        const bool unreserved = (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z')
                                || (b >= '0' && b <= '9') || b == '-' || b == '.' || b == '_'
                                || b == '~';
        if (unreserved) {
            out.append(c);
        } else {
            out.append('%');
            // High half first: a space, 0x20, becomes %20.
            out.append(hex[b >> 4]);
            out.append(hex[b & 0x0F]);
        }
    }
    return out;
}

std::optional<QString> queryValueText(const Json &value)
{
    switch (value.type()) {
    case Json::value_t::null:
        return std::nullopt;
    case Json::value_t::string:
        // Taken directly because dump would add JSON quotes.
        return QString::fromStdString(value.get<std::string>());
    case Json::value_t::boolean:
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
        return QString::fromStdString(value.dump());
    default:
        throw std::invalid_argument("query value must be a JSON scalar");
    }
}

QByteArray encodeQuery(const QueryParams &params)
{
    QByteArray out;
    for (const auto &[key, value] : params) {
        const auto text = queryValueText(value);
        // Null drops the key but an empty string keeps it: a=1, b=null, c="" gives a=1&c=.
        if (!text)
            continue;
        if (!out.isEmpty())
            out.append('&');
        out.append(encodeQueryComponent(key));
        out.append('=');
        out.append(encodeQueryComponent(*text));
    }
    return out;
}

} // namespace movra::platform
