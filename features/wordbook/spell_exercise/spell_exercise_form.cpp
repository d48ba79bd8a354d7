/*
 * Converts the spelling settings between their struct and the stored JSON text, using the
 * conversions that the bean macro defines here.
 */
#include "features/wordbook/spell_exercise/spell_exercise_form.h"

#include "platform/json/json_parse.h"

namespace movra::features::wordbook::spell_exercise {

MOVRA_BEAN_DEFINE(SpellExerciseForm, MOVRA_SPELL_EXERCISE_FORM_FIELDS)

SpellExerciseForm SpellExerciseForm::fromStoredText(const QString &text)
{
    if (text.isEmpty())
        return {};
    try {
        const platform::Json json = platform::parseJson(text.toStdString());
        // Valid JSON such as [] or 5 parses without an exception, so it needs its own check.
        if (!json.is_object())
            return {};
        return fromJson(json);
    } catch (const std::exception &) {
        return {};
    }
}

QString SpellExerciseForm::toStoredText() const
{
    return QString::fromStdString(toJson().dump());
}

} // namespace movra::features::wordbook::spell_exercise
