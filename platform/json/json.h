#pragma once

// JSON for the whole code base: nlohmann::ordered_json keeps key order,
// integers apart from reals, and nulls.

#include <nlohmann/json.hpp>

#include <QVariant>

namespace movra::platform {

using Json = nlohmann::ordered_json;

// JSON to QVariant for QML: objects become QVariantMap (QML has no ordered
// map; use a list where order matters), arrays QVariantList, integers
// qint64 (quint64 only above its range), reals double, null an invalid
// QVariant.
QVariant jsonToVariant(const Json &value);
// The reverse, for values that come back from QML.
Json variantToJson(const QVariant &value);

} // namespace movra::platform
