/*
 * Carries an edit from QML to formatSpellEdit() and back: text and both selection ends travel
 * together, so the caret can follow when the text changes, and return under the same three names.
 */
#include "features/wordbook/spell_exercise/spell_input_filter.h"

#include "features/wordbook/spell_exercise/spell_answer.h"

namespace movra::features::wordbook::spell_exercise {

QVariantMap SpellInputFilter::formatEdit(const QString &text, int selectionBase, int selectionExtent) const
{
    const SpellEditValue shown = formatSpellEdit(SpellEditValue{text, selectionBase, selectionExtent});
    return {{QStringLiteral("text"), shown.text},
            {QStringLiteral("selectionBase"), shown.selectionBase},
            {QStringLiteral("selectionExtent"), shown.selectionExtent}};
}

} // namespace movra::features::wordbook::spell_exercise

#include "moc_spell_input_filter.cpp"
