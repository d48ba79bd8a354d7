#pragma once

// The pupil's spelling settings, kept as JSON under "formPhonetic".

#include "platform/json/bean.h"

#include <QString>

namespace movra::features::wordbook::spell_exercise {

// name: "英文" reads the English word, "中文" the Chinese meaning, "不播报"
// nothing.
#define MOVRA_SPELL_EXERCISE_FORM_FIELDS(F)                                                        \
    F(bool, phonetic, .def = true)                                                                 \
    F(bool, hint, .def = true)                                                                     \
    F(bool, paraphrase, .def = true)                                                               \
    F(bool, wrong, .def = true)                                                                    \
    F(bool, next, .def = true)                                                                     \
    F(QString, name, .def = QStringLiteral("英文"))

struct SpellExerciseForm
{
    MOVRA_BEAN(SpellExerciseForm, MOVRA_SPELL_EXERCISE_FORM_FIELDS);

    // The stored text read strictly; any damage (not JSON, not an object, a
    // value of the wrong kind) gives the whole default.
    static SpellExerciseForm fromStoredText(const QString &text);
    // The six keys in order.
    QString toStoredText() const;
};

} // namespace movra::features::wordbook::spell_exercise
