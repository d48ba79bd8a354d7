/*
 * Builds the service exceptions from Qt strings, kept as UTF-8 for what().
 */
#include "shared/ai/service_errors.h"

namespace movra::shared {

StateError::StateError(const QString &message) : std::runtime_error(message.toStdString()) {}

FormatError::FormatError(const QString &message) : std::runtime_error(message.toStdString()) {}

// The name "size" with the message "too big" reads "Invalid argument (size): too big".
ArgumentError::ArgumentError(const QString &name, const QString &message)
    : std::invalid_argument(QStringLiteral("Invalid argument (%1): %2").arg(name, message).toStdString())
    , name_(name)
    , message_(message)
{
}

} // namespace movra::shared
