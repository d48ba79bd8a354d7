import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets

// One number badge of the PK bar: a rounded pill with the number and an
// arrow, a round icon disc over its left end; the whole badge is one tap
// target. A given number counts up from 0 the first time and from the
// shown value whenever it changes (800 ms, ease-out, whole numbers); an
// absent one shows `absentText` as it is.
Item {
    id: badge

    property string icon
    // A number, or null / undefined for none.
    property var value: null
    property string absentText: ""
    // Which of the theme's two badge colours fills pill and disc.
    property bool styleFlag: false
    property var tapAction: null
    property color foreground: Theme.colors.white

    readonly property bool hasValue: typeof value === "number" && !isNaN(value)
    readonly property string shownText: hasValue ? String(Math.round(counter)) : absentText
    readonly property color fill: styleFlag ? Theme.gradients.gameBadgeColors.gold
                                            : Theme.gradients.gameBadgeColors.beige
    readonly property real discSize: Math.max(30, Sizing.landscapeRpx(52))
    readonly property real pillHeight: Math.max(24, Sizing.landscapeRpx(40))

    // Shown only while there is a value, so it starts from 0 the first time.
    property real counter: 0
    Behavior on counter {
        NumberAnimation { duration: 800; easing.type: Easing.OutCubic }
    }
    // Tested here, not through hasValue: that binding may not follow yet.
    onValueChanged: if (typeof value === "number" && !isNaN(value)) counter = value
    Component.onCompleted: if (hasValue) counter = value

    implicitWidth: discSize / 2 + pill.width
    implicitHeight: discSize

    Rectangle {
        id: pill
        x: badge.discSize / 2
        anchors.verticalCenter: parent.verticalCenter
        width: badge.discSize / 2 + label.implicitWidth + arrow.width + Math.max(9, Sizing.landscapeRpx(18))
        height: badge.pillHeight
        radius: height / 2
        color: badge.fill

        Text {
            id: label
            objectName: "gameNavBadgeText"
            x: badge.discSize / 2 + Math.max(3, Sizing.landscapeRpx(6))
            anchors.verticalCenter: parent.verticalCenter
            text: badge.shownText
            textFormat: Text.PlainText
            color: badge.foreground
            font.family: Theme.fontFamily
            font.pixelSize: Math.round(badge.pillHeight * 0.6)
            font.weight: Font.Bold
        }
        Image {
            id: arrow
            anchors.left: label.right
            anchors.leftMargin: Math.max(2, Sizing.landscapeRpx(4))
            anchors.verticalCenter: parent.verticalCenter
            width: badge.pillHeight * 0.5
            height: width
            source: "qrc:/assets/image/game/right.png"
            sourceSize: Qt.size(32, 32)
        }
    }
    Rectangle {
        width: badge.discSize
        height: badge.discSize
        radius: width / 2
        color: badge.fill
        Image {
            anchors.centerIn: parent
            width: parent.width * 0.86
            height: width
            source: badge.icon.length > 0 ? "qrc:/" + badge.icon : ""
            sourceSize: Qt.size(80, 80)
        }
    }
    TapHandler {
        gesturePolicy: TapHandler.WithinBounds
        onTapped: if (typeof badge.tapAction === "function") badge.tapAction()
    }
}
