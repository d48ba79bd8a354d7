import QtQuick
import Movra.Core.Sizing

// Phonics mode (type 2): the phonics tiles of the word.
SpellTileContent {
    objectName: "spellPhonicsContent"
    emptyText: "无自然拼读"
    phoneticGap: Sizing.landscapeRpx(30)
}
