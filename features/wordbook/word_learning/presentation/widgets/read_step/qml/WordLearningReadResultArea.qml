import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Features.Wordbook.WordLearning

// The phones of the read step's evaluation: one bubble per phone of the
// first word, in a centred row aligned at the bottom and scaled down as a
// whole when it is wider than the area, while there are 1 to 8 phones (phone
// layout) or 1 to 10 (other layouts); otherwise the word's score card.
// Nothing without per-word results.
//   textScoreList: list of word maps (phoneList of phone maps)
//   score: int   phonetic, wordName: string   compact: bool
// Signal: phoneTapped(ipaId)
Item {
    id: area
    objectName: "readResultArea"

    property var textScoreList: []
    property int score: 0
    property string phonetic
    property string wordName
    property bool compact: true

    signal phoneTapped(string ipaId)

    readonly property var words: Array.isArray(textScoreList) ? textScoreList : []
    readonly property var phones: {
        if (words.length === 0)
            return []
        const list = words[0] && words[0].phoneList
        return Array.isArray(list) ? list : []
    }
    readonly property string shown: words.length === 0 ? "none"
                                    : WordLearningReadRules.showsPhones(phones.length, Sizing.isPhonePortrait) ? "phones"
                                    : "card"
    // The tallest bubble: the bubbles stand on one baseline in boxes of its height.
    readonly property real tallest: {
        let bar = 0
        for (const phone of phones)
            bar = Math.max(bar, Sizing.rpx(WordLearningReadRules.barHeightRpx(phone ? phone.phoneScore : undefined,
                                                                               Sizing.isPhonePortrait,
                                                                               Sizing.isPadLandscape, compact)))
        return bar + 3 * Sizing.landscapeRpx(44)
    }
    readonly property real fit: shown === "phones" && row.implicitWidth > width && width > 0 ? width / row.implicitWidth : 1

    // The bubbles' height is known before the row lays them out (at the next
    // polish), so the area shows together with the score.
    implicitHeight: shown === "phones" ? tallest * fit : shown === "card" ? card.implicitHeight : 0

    Row {
        id: row
        objectName: "readPhoneRow"
        visible: area.shown === "phones"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        spacing: Sizing.landscapeRpx(10)
        scale: area.fit
        transformOrigin: Item.Bottom

        Repeater {
            model: area.shown === "phones" ? area.phones : []
            Item {
                required property var modelData
                width: bubble.implicitWidth
                height: area.tallest
                WordLearningReadScoreBubble {
                    id: bubble
                    anchors.bottom: parent.bottom
                    phone: parent.modelData
                    compact: area.compact
                    onTapped: function(ipaId) { area.phoneTapped(ipaId) }
                }
            }
        }
    }

    WordLearningReadWordScoreCard {
        id: card
        visible: area.shown === "card"
        anchors.horizontalCenter: parent.horizontalCenter
        phonetic: area.phonetic
        wordName: area.wordName
        score: area.score
        compact: area.compact
    }
}
