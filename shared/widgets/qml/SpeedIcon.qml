import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets

// The playback-speed glyph of `speed`: the glyph of 0.5, 0.8, 1.0, 1.2, 1.25,
// 1.5 or 2.0 (exact values) at `size` x its size factor / 18, else the speed
// as text ("3x", "0.75x").
Item {
    id: speedIcon

    property real speed: 1
    property real size: bottomBarSize
    property bool active: false
    property var color: null
    property font font: Qt.font({ family: Theme.fontFamily, pixelSize: 14 })
    property color textColor: Theme.colors.textTitle

    // The glyph size of the study bottom bars.
    readonly property real bottomBarSize: Sizing.isPad ? Sizing.rpx(144) : Sizing.rpx(100)

    readonly property string glyph: ({ "0.5": "speed05", "0.8": "speed08", "1": "speed10", "1.2": "speed12",
                                       "1.25": "speed125", "1.5": "speed15", "2": "speed20" })[String(speed)] || ""
    readonly property string label: glyph === "" ? String(speed) + "x" : ""

    implicitWidth: glyph !== "" ? glyphIcon.width : speedText.implicitWidth
    implicitHeight: glyph !== "" ? glyphIcon.height : speedText.implicitHeight

    StudyIcon {
        id: glyphIcon
        objectName: "speedGlyph"
        visible: speedIcon.glyph !== ""
        anchors.centerIn: parent
        glyph: speedIcon.glyph
        active: speedIcon.active
        color: speedIcon.color
        width: speedIcon.size * sizeFactor / 18
        height: width
    }

    Text {
        id: speedText
        objectName: "speedText"
        visible: speedIcon.glyph === ""
        anchors.centerIn: parent
        text: speedIcon.label
        textFormat: Text.PlainText
        font: speedIcon.font
        color: speedIcon.textColor
    }
}
