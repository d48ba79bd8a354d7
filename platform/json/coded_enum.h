#pragma once

/*
 * Coded enumerations: the values of an enumeration in index order, each with
 * its code on the wire, declared once in a namespace:
 *
 *   #define MOVRA_TASK_TYPE_VALUES(V) V(newbie, 1) V(daily, 2)
 *   MOVRA_CODED_ENUM(TaskType, MOVRA_TASK_TYPE_VALUES);
 *
 * gives enum class TaskType { newbie, daily }, its table
 * (codedValues<TaskType>()), codeOf(TaskType::daily) == 2,
 * codedFromCode<TaskType>(2) and toText(TaskType::daily) == "TaskType.daily".
 *
 * Such an enumeration is a bean field type (platform/json/bean.h):
 *
 *   F(std::optional<TaskType>, taskType)
 *
 * reads the value by the strict integer rule (any JSON number, cut toward
 * zero: 1.9 gives code 1; a text or a boolean is a JsonTypeError) and maps
 * the code through the table; a code outside the table leaves the field's
 * default (absent for an optional), never an error. It writes its code.
 */

#include "platform/json/bean.h"

#include <QString>

#include <concepts>
#include <optional>
#include <span>
#include <stdexcept>
#include <type_traits>

namespace movra::platform {

// One value of a coded enumeration: the value, its wire code, its name.
template <class E>
struct CodedValue
{
    E value;
    qint64 code;
    const char *name;
};

// An enumeration declared by MOVRA_CODED_ENUM.
template <class E>
concept CodedEnum = std::is_enum_v<E> && requires(E e) {
    { movraCodedValues(e) } -> std::same_as<std::span<const CodedValue<E>>>;
    { movraCodedEnumName(e) } -> std::same_as<const char *>;
};

// The values in index order.
template <CodedEnum E>
std::span<const CodedValue<E>> codedValues()
{
    return movraCodedValues(E{});
}

template <CodedEnum E>
const CodedValue<E> &codedEntry(E value)
{
    for (const auto &entry : codedValues<E>()) {
        if (entry.value == value)
            return entry;
    }
    throw std::logic_error("a value outside its enumeration's table");
}

template <CodedEnum E>
qint64 codeOf(E value)
{
    return codedEntry(value).code;
}

// The value with that code; none for a code outside the table.
template <CodedEnum E>
std::optional<E> codedFromCode(qint64 code)
{
    for (const auto &entry : codedValues<E>()) {
        if (entry.code == code)
            return entry.value;
    }
    return std::nullopt;
}

// "TaskType.daily". A member named after a C++ keyword carries a trailing
// underscore (GoodsType::virtual_), which its text leaves off.
template <CodedEnum E>
QString codedText(E value)
{
    QString name = QString::fromLatin1(codedEntry(value).name);
    if (name.endsWith(u'_'))
        name.chop(1);
    return QString::fromLatin1(movraCodedEnumName(value)) + u'.' + name;
}

namespace bean_detail {

// The bean reader's scalar step for a coded field: false (the default kept)
// for a code outside the table.
template <CodedEnum E>
bool readCoded(const Json &value, E &out, BeanRead mode)
{
    qint64 code = 0;
    if (!readScalar(value, code, mode))
        return false;
    const std::optional<E> coded = codedFromCode<E>(code);
    if (!coded)
        return false;
    out = *coded;
    return true;
}

} // namespace bean_detail

} // namespace movra::platform

#define MOVRA_CODED_ENUM_MEMBER_(name, code) name,
#define MOVRA_CODED_ENUM_ROW_(name, code) {MovraEnum_::name, code, #name},

// In a namespace: the enumeration with its values in index order, its code
// table, its text form, and the scalar steps the bean reader and writer find
// beside it.
#define MOVRA_CODED_ENUM(Name, VALUES)                                                             \
    enum class Name { VALUES(MOVRA_CODED_ENUM_MEMBER_) };                                          \
    inline std::span<const ::movra::platform::CodedValue<Name>> movraCodedValues(Name)             \
    {                                                                                              \
        using MovraEnum_ = Name;                                                                   \
        static constexpr ::movra::platform::CodedValue<Name> table[] = {VALUES(MOVRA_CODED_ENUM_ROW_)}; \
        return table;                                                                              \
    }                                                                                              \
    inline const char *movraCodedEnumName(Name)                                                    \
    {                                                                                              \
        return #Name;                                                                              \
    }                                                                                              \
    inline QString toText(Name value)                                                              \
    {                                                                                              \
        return ::movra::platform::codedText(value);                                                \
    }                                                                                              \
    inline bool readScalar(const ::movra::platform::Json &value, Name &out, ::movra::platform::BeanRead mode) \
    {                                                                                              \
        return ::movra::platform::bean_detail::readCoded(value, out, mode);                        \
    }                                                                                              \
    inline ::movra::platform::Json writeScalar(Name value)                                         \
    {                                                                                              \
        return ::movra::platform::Json(::movra::platform::codeOf(value));                          \
    }
