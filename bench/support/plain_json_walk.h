/*
 * Reads single fields of a JSON object into optionals. Each function looks its key up once and
 * assigns only when the value has the expected kind, so a missing key, a null or another kind
 * leaves the optional as the caller passed it.
 */
#pragma once

// The hand walk that the repository benchmarks measure the beans against:
// plain optional fields read from nlohmann values without type errors.

#include "platform/json/json.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace movra::bench {

inline void plainText(const platform::Json &o, const char *key, std::optional<QString> &out)
{
    const auto it = o.find(key);
    if (it != o.end() && it->is_string())
        out = QString::fromStdString(it->get_ref<const std::string &>());
}

inline void plainNumber(const platform::Json &o, const char *key, std::optional<qint64> &out)
{
    const auto it = o.find(key);
    // A fraction is cut toward zero (3.9 gives 3, -3.9 gives -3); integers bypass double, which
    // cannot hold every value above 2^53.
    if (it != o.end() && it->is_number())
        out = it->is_number_float() ? qint64(it->get<double>()) : it->get<qint64>();
}

inline void plainTexts(const platform::Json &o, const char *key, std::optional<QStringList> &out)
{
    const auto it = o.find(key);
    if (it == o.end() || !it->is_array())
        return;
    QStringList texts;
    for (const platform::Json &text : *it)
        texts << QString::fromStdString(text.get_ref<const std::string &>());
    // Assigned only after the whole array is read; an empty array gives an engaged, empty list.
    out = std::move(texts);
}

// `read` turns one element into a T and runs once per element, in array order, whatever the
// element's kind.
template<typename T, typename F>
void plainList(const platform::Json &o, const char *key, std::optional<std::vector<T>> &out, F read)
{
    const auto it = o.find(key);
    if (it == o.end() || !it->is_array())
        return;
    std::vector<T> items;
    items.reserve(it->size());
    for (const platform::Json &item : *it)
        items.push_back(read(item));
    out = std::move(items);
}

} // namespace movra::bench
