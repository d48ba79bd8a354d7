import QtQuick
import Movra.Core.Sizing

// Syllable mode (type 1): the syllable tiles of the word.
SpellTileContent {
    objectName: "spellSyllableSplitContent"
    emptyText: "单音节，无拆分"
    phoneticGap: Sizing.calcWidth(60)
}
