import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets

// A menu cell's face: a light-grey circle with the cell's content over its
// hint line.
Item {
    id: cell
    property int menu: 0
    property string hint
    property string glyph
    property bool highlighted: false
    property real speed: 1

    readonly property bool tabletLandscape: Sizing.isPadLandscape
    readonly property real circle: menu === 0 || Sizing.isPhonePortrait
                                   ? Sizing.calcWidth(140, { landscapeVue: 40 })
                                   : (tabletLandscape ? Sizing.calcWidth(140, { landscapeVue: 40 }) : Sizing.calcWidth(120))
    readonly property color accent: highlighted ? "#FF7000" : "#333333"

    implicitHeight: Math.max(Sizing.calcWidth(240, { landscapeVue: 60 }), column.implicitHeight)

    Column {
        id: column
        anchors.centerIn: parent
        width: parent.width
        spacing: Sizing.rpx(10)

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: cell.circle
            height: width
            radius: width / 2
            color: "#F2F2F2"

            SpeedIcon {
                visible: cell.menu === 0
                anchors.centerIn: parent
                size: Math.min(parent.width, Sizing.calcWidth(100, { landscapeVue: 70 }))
                speed: cell.speed
                active: cell.highlighted
                textColor: cell.accent
                font: Qt.font({ family: Theme.fontFamily, pixelSize: Sizing.calcWidth(60, { landscapeVue: 25 }) })
            }
            StudyIcon {
                visible: cell.menu !== 0
                anchors.centerIn: parent
                width: cell.menu === 4 ? Math.max(cell.circle - Sizing.rpx(30), 0) : cell.circle * 0.6
                height: width
                glyph: cell.glyph
                active: cell.highlighted
                color: cell.menu === 2 ? (cell.highlighted ? "#FF7000" : "#000000") : null
            }
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: cell.hint
            elide: Text.ElideRight
            maximumLineCount: 1
            font.family: Theme.fontFamily
            font.pixelSize: Sizing.isPhonePortrait ? Sizing.calcWidth(50) : Sizing.calcWidth(44, { landscapeVue: 15 })
            color: cell.accent
        }
    }
}
