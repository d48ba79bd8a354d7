/*
 * Translates recursively between JSON trees and QVariant trees, one switch per direction.
 * Containers convert their children through the same function, so nesting depth becomes call
 * depth. A round trip keeps values but not everything else: object members come back sorted by
 * key, because QVariantMap is a sorted map.
 */
#include "platform/json/json.h"

#include <QVariantList>
#include <QVariantMap>

#include <limits>

namespace movra::platform {

QVariant jsonToVariant(const Json &value)
{
    switch (value.type()) {
    case Json::value_t::null:
    case Json::value_t::discarded:
        return {};
    case Json::value_t::boolean:
        return value.get<bool>();
    case Json::value_t::number_integer:
        return QVariant::fromValue<qint64>(value.get<qint64>());
    case Json::value_t::number_unsigned: {
        // The parser stores every non-negative integer as unsigned.
        const auto number = value.get<quint64>();
        // A parsed 5 therefore leaves as qint64, the same type as -5, while 9223372036854775808
        // stays quint64.
        if (number <= static_cast<quint64>(std::numeric_limits<qint64>::max()))
            return QVariant::fromValue<qint64>(static_cast<qint64>(number));
        return QVariant::fromValue<quint64>(number);
    }
    case Json::value_t::number_float:
        return value.get<double>();
    case Json::value_t::string:
        return QString::fromStdString(value.get_ref<const std::string &>());
    case Json::value_t::binary:
        return {};
    case Json::value_t::array: {
        QVariantList list;
        list.reserve(static_cast<qsizetype>(value.size()));
        // Each converted child is a QVariant, so a nested array is appended as one element and not
        // spliced into this list.
        for (const auto &item : value)
            list.append(jsonToVariant(item));
        return list;
    }
    case Json::value_t::object: {
        QVariantMap map;
        for (auto it = value.begin(); it != value.end(); ++it)
            map.insert(QString::fromStdString(it.key()), jsonToVariant(it.value()));
        return map;
    }
    }
    return {};
}

Json variantToJson(const QVariant &value)
{
    // In Qt 6 a QVariant holding a null QString is not itself null, so such a text goes on to the
    // switch and is written as "".
    if (!value.isValid() || value.isNull())
        return nullptr;
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Long:
        // Narrower signed types are widened here, so they all share one JSON integer kind; the
        // unsigned group below does the same with its own.
        return value.toLongLong();
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
    case QMetaType::ULong:
        return value.toULongLong();
    case QMetaType::Float:
    case QMetaType::Double:
        return value.toDouble();
    case QMetaType::QString:
        return value.toString().toStdString();
    case QMetaType::QStringList: {
        Json list = Json::array();
        for (const auto &s : value.toStringList())
            list.push_back(s.toStdString());
        return list;
    }
    case QMetaType::QVariantList: {
        Json list = Json::array();
        for (const auto &item : value.toList())
            list.push_back(variantToJson(item));
        return list;
    }
    case QMetaType::QVariantMap: {
        Json object = Json::object();
        const auto map = value.toMap();
        for (auto it = map.begin(); it != map.end(); ++it)
            object[it.key().toStdString()] = variantToJson(it.value());
        return object;
    }
    default:
        break;
    }
    // Reached by types not named in the switch. Converting to QVariantList or QVariantMap first
    // gives a type the switch does handle, so the recursion ends after one more step.
    if (value.canConvert<QVariantList>())
        return variantToJson(value.value<QVariantList>());
    if (value.canConvert<QVariantMap>())
        return variantToJson(value.value<QVariantMap>());
    // Last resort: a type that QVariant cannot turn into text is written as an empty string, not
    // as null.
    return value.toString().toStdString();
}

} // namespace movra::platform
