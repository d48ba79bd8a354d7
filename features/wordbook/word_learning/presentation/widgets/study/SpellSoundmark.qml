import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Features.Wordbook.WordKit

// The exercises' phonetic line with its sound icon: the segments given, or
// the text alone in the main text colour, between slashes, letters spaced
// 1.5. The whole line is one tap target.
// Properties: text, parts ([{ text, color }]; empty: the text), playing,
// fontSize, iconWidth, iconHeight, padding (NaN: the line's), gap (NaN:
// the line's default between segments).
// Signal: tapped().
WordLearningStudyPhonetic {
    id: mark
    objectName: "spellSoundmark"

    property string text
    property var parts: []
    property bool playing: false
    property real padding: NaN
    property real gap: NaN

    segments: parts && parts.length > 0 ? parts : [{ text: mark.text, color: Theme.colors.textPrimary }]
    speaking: playing
    tapEnabled: true
    letterSpacing: 1.5
    horizontalPadding: isNaN(padding) ? Sizing.rpx(30) : padding
    segmentGap: isNaN(gap) ? Sizing.rpx(1) : gap
}
