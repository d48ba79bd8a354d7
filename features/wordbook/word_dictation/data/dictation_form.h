#pragma once

// The pupil's dictation setting, kept as JSON under "word_dictation_setting".

#include <QString>

#include <cstddef>
#include <functional>

namespace movra::features::wordbook::word_dictation {

struct DictationForm
{
    // After the English word, its syllables one by one (automatic runs).
    bool syllable = false;
    // On to the next word by itself; manual buttons otherwise.
    bool automatic = true;
    // Seconds after a word's last pass.
    int interval = 5;
    // Passes per word.
    int times = 2;

    // The stored text read strictly: only booleans for the flags and JSON
    // integers for the numbers (5.0 or "7" do not count); any damage gives
    // the whole default. Values are not range-checked.
    static DictationForm fromStoredText(const QString &text);
    // {"syllable","automatic","interval","times"} in this order.
    QString toStoredText() const;

    bool operator==(const DictationForm &) const = default;
};

} // namespace movra::features::wordbook::word_dictation

template<>
struct std::hash<movra::features::wordbook::word_dictation::DictationForm>
{
    std::size_t operator()(const movra::features::wordbook::word_dictation::DictationForm &form) const noexcept;
};
