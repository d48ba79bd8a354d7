#pragma once

#include <QString>

#include <optional>
#include <stdexcept>

namespace movra::router {

// A route value that cannot be read: the message names what is wrong and
// the source is the offending raw value (none when it was absent).
class RouteFormatError : public std::runtime_error
{
public:
    explicit RouteFormatError(const QString &message, std::optional<QString> source = std::nullopt);

    const QString &message() const { return message_; }
    const std::optional<QString> &source() const { return source_; }

private:
    QString message_;
    std::optional<QString> source_;
};

} // namespace movra::router
