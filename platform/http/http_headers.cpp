/*
 * Keeps the fields in one vector in insertion order and finds them by a linear scan that ignores
 * the case of names. set leaves one field of a name, add allows repeats, and merge combines the
 * two so that a name repeated in the other list stays repeated here.
 */
#include "platform/http/http_headers.h"

#include <algorithm>

namespace movra::platform {

namespace {

bool sameName(const QByteArray &a, const QByteArray &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

HttpHeaders::HttpHeaders(std::initializer_list<Field> fields)
{
    // Going through set means a name listed twice keeps its first place and takes the last value.
    for (const auto &[name, value] : fields)
        set(name, value);
}

void HttpHeaders::set(const QByteArray &name, const QByteArray &value)
{
    auto first = std::find_if(fields_.begin(), fields_.end(),
                              [&](const Field &f) { return sameName(f.first, name); });
    if (first == fields_.end()) {
        fields_.emplace_back(name, value);
        return;
    }
    first->second = value;
    // The first field keeps its own spelling of the name and later ones go: setting A to 9 in a=1,
    // b=2, A=3 gives a=9, b=2.
    fields_.erase(std::remove_if(std::next(first), fields_.end(),
                                 [&](const Field &f) { return sameName(f.first, name); }),
                  fields_.end());
}

void HttpHeaders::add(const QByteArray &name, const QByteArray &value)
{
    fields_.emplace_back(name, value);
}

void HttpHeaders::remove(const QByteArray &name)
{
    fields_.erase(std::remove_if(fields_.begin(), fields_.end(),
                                 [&](const Field &f) { return sameName(f.first, name); }),
                  fields_.end());
}

bool HttpHeaders::contains(const QByteArray &name) const
{
    return std::any_of(fields_.begin(), fields_.end(),
                       [&](const Field &f) { return sameName(f.first, name); });
}

QByteArray HttpHeaders::value(const QByteArray &name) const
{
    for (const auto &f : fields_) {
        if (sameName(f.first, name))
            return f.second;
    }
    return {};
}

QList<QByteArray> HttpHeaders::values(const QByteArray &name) const
{
    QList<QByteArray> result;
    for (const auto &f : fields_) {
        if (sameName(f.first, name))
            result.append(f.second);
    }
    return result;
}

void HttpHeaders::merge(const HttpHeaders &other)
{
    // Names already taken from other. The first occurrence replaces what this list had and later
    // ones are added, so merging X=2, X=3 into X=1 gives X=2, X=3; set alone would leave just X=3.
    std::vector<QByteArray> seen;
    for (const auto &[name, value] : other.fields_) {
        const bool repeated = std::any_of(seen.begin(), seen.end(),
                                          [&](const QByteArray &n) { return sameName(n, name); });
        if (repeated) {
            add(name, value);
        } else {
            set(name, value);
            seen.push_back(name);
        }
    }
}

} // namespace movra::platform
