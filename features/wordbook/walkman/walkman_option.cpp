/*
 * Converts the walkman's settings to and from JSON text. Reading goes key by key through small
 * helpers that tell an absent value from a damaged one: absence keeps the default, while damage
 * throws a private marker that fromStoredText catches to return all defaults. No half-read option
 * reaches the caller.
 */
#include "features/wordbook/walkman/walkman_option.h"

#include "platform/json/json.h"

#include <cmath>
#include <limits>

namespace movra::features::wordbook::walkman {
namespace {

using platform::Json;

// Carries no data: it only unwinds from a helper to fromStoredText and does not leave this code.
struct DamagedWalkmanOption
{
};

bool walkmanSwitchOf(const Json &object, const char *key, bool fallback)
{
    const auto found = object.find(key);
    if (found == object.end() || found->is_null())
        return fallback;
    if (!found->is_boolean())
        throw DamagedWalkmanOption{};
    return found->get<bool>();
}

// The pointer leads into `object`, so it must not outlive the parsed document.
const Json *walkmanNumberOf(const Json &object, const char *key)
{
    const auto found = object.find(key);
    if (found == object.end() || found->is_null())
        return nullptr;
    if (!found->is_number())
        throw DamagedWalkmanOption{};
    return &*found;
}

// Truncated towards zero, held inside qint64.
qint64 walkmanTruncatedOf(const Json &number)
{
    // Integers skip the floating-point path, which would lose precision on large ones. An unsigned
    // value above the signed maximum is held at that maximum.
    if (!number.is_number_float())
        return number.is_number_unsigned() && number.get<quint64>() > quint64(std::numeric_limits<qint64>::max())
                   ? std::numeric_limits<qint64>::max()
                   : number.get<qint64>();
    const double value = std::trunc(number.get<double>());
    // A NaN would slip past both comparisons below and reach the cast, whose result would be
    // undefined.
    if (std::isnan(value))
        throw DamagedWalkmanOption{};
    // The bounds lie slightly inside the real limits of about 9.223e18, so the cast below stays in
    // range. Smaller values just lose their fraction: 2.9 gives 2 and -2.9 gives -2.
    if (value >= 9.2e18)
        return std::numeric_limits<qint64>::max();
    if (value <= -9.2e18)
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(value);
}

} // namespace

WalkmanOption WalkmanOption::fromStoredText(const std::optional<QString> &text)
{
    if (!text || text->isEmpty())
        return {};
    // The last argument turns exceptions off, so malformed text comes back as a discarded value.
    const Json decoded = Json::parse(text->toStdString(), nullptr, false);
    if (decoded.is_discarded() || !decoded.is_object())
        return {};
    try {
        WalkmanOption option;
        option.follow = walkmanSwitchOf(decoded, "follow", true);
        option.syllable = walkmanSwitchOf(decoded, "syllable", true);
        option.chinese = walkmanSwitchOf(decoded, "chinese", true);
        option.letter = walkmanSwitchOf(decoded, "letter", false);
        option.img = walkmanSwitchOf(decoded, "img", true);
        if (const Json *times = walkmanNumberOf(decoded, "times"))
            option.times = walkmanTruncatedOf(*times);
        if (const Json *interval = walkmanNumberOf(decoded, "interval"))
            option.interval = interval->get<double>();
        return option;
    } catch (const DamagedWalkmanOption &) {
        // Fields already read are dropped as well: {"follow": false, "times": "2"} gives follow
        // true again.
        return {};
    }
}

QString WalkmanOption::toStoredText() const
{
    const Json object{{"follow", follow}, {"syllable", syllable}, {"chinese", chinese}, {"letter", letter},
                      {"img", img},       {"times", times},       {"interval", interval}};
    return QString::fromStdString(object.dump());
}

} // namespace movra::features::wordbook::walkman
