#pragma once

#include <QByteArray>
#include <QString>

#include <concepts>
#include <cstddef>
#include <variant>

namespace movra::core {

// One bound parameter or one column value: null, integer, real, text or blob.
// Strings become text, QByteArray becomes a blob; bool and every integer type
// become an integer.
class SqlValue
{
public:
    enum class Type { Null, Integer, Real, Text, Blob };

    SqlValue() = default;
    SqlValue(std::nullptr_t) {}
    template<std::integral I>
    SqlValue(I value) : value_(static_cast<qint64>(value))
    {
    }
    SqlValue(double value) : value_(value) {}
    SqlValue(const QString &text) : value_(text) {}
    SqlValue(const char *text) : value_(QString::fromUtf8(text)) {}
    SqlValue(const QByteArray &blob) : value_(blob) {}

    Type type() const { return static_cast<Type>(value_.index()); }
    bool isNull() const { return type() == Type::Null; }

    // Each accessor throws std::bad_variant_access when the type differs.
    qint64 toInteger() const { return std::get<qint64>(value_); }
    double toReal() const { return std::get<double>(value_); }
    const QString &toText() const { return std::get<QString>(value_); }
    const QByteArray &toBlob() const { return std::get<QByteArray>(value_); }

    bool operator==(const SqlValue &other) const = default;

private:
    std::variant<std::monostate, qint64, double, QString, QByteArray> value_;
};

} // namespace movra::core
