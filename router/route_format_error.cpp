/*
 * Keeps the QString message beside the UTF-8 copy that what() returns.
 */
#include "router/route_format_error.h"

namespace movra::router {

RouteFormatError::RouteFormatError(const QString &message, std::optional<QString> source)
    : std::runtime_error(message.toStdString()), message_(message), source_(std::move(source))
{}

} // namespace movra::router
