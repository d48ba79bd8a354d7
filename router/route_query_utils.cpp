/*
 * Turns raw route text and query parameters into checked 64-bit integers, and checks values that
 * are about to go into a request. The query readers first look up the key and then pass the
 * optional text to parseRouteInt, so an absent key and malformed text both end as an empty
 * optional. The required readers turn that into an exception, the others into a fallback or none.
 * The request checks take values that are already typed and throw a separate error type.
 */
#include "router/route_query_utils.h"

namespace movra::router {

namespace {

bool allDigits(QStringView text, int base)
{
    // Empty text must fail here, or a bare "0x" or a lone sign would pass as a number without
    // digits.
    if (text.isEmpty())
        return false;
    // Only ASCII digits count, so digits of other scripts are refused.
    for (QChar c : text) {
        const char16_t u = c.unicode();
        const bool decimal = u >= u'0' && u <= u'9';
        const bool hex = (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F');
        if (!(decimal || (base == 16 && hex)))
            return false;
    }
    return true;
}

} // namespace

std::optional<qint64> parseRouteInt(const std::optional<QString> &raw)
{
    if (!raw)
        return std::nullopt;
    const QString text = raw->trimmed();
    bool ok = false;
    if (text.startsWith(QLatin1String("0x"))) {
        // The prefix is cut off before the check because "x" is not a digit: "0x1F" leaves "1F",
        // which gives 31.
        const QStringView digits = QStringView(text).mid(2);
        if (!allDigits(digits, 16))
            return std::nullopt;
        const qulonglong value = digits.toULongLong(&ok, 16);
        // Parsing as unsigned accepts up to 64 set bits, so the upper half is refused here:
        // "0xFFFFFFFFFFFFFFFF" gives none and does not wrap to -1.
        if (!ok || value > static_cast<qulonglong>(std::numeric_limits<qint64>::max()))
            return std::nullopt;
        return static_cast<qint64>(value);
    }
    QStringView digits = text;
    // At most one sign is removed, so "+-5" still holds a "-" and fails the digit check, as
    // "-0x10" does at its "x".
    if (digits.startsWith(u'+') || digits.startsWith(u'-'))
        digits = digits.mid(1);
    if (!allDigits(digits, 10))
        return std::nullopt;
    // toLongLong takes the sign but not a leading "+".
    const QString normal = text.startsWith(u'+') ? text.mid(1) : text;
    // The minus sign stays in the text, so the lowest qint64 value parses too; ok is false on
    // overflow.
    const qint64 value = normal.toLongLong(&ok, 10);
    if (!ok)
        return std::nullopt;
    return value;
}

std::optional<QString> queryValue(const QueryParameters &query, const QString &key)
{
    auto it = query.constFind(key);
    if (it == query.constEnd())
        return std::nullopt;
    return it.value();
}

QString missingRouteParameterMessage(const QString &name)
{
    return QStringLiteral("缺少或无效的必传路由参数：") + name;
}

qint64 requiredRouteInt(const std::optional<QString> &raw, const QString &name)
{
    if (auto value = parseRouteInt(raw))
        return *value;
    throw RouteFormatError(missingRouteParameterMessage(name), raw);
}

qint64 requiredPositiveRouteInt(const std::optional<QString> &raw, const QString &name)
{
    const qint64 value = requiredRouteInt(raw, name);
    // "0" and "-4" parse well but fail here, with the same message as unreadable text.
    if (value <= 0)
        throw RouteFormatError(missingRouteParameterMessage(name), raw);
    return value;
}

qint64 requiredQueryInt(const QueryParameters &query, const QString &key)
{
    return requiredRouteInt(queryValue(query, key), key);
}

qint64 requiredPositiveQueryInt(const QueryParameters &query, const QString &key)
{
    return requiredPositiveRouteInt(queryValue(query, key), key);
}

qint64 optionalQueryInt(const QueryParameters &query, const QString &key, qint64 fallback)
{
    // Text that does not parse, such as "abc", gives the fallback just as an absent key does,
    // without an error.
    return parseRouteInt(queryValue(query, key)).value_or(fallback);
}

std::optional<qint64> nullableQueryInt(const QueryParameters &query, const QString &key)
{
    return parseRouteInt(queryValue(query, key));
}

qint64 contextQueryInt(const QueryParameters &query, const QString &key, bool required)
{
    return required ? requiredPositiveQueryInt(query, key) : optionalQueryInt(query, key, 0);
}

RequestParameterError::RequestParameterError(const QString &message) : std::logic_error(message.toStdString()) {}

qint64 requiredRequestInt(std::optional<qint64> value, const QString &name)
{
    if (!value)
        throw RequestParameterError(QStringLiteral("缺少必传请求参数：") + name);
    return *value;
}

qint64 requiredPositiveRequestId(std::optional<qint64> value, const QString &name)
{
    const qint64 id = requiredRequestInt(value, name);
    if (id <= 0)
        throw RequestParameterError(QStringLiteral("缺少或无效的必传请求参数：") + name);
    return id;
}

std::optional<qint64> positiveRequestIdOrNull(std::optional<qint64> courseId, bool optional)
{
    if (optional)
        return courseId;
    return requiredPositiveRequestId(courseId, QStringLiteral("courseId"));
}

QString requiredRequestText(const std::optional<QString> &value)
{
    if (!value || value->isEmpty())
        throw RequestParameterError(QStringLiteral("缺少或无效的必传请求参数：reviewDay"));
    return *value;
}

} // namespace movra::router
