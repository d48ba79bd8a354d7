#pragma once

// The login session of an earlier generation of the application, converted
// into the preferences of this one. Legacy values may be stored raw, as a
// JSON wrapper {"type": "string"|"number"|"undefined", "data": value}, or
// with a companion key K + "__TYPE" equal to "string" for plain texts.

#include "platform/json/json.h"

#include <QString>

#include <optional>
#include <stdexcept>
#include <utility>
#include <variant>
#include <vector>

namespace movra::core {

// A legacy session or value that cannot be read; the message names the key.
class LegacyFormatError : public std::runtime_error
{
public:
    explicit LegacyFormatError(const QString &message);
    QString message() const { return QString::fromUtf8(what()); }
};

// A text, an integer, or none: the key is removed.
using MigratedValue = std::variant<std::monostate, QString, qint64>;
using MigratedValues = std::vector<std::pair<QString, MigratedValue>>;

class UniAppAuthValues
{
public:
    UniAppAuthValues() = delete;

    // The preference values of the session in `source` (text keys to legacy
    // values), in writing order; none when the source holds no session.
    // Throws LegacyFormatError for an incomplete session, a session without
    // the old device identifier, or a value that does not read.
    static std::optional<MigratedValues> convert(const platform::Json &source,
                                                 const std::optional<QString> &legacyDeviceId);

    // One legacy value unwrapped; none for an absent or undefined value.
    static std::optional<platform::Json> readValue(const platform::Json &source, const QString &key);
    static std::optional<QString> readText(const platform::Json &source, const QString &key);
    static std::optional<qint64> readInteger(const platform::Json &source, const QString &key);
};

} // namespace movra::core
