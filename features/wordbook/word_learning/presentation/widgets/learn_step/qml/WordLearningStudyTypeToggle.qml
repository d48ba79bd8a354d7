import QtQuick
import Movra.Core.Sizing
import Movra.Core.Theme
import Movra.Shared.Widgets

// "音节拆分" and "自然拼读", each only when available; a tap selects its mode
// (1 syllable, 2 phonics), also when it is current. Neither available: an
// empty box.
Item {
    id: toggle

    property bool syllableAvailable: false
    property bool phonicsAvailable: false
    property int studyMode: 0

    signal selected(int mode)

    readonly property bool empty: !syllableAvailable && !phonicsAvailable

    implicitWidth: empty ? 0 : parent ? parent.width : 0
    implicitHeight: empty ? 0 : Sizing.isPadLandscape ? Sizing.rpx(204) : Sizing.calcWidth(120)
    height: implicitHeight

    Row {
        anchors.centerIn: parent
        spacing: toggle.syllableAvailable && toggle.phonicsAvailable ? Sizing.rpx(70) : 0
        visible: !toggle.empty

        Repeater {
            model: [
                { mode: 1, label: "音节拆分", shown: toggle.syllableAvailable },
                { mode: 2, label: "自然拼读", shown: toggle.phonicsAvailable }
            ]
            Item {
                id: option
                required property var modelData
                readonly property bool current: toggle.studyMode === modelData.mode
                objectName: "studyType" + modelData.mode
                visible: modelData.shown
                // Re-evaluated while the toggle is torn down.
                width: visible && toggle ? Math.max(toggle.width * 0.3, Sizing.rpx(200)) : 0
                height: Sizing.landscapeRpx(80)

                DecoratedBox {
                    anchors.fill: parent
                    radius: height / 2
                    color: option.current ? "transparent" : Theme.colors.white
                    gradient: option.current ? Theme.gradients.orangeDeepGradient : null
                    borderColor: Theme.colors.brandOrange
                    borderWidth: option.current ? 1 : 2
                }
                Text {
                    anchors.centerIn: parent
                    text: option.modelData.label
                    textFormat: Text.PlainText
                    font.family: Theme.fontFamily
                    font.bold: true
                    font.pixelSize: Sizing.landscapeRpx(Theme.metrics.v(32, 38))
                    color: option.current ? Theme.colors.white : Theme.colors.textPrimary
                }
                TapHandler { onTapped: toggle.selected(option.modelData.mode) }
            }
        }
    }
}
