/*
 * Converts the dictation setting to and from its stored JSON text, and hashes it. Reading is all
 * or nothing: each field is checked for its kind, and one bad field discards those already read.
 * Writing puts down all four fields under the same keys that reading looks for, so a key changed
 * on one side must be changed on the other.
 */
#include "features/wordbook/word_dictation/data/dictation_form.h"

#include "platform/json/json_parse.h"

#include <QHash>

#include <limits>

namespace movra::features::wordbook::word_dictation {

namespace {

// A present key must hold the kind asked for; a missing one keeps `out`.
template<typename Check, typename T>
bool dictationFormField(const platform::Json &object, const char *key, Check isKind, T &out)
{
    const auto it = object.find(key);
    if (it == object.end())
        return true;
    // Checked before get, which would otherwise convert between kinds, such as a float to an
    // integer.
    if (!isKind(*it))
        return false;
    out = it->template get<T>();
    return true;
}

} // namespace

// Missing keys are no damage: {"times":3} gives 3 passes and defaults for the rest, while
// {"times":3,"interval":"7"} gives the default for everything, times included.
DictationForm DictationForm::fromStoredText(const QString &text)
{
    if (text.isEmpty())
        return {};
    try {
        const platform::Json json = platform::parseJson(text.toStdString());
        if (!json.is_object())
            return {};
        const auto isBool = [](const platform::Json &v) { return v.is_boolean(); };
        // The value is compared as 64 bits before it is narrowed to int, so 2147483648 is refused
        // and does not wrap to a negative number.
        const auto isInt = [](const platform::Json &v) {
            return v.is_number_integer() && v.get<qint64>() >= std::numeric_limits<int>::min()
                && v.get<qint64>() <= std::numeric_limits<int>::max();
        };
        DictationForm form;
        if (dictationFormField(json, "syllable", isBool, form.syllable)
            && dictationFormField(json, "automatic", isBool, form.automatic)
            && dictationFormField(json, "interval", isInt, form.interval)
            && dictationFormField(json, "times", isInt, form.times))
            return form;
        return {};
    } catch (const std::exception &) {
        // Text that is not JSON ends here, as the parser reports it by throwing.
        return {};
    }
}

QString DictationForm::toStoredText() const
{
    platform::Json json = platform::Json::object();
    json["syllable"] = syllable;
    json["automatic"] = automatic;
    json["interval"] = interval;
    json["times"] = times;
    return QString::fromStdString(json.dump());
}

} // namespace movra::features::wordbook::word_dictation

std::size_t std::hash<movra::features::wordbook::word_dictation::DictationForm>::operator()(
    const movra::features::wordbook::word_dictation::DictationForm &form) const noexcept
{
    // Covers the same four fields that equality compares. The seed is fixed, so equal forms hash
    // alike.
    return qHashMulti(0, form.syllable, form.automatic, form.interval, form.times);
}
