#pragma once

// Query strings written byte for byte: nothing here goes through QUrlQuery,
// which leaves "+" as it is (read back as a space by most servers).

#include "platform/json/json.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace movra::platform {

// Ordered query parameters. Values are JSON scalars (texts included).
using QueryParams = std::vector<std::pair<QString, Json>>;

// Percent-encodes one key or value: the unreserved characters A-Z a-z 0-9
// "-" "." "_" "~" stay, every other byte of the UTF-8 form becomes %XX
// (upper-case hex), so "+" is %2B, "*" is %2A and a space is %20.
QByteArray encodeQueryComponent(const QString &text);

// The text form of a query value: a text as it is, integers in decimal,
// reals in their shortest round-trip form, booleans as true/false.
// Null gives nothing (the parameter is left out). Arrays and objects are
// not query values: std::invalid_argument.
std::optional<QString> queryValueText(const Json &value);

// "k1=v1&k2=v2" in the given order, parameters with null values left out.
QByteArray encodeQuery(const QueryParams &params);

} // namespace movra::platform
