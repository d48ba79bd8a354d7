#pragma once

#include "platform/json/json.h"

#include <QByteArray>

#include <optional>
#include <string>
#include <utility>

namespace movra::core::network_detail {

// Empty or only whitespace.
bool isBlankBody(const QByteArray &body);
// The hex text and zip flag of an encrypted envelope; none when it is not one.
std::optional<std::pair<std::string, qint64>> encryptedPayload(const platform::Json &envelope);
// The decrypted value; none on any failure.
std::optional<platform::Json> decryptedPayload(const std::string &hex, qint64 zip);

} // namespace movra::core::network_detail
