#pragma once

#include <QString>

namespace movra::features::wordbook::spell_exercise {

// One piece of a word in the tile modes: as an answer box (selectValue and
// selectOptionsIndex say which option it holds) or as an option chip
// (selectIndex says which box holds it, -1 free).
struct SpellLetterTile
{
    QString wordsLetter;
    QString letterSymbol;
    // The phonics piece's symbol as shown, when not empty.
    QString letterSymbolShow;
    // The phonics piece's clip name in the voice assets.
    QString letterSymbolFile;
    // The syllable's sound address.
    QString letterVoice;
    QString wordsSymbolColor;
    QString selectValue;
    int selectIndex = -1;
    int selectOptionsIndex = -1;

    bool operator==(const SpellLetterTile &) const = default;
};

} // namespace movra::features::wordbook::spell_exercise
