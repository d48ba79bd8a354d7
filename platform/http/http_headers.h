#pragma once

#include <QByteArray>
#include <QString>

#include <utility>
#include <vector>

namespace movra::platform {

// An ordered list of header fields. Names compare without regard to case;
// the order of first insertion is kept, so requests go out as written.
class HttpHeaders
{
public:
    using Field = std::pair<QByteArray, QByteArray>;

    HttpHeaders() = default;
    HttpHeaders(std::initializer_list<Field> fields);

    // Replaces every field of that name by one with this value, at the place
    // of the first; appends when there is none.
    void set(const QByteArray &name, const QByteArray &value);
    void set(const QByteArray &name, const QString &value) { set(name, value.toUtf8()); }
    void set(const QByteArray &name, const char *value) { set(name, QByteArray(value)); }
    // Appends a field, keeping any others of the same name.
    void add(const QByteArray &name, const QByteArray &value);
    void remove(const QByteArray &name);

    bool contains(const QByteArray &name) const;
    // The first value of that name; empty when absent.
    QByteArray value(const QByteArray &name) const;
    QList<QByteArray> values(const QByteArray &name) const;

    // Fields of `other` replace those of the same name here, in its order.
    void merge(const HttpHeaders &other);

    const std::vector<Field> &fields() const { return fields_; }
    bool isEmpty() const { return fields_.empty(); }
    int size() const { return int(fields_.size()); }

    bool operator==(const HttpHeaders &) const = default;

private:
    std::vector<Field> fields_;
};

} // namespace movra::platform
