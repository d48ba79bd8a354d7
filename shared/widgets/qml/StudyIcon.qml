import QtQuick
import Movra.Core.Theme
import Movra.Shared.Widgets

// A study glyph by its name ("coverAll", "speed10"), drawn contain-fitted and
// centred. With `color` the glyph takes that colour; without one a tinted
// glyph takes the brand orange when `active`, else the secondary grey, and
// the others keep their own colours.
Item {
    id: icon

    property string glyph
    property bool active: false
    // A colour, or null for the rule above.
    property var color: null

    readonly property alias tinted: picture.tinted
    readonly property alias sizeFactor: picture.sizeFactor
    readonly property alias asset: picture.asset
    readonly property bool tinting: icon.color !== null && icon.color !== undefined || picture.tinted
    readonly property color effectiveColor: icon.color !== null && icon.color !== undefined ? icon.color
                                            : active ? Theme.colors.brandOrangeDeep : Theme.colors.textSecondary

    implicitWidth: 18
    implicitHeight: 18

    StudyGlyphPicture {
        id: picture
        objectName: "studyGlyphPicture"
        anchors.fill: parent
        glyph: icon.glyph
        tinting: icon.tinting
        tint: icon.effectiveColor
    }
}
