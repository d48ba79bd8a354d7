#pragma once

// The selection exercise's one setting, stored as {"wrong": true|false}
// under "chinese-selection-option".

#include <QString>

namespace movra::features::wordbook::english_chinese_selection {

struct ChineseSelectionOption
{
    // Wrong answers also go to the pupil's wrong-word book.
    bool wrong = true;

    ChineseSelectionOption copyWith(bool nextWrong) const { return ChineseSelectionOption{nextWrong}; }
    bool operator==(const ChineseSelectionOption &) const = default;

    // The default for an empty text, text that is not JSON, not an object,
    // or a "wrong" that is not a boolean.
    static ChineseSelectionOption fromStoredText(const QString &text);
    QString toStoredText() const;
};

} // namespace movra::features::wordbook::english_chinese_selection
