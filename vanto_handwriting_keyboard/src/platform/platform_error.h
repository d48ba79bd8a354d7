#pragma once

#include <QString>
#include <QVariant>

#include <optional>
#include <stdexcept>

namespace movra::handwriting {

// A failed host call: the host's error code, message and details, or
// "channel-error" / "null-error" when the reply itself was wrong.
class PlatformError : public std::runtime_error
{
public:
    PlatformError(QString code, std::optional<QString> message, QVariant details = {});

    const QString &code() const { return code_; }
    const std::optional<QString> &message() const { return message_; }
    const QVariant &details() const { return details_; }

private:
    QString code_;
    std::optional<QString> message_;
    QVariant details_;
};

} // namespace movra::handwriting
