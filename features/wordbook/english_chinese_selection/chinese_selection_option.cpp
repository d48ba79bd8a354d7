/*
 * Converts the selection setting to and from its stored JSON text, falling back to the struct's
 * defaults when the text cannot be used.
 */
#include "features/wordbook/english_chinese_selection/chinese_selection_option.h"

#include "platform/json/json.h"

namespace movra::features::wordbook::english_chinese_selection {

ChineseSelectionOption ChineseSelectionOption::fromStoredText(const QString &text)
{
    if (text.isEmpty())
        return {};
    // With exceptions turned off, malformed text gives a discarded value, which is not an object
    // and so ends in the default below.
    const platform::Json stored = platform::Json::parse(text.toStdString(), nullptr, false);
    if (!stored.is_object())
        return {};
    const auto wrong = stored.find("wrong");
    if (wrong == stored.end())
        return {};
    if (!wrong->is_boolean())
        return {};
    return ChineseSelectionOption{wrong->get<bool>()};
}

QString ChineseSelectionOption::toStoredText() const
{
    return QString::fromStdString(platform::Json{{"wrong", wrong}}.dump());
}

} // namespace movra::features::wordbook::english_chinese_selection
