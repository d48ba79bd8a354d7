/*
 * Composes what() before the members take over code and message; "null-error" without a message
 * reads "null-error: ".
 */
#include "vanto_handwriting_keyboard/src/platform/platform_error.h"

namespace movra::handwriting {

PlatformError::PlatformError(QString code, std::optional<QString> message, QVariant details)
    : std::runtime_error((code + QStringLiteral(": ") + message.value_or(QString())).toStdString()),
      code_(std::move(code)), message_(std::move(message)), details_(std::move(details))
{}

} // namespace movra::handwriting
