/*
 * Converts a route's list field between JSON text and a string list, element by element.
 */
#include "router/route_params.h"

namespace movra::router::route_params {

QString jsonText(const platform::Json *value)
{
    if (!value || value->is_null())
        return {};
    if (value->is_string())
        return QString::fromStdString(value->get<std::string>());
    // Numbers, booleans, lists and objects become JSON text, so ["a",1,null] parses to "a", "1"
    // and an empty string.
    return QString::fromStdString(value->dump());
}

JsonTextList::Type JsonTextList::parse(const std::optional<QString> &raw, const QString &key)
{
    if (!raw || raw->isEmpty())
        return {};
    platform::Json json;
    try {
        json = platform::Json::parse(raw->toStdString());
    } catch (const platform::Json::exception &) {
        // Bad syntax raises the format error with the raw value; valid JSON that is no list raises
        // std::invalid_argument below, a different exception type.
        throw RouteFormatError(QStringLiteral("无效的 JSON 参数：") + key, raw);
    }
    if (!json.is_array())
        throw std::invalid_argument("the route value " + key.toStdString() + " is no JSON list");
    QStringList list;
    for (const auto &element : json)
        list.append(jsonText(&element));
    return list;
}

void JsonTextList::write(QueryItems &items, const QString &key, const Type &value)
{
    // Elements are written as strings, so a 1 that was read comes back as "1"; an empty list gives
    // [].
    auto json = platform::Json::array();
    for (const auto &text : value)
        json.push_back(text.toStdString());
    put(items, key, QString::fromStdString(json.dump()));
}

} // namespace movra::router::route_params
