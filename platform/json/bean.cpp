/*
 * Converts single JSON values to and from the scalar types a bean field can hold, as the innermost
 * step of readValue and writeValue. A typical reader tests the JSON kind, then tries the lenient
 * conversions, and hands whatever is left to one helper that returns false or throws, depending on
 * the mode. Readers set their out parameter only on success, and readField relies on this to keep
 * a member's default.
 */
#include "platform/json/bean.h"

#include <cmath>
#include <limits>

namespace movra::platform::bean_detail {

namespace {

// 2^63: the first double above the qint64 range.
constexpr double kInt64Bound = 9223372036854775808.0;

// The strict path ends in a [[noreturn]] call, so no return statement follows it. The bool result
// lets readers end with "return fail(...)".
bool fail(BeanRead mode, const char *expected, const Json &value)
{
    if (mode == BeanRead::Lenient)
        return false;
    throwWrongKind(expected, value);
}

// Any JSON number as its integer part; false when it is out of range.
bool numberToInt64(const Json &value, qint64 &out)
{
    switch (value.type()) {
    case Json::value_t::number_integer:
        out = value.get<qint64>();
        return true;
    case Json::value_t::number_unsigned: {
        const auto number = value.get<quint64>();
        // Past 2^63 - 1 the cast below would give a negative number.
        if (number > static_cast<quint64>(std::numeric_limits<qint64>::max()))
            return false;
        out = static_cast<qint64>(number);
        return true;
    }
    case Json::value_t::number_float: {
        const double number = std::trunc(value.get<double>());
        // The lower bound is inclusive because -2^63 is itself a valid qint64, while 2^63 is not.
        // The test must come before the cast, since converting an unrepresentable double is
        // undefined behaviour; it also stops NaN and infinities.
        if (!std::isfinite(number) || number < -kInt64Bound || number >= kInt64Bound)
            return false;
        out = static_cast<qint64>(number);
        return true;
    }
    default:
        return false;
    }
}

QString textOf(const Json &value)
{
    // Callers check is_string() first, because get_ref throws a library error for another kind.
    return QString::fromStdString(value.get_ref<const std::string &>()).trimmed();
}

} // namespace

void throwWrongKind(const char *expected, const Json &value)
{
    // Gives for example "expected a number, got string"; readValue and readField add the list
    // index and key on the way out.
    throw JsonTypeError(std::string("expected ") + expected + ", got " + value.type_name());
}

void requireObject(const Json &value)
{
    if (!value.is_object())
        throwWrongKind("an object", value);
}

bool readScalar(const Json &value, qint64 &out, BeanRead mode)
{
    if (value.is_number()) {
        if (numberToInt64(value, out))
            return true;
        return fail(mode, "an integer in range", value);
    }
    if (mode == BeanRead::Lenient && value.is_string()) {
        bool ok = false;
        // The whole text must be a decimal integer: "12.9" fails here, although the JSON number
        // 12.9 is cut to 12.
        const qint64 number = textOf(value).toLongLong(&ok);
        if (ok)
            out = number;
        return ok;
    }
    return fail(mode, "a number", value);
}

bool readScalar(const Json &value, int &out, BeanRead mode)
{
    // Reading into a wider variable keeps out untouched when the value fits qint64 but not int,
    // such as 3000000000.
    qint64 wide = 0;
    if (!readScalar(value, wide, mode))
        return false;
    if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max())
        return fail(mode, "an integer in range", value);
    out = static_cast<int>(wide);
    return true;
}

bool readScalar(const Json &value, double &out, BeanRead mode)
{
    if (value.is_number()) {
        out = value.get<double>();
        return true;
    }
    if (mode == BeanRead::Lenient && value.is_string()) {
        bool ok = false;
        const double number = textOf(value).toDouble(&ok);
        if (!ok || !std::isfinite(number))
            return false;
        out = number;
        return true;
    }
    return fail(mode, "a number", value);
}

bool readScalar(const Json &value, bool &out, BeanRead mode)
{
    if (value.is_boolean()) {
        out = value.get<bool>();
        return true;
    }
    if (mode == BeanRead::Lenient) {
        if (value.is_number()) {
            const double number = value.get<double>();
            // Compared as a double, so 1 and 1.0 both count as true, while 2 or 0.5 is refused.
            if (number != 0 && number != 1)
                return false;
            out = number == 1;
            return true;
        }
        if (value.is_string()) {
            const QString text = textOf(value).toLower();
            if (text == QLatin1String("1") || text == QLatin1String("true"))
                out = true;
            else if (text == QLatin1String("0") || text == QLatin1String("false"))
                out = false;
            else
                return false;
            return true;
        }
    }
    return fail(mode, "a boolean", value);
}

bool readScalar(const Json &value, QString &out, BeanRead mode)
{
    if (value.is_string()) {
        // Kept exactly as sent; only the number and boolean conversions trim their text.
        out = QString::fromStdString(value.get_ref<const std::string &>());
        return true;
    }
    if (mode == BeanRead::Lenient && value.is_number()) {
        out = QString::fromStdString(value.dump());
        return true;
    }
    return fail(mode, "a string", value);
}

// Accepts every kind in both modes, so a null inside a list of Json stays an element.
bool readScalar(const Json &value, Json &out, BeanRead)
{
    out = value;
    return true;
}

Json writeScalar(qint64 value)
{
    return value;
}

Json writeScalar(int value)
{
    return value;
}

Json writeScalar(double value)
{
    return value;
}

Json writeScalar(bool value)
{
    return value;
}

Json writeScalar(const QString &value)
{
    return value.toStdString();
}

Json writeScalar(const Json &value)
{
    return value;
}

} // namespace movra::platform::bean_detail
