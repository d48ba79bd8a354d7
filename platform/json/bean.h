#pragma once

/*
 * Beans: plain structs declared once by a field list, which yields the
 * members, a reader from JSON, a writer to JSON and value equality.
 *
 *   // header
 *   #define MOVRA_WORD_BEAN_FIELDS(F)                                  \
 *       F(std::optional<QString>, words)                               \
 *       F(std::optional<qint64>, underLine)                            \
 *       F(qint64, showType, .def = 1)                                  \
 *       F(QString, title, .key = "bookTitle")                          \
 *       F(std::optional<qint64>, bookType, .read = Read::Lenient)      \
 *       F(std::optional<QString>, pathRouter, .write = Write::SkipAbsent) \
 *       F(std::vector<PhoneBean>, phoneList)
 *
 *   struct WordBean {
 *       MOVRA_BEAN(WordBean, MOVRA_WORD_BEAN_FIELDS);
 *       std::optional<qint64> beginTime; // a plain member: compared, not in JSON
 *   };
 *
 *   // source file, in the bean's namespace
 *   MOVRA_BEAN_DEFINE(WordBean, MOVRA_WORD_BEAN_FIELDS)
 *
 * F(type, member, options...) takes the options of BeanField as designated
 * initialisers, in this order: .key (the server key, when it differs from the
 * member name), .def (the value when the key is missing or null), .read, .write.
 *
 * Field types: qint64, int, double, bool, QString, Json (any value, kept as
 * is), beans, std::optional<T>, std::vector<T> and QList<T> (QStringList) of
 * these.
 *
 * Reading (BeanRead::Strict, the default):
 * - a missing key or JSON null leaves the default: .def when given, otherwise
 *   0, false, the empty text, the empty list, an absent optional;
 * - integer fields accept any JSON number and keep its integer part, cut
 *   toward zero (12.9 gives 12); a number out of range is a type error;
 * - double fields accept any JSON number; bool fields only true and false;
 * - text fields only JSON strings; lists only arrays; beans only objects;
 * - any other kind throws JsonTypeError naming the key ("textList[2].words");
 * - keys not listed are ignored.
 * BeanRead::Lenient, for the fields whose record asks for it, never fails:
 * - integers also from a text holding a decimal integer (" 12 " gives 12);
 * - doubles also from a text holding a number ("3.5");
 * - texts also from a number, as its JSON text (12 gives "12", 3.5 "3.5");
 * - bools also from 0 and 1 and from the texts "1", "0", "true", "false";
 * - lists read their elements leniently and drop those that do not fit;
 * - anything else (and a number out of range) leaves the default.
 *
 * Writing: every key in declared order; an empty optional as JSON null, or
 * left out with .write = Write::SkipAbsent; lists as arrays, beans as objects.
 *
 * toVariantMap() gives the written JSON as a QVariantMap for QML.
 */

#include "platform/json/json.h"
#include "platform/json/json_type_error.h"

#include <QList>
#include <QString>
#include <QVariantMap>

#include <concepts>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace movra::platform {

enum class BeanRead {
    Strict,  // a value of the wrong kind is a type error
    Lenient, // coerce what fits; anything else leaves the default
};

enum class BeanWrite {
    Always,     // an empty optional is written as null
    SkipAbsent, // an empty optional leaves its key out
};

template <class T>
struct BeanField
{
    const char *key = nullptr; // the server key; the member's name when null
    T def{};                   // the value when the key is missing or null
    BeanRead read = BeanRead::Strict;
    BeanWrite write = BeanWrite::Always;
};

namespace bean_detail {

[[noreturn]] void throwWrongKind(const char *expected, const Json &value);
void requireObject(const Json &value);

// Scalars: true when out was set. Strict reads throw for a wrong kind, lenient
// ones return false.
bool readScalar(const Json &value, qint64 &out, BeanRead mode);
bool readScalar(const Json &value, int &out, BeanRead mode);
bool readScalar(const Json &value, double &out, BeanRead mode);
bool readScalar(const Json &value, bool &out, BeanRead mode);
bool readScalar(const Json &value, QString &out, BeanRead mode);
bool readScalar(const Json &value, Json &out, BeanRead mode);

Json writeScalar(qint64 value);
Json writeScalar(int value);
Json writeScalar(double value);
Json writeScalar(bool value);
Json writeScalar(const QString &value);
Json writeScalar(const Json &value);

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
struct IsList : std::false_type {};
template <class T>
struct IsList<std::vector<T>> : std::true_type {};
template <class T>
struct IsList<QList<T>> : std::true_type {};

template <class T>
concept Bean = requires(const Json &json, const T &bean) {
    { T::fromJson(json) } -> std::same_as<T>;
    { bean.toJson() } -> std::same_as<Json>;
};

template <class T>
bool readValue(const Json &value, T &out, BeanRead mode)
{
    if constexpr (IsOptional<T>::value) {
        if (value.is_null()) {
            out.reset();
            return true;
        }
        typename T::value_type item{};
        if (!readValue(value, item, mode))
            return false;
        out = std::move(item);
        return true;
    } else if constexpr (IsList<T>::value) {
        if (!value.is_array()) {
            if (mode == BeanRead::Lenient)
                return false;
            throwWrongKind("an array", value);
        }
        T items;
        items.reserve(static_cast<decltype(items.size())>(value.size()));
        for (std::size_t i = 0; i < value.size(); ++i) {
            typename T::value_type item{};
            try {
                if (!readValue(value[i], item, mode))
                    continue;
            } catch (const JsonTypeError &error) {
                throw error.inside("[" + std::to_string(i) + "]");
            }
            items.push_back(std::move(item));
        }
        out = std::move(items);
        return true;
    } else if constexpr (Bean<T>) {
        if (!value.is_object()) {
            if (mode == BeanRead::Lenient)
                return false;
            throwWrongKind("an object", value);
        }
        out = T::fromJson(value);
        return true;
    } else {
        return readScalar(value, out, mode);
    }
}

template <class T>
Json writeValue(const T &value)
{
    if constexpr (IsOptional<T>::value) {
        return value ? writeValue(*value) : Json(nullptr);
    } else if constexpr (IsList<T>::value) {
        Json items = Json::array();
        for (const auto &item : value)
            items.push_back(writeValue(item));
        return items;
    } else if constexpr (Bean<T>) {
        return value.toJson();
    } else {
        return writeScalar(value);
    }
}

template <class T>
void readField(const Json &object, const char *member, const BeanField<T> &field, T &out)
{
    const char *key = field.key ? field.key : member;
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return;
    try {
        readValue(*it, out, field.read);
    } catch (const JsonTypeError &error) {
        throw error.inside(key);
    }
}

template <class T>
void writeField(Json &object, const char *member, const BeanField<T> &field, const T &value)
{
    if constexpr (IsOptional<T>::value) {
        if (!value && field.write == BeanWrite::SkipAbsent)
            return;
    }
    object[field.key ? field.key : member] = writeValue(value);
}

} // namespace bean_detail

// Any field type read by the strict rules; null gives T{}. Handy as an
// envelope converter: fromJsonValue<std::vector<WordBean>>, fromJsonValue<qint64>.
template <class T>
T fromJsonValue(const Json &value)
{
    T out{};
    if (!value.is_null())
        bean_detail::readValue(value, out, BeanRead::Strict);
    return out;
}

// Any field type written as a bean writes it.
template <class T>
Json toJsonValue(const T &value)
{
    return bean_detail::writeValue(value);
}

} // namespace movra::platform

#define MOVRA_BEAN_MEMBER_(type, name, ...)                                                        \
    static const ::movra::platform::BeanField<type> &name##Field_()                                \
    {                                                                                              \
        static const ::movra::platform::BeanField<type> field{__VA_ARGS__};                        \
        return field;                                                                              \
    }                                                                                              \
    type name = name##Field_().def;

#define MOVRA_BEAN_READ_(type, name, ...)                                                          \
    ::movra::platform::bean_detail::readField(movraJson_, #name, name##Field_(), movraBean_.name);

#define MOVRA_BEAN_WRITE_(type, name, ...)                                                         \
    ::movra::platform::bean_detail::writeField(movraJson_, #name, name##Field_(), this->name);

// Inside the struct: the members, the reader and writer declarations and
// equality.
#define MOVRA_BEAN(Name, FIELDS)                                                                   \
    using Read = ::movra::platform::BeanRead;                                                      \
    using Write = ::movra::platform::BeanWrite;                                                    \
    FIELDS(MOVRA_BEAN_MEMBER_)                                                                     \
    static Name fromJson(const ::movra::platform::Json &json);                                     \
    ::movra::platform::Json toJson() const;                                                        \
    QVariantMap toVariantMap() const;                                                              \
    bool operator==(const Name &) const = default

// In one source file: the reader and the writer. fromJson throws
// JsonTypeError when the value is not an object or a field has the wrong kind.
#define MOVRA_BEAN_DEFINE(Name, FIELDS)                                                            \
    Name Name::fromJson(const ::movra::platform::Json &movraJson_)                                 \
    {                                                                                              \
        ::movra::platform::bean_detail::requireObject(movraJson_);                                 \
        Name movraBean_;                                                                           \
        FIELDS(MOVRA_BEAN_READ_)                                                                   \
        return movraBean_;                                                                         \
    }                                                                                              \
    ::movra::platform::Json Name::toJson() const                                                   \
    {                                                                                              \
        auto movraJson_ = ::movra::platform::Json::object();                                       \
        FIELDS(MOVRA_BEAN_WRITE_)                                                                  \
        return movraJson_;                                                                         \
    }                                                                                              \
    QVariantMap Name::toVariantMap() const                                                         \
    {                                                                                              \
        return ::movra::platform::jsonToVariant(toJson()).toMap();                                 \
    }
