#pragma once

#include "platform/router/route_uri.h"
#include "router/route_format_error.h"

#include <QString>

#include <optional>
#include <stdexcept>

namespace movra::router {

using platform::QueryParameters;

// The one integer rule of route values: surrounding white space ignored, an
// optional sign and decimal digits, or (without a sign) "0x" and hexadecimal
// digits, within 64 bits. Anything else (also empty or absent) is none.
std::optional<qint64> parseRouteInt(const std::optional<QString> &raw);

// The value of `key`, none when absent.
std::optional<QString> queryValue(const QueryParameters &query, const QString &key);

// Route readers. A required value that is not a number (or, for the positive
// readers, not above 0) raises RouteFormatError
// "缺少或无效的必传路由参数：" + name with the raw value as source.
qint64 requiredRouteInt(const std::optional<QString> &raw, const QString &name);
qint64 requiredPositiveRouteInt(const std::optional<QString> &raw, const QString &name);
qint64 requiredQueryInt(const QueryParameters &query, const QString &key);
qint64 requiredPositiveQueryInt(const QueryParameters &query, const QString &key);
qint64 optionalQueryInt(const QueryParameters &query, const QString &key, qint64 fallback = 0);
std::optional<qint64> nullableQueryInt(const QueryParameters &query, const QString &key);
// required: requiredPositiveQueryInt; otherwise optionalQueryInt with 0.
qint64 contextQueryInt(const QueryParameters &query, const QString &key, bool required);

// The format error text of a required route value.
QString missingRouteParameterMessage(const QString &name);

// A request parameter that a repository cannot send (a broken invariant of
// its caller, not a route format error).
class RequestParameterError : public std::logic_error
{
public:
    explicit RequestParameterError(const QString &message);
    QString message() const { return QString::fromStdString(what()); }
};

// Request readers: "缺少必传请求参数：" + name when absent.
qint64 requiredRequestInt(std::optional<qint64> value, const QString &name);
// Also "缺少或无效的必传请求参数：" + name when not above 0.
qint64 requiredPositiveRequestId(std::optional<qint64> value, const QString &name);
// optional: the value as it is; else requiredPositiveRequestId(courseId, "courseId").
std::optional<qint64> positiveRequestIdOrNull(std::optional<qint64> courseId, bool optional);
// The text when present and not empty; else "缺少或无效的必传请求参数：reviewDay".
QString requiredRequestText(const std::optional<QString> &value);

} // namespace movra::router
