#include "features/wordbook/walkman/walkman_option.h"

#include "platform/json/json.h"

#include <cmath>
#include <limits>

namespace movra::features::wordbook::walkman {
namespace {

using platform::Json;

struct Damaged
{
};

bool switchOf(const Json &object, const char *key, bool fallback)
{
    const auto found = object.find(key);
    if (found == object.end() || found->is_null())
        return fallback;
    if (!found->is_boolean())
        throw Damaged{};
    return found->get<bool>();
}

const Json *numberOf(const Json &object, const char *key)
{
    const auto found = object.find(key);
    if (found == object.end() || found->is_null())
        return nullptr;
    if (!found->is_number())
        throw Damaged{};
    return &*found;
}

// Truncated towards zero, held inside qint64.
qint64 truncatedOf(const Json &number)
{
    if (!number.is_number_float())
        return number.is_number_unsigned() && number.get<quint64>() > quint64(std::numeric_limits<qint64>::max())
                   ? std::numeric_limits<qint64>::max()
                   : number.get<qint64>();
    const double value = std::trunc(number.get<double>());
    if (std::isnan(value))
        throw Damaged{};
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
    const Json decoded = Json::parse(text->toStdString(), nullptr, false);
    if (decoded.is_discarded() || !decoded.is_object())
        return {};
    try {
        WalkmanOption option;
        option.follow = switchOf(decoded, "follow", true);
        option.syllable = switchOf(decoded, "syllable", true);
        option.chinese = switchOf(decoded, "chinese", true);
        option.letter = switchOf(decoded, "letter", false);
        option.img = switchOf(decoded, "img", true);
        if (const Json *times = numberOf(decoded, "times"))
            option.times = truncatedOf(*times);
        if (const Json *interval = numberOf(decoded, "interval"))
            option.interval = interval->get<double>();
        return option;
    } catch (const Damaged &) {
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
