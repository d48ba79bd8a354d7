import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets

// The settings row: the speed (its glyph, "倍速"), the cover mode ("无遮盖",
// "遮中文", "遮英文" with their eyes) and "导出PDF". The speed menu opens in
// `menuLayer` (an item over the whole window) over a barrier that
// dismisses it, its bottom-left corner at the row's top-left; it follows
// selectCheck after the current frame, at once when the view starts with it.
Item {
    id: view
    objectName: "seriesSettingView"

    property int speedIndex: 0
    property var speeds: []
    property int transShow: 1
    property bool selectCheck: false
    property Item menuLayer: null
    property var speedAction: null
    // (index)
    property var speedSelectAction: null
    property var dismissAction: null
    property var coverAction: null
    property var exportAction: null

    property bool menuShown: selectCheck
    readonly property string folder: "assets/image/word-book/series-of-words/"
    readonly property var coverLabels: ({ 1: "无遮盖", 2: "遮中文", 3: "遮英文" })
    readonly property string coverAsset: transShow === 2 ? folder + "eye-cn.png"
                                        : transShow === 3 ? folder + "eye-en.png" : folder + "eyes-show.png"

    implicitHeight: Sizing.rpx(110)

    Component.onCompleted: menuShown = selectCheck
    onSelectCheckChanged: Qt.callLater(function() {
        if (view && view.menuShown !== view.selectCheck)
            view.menuShown = view.selectCheck
    })

    function call(action) {
        if (typeof action === "function")
            action()
    }

    component SettingButton: Item {
        id: button
        property string label
        default property alias glyph: glyphHost.data
        signal tap()
        width: parent.width / 3
        height: parent.height
        Row {
            anchors.centerIn: parent
            spacing: Sizing.rpx(10)
            Item {
                id: glyphHost
                width: Math.max(Sizing.rpx(48), children.length > 0 ? children[0].implicitWidth : 0)
                height: Sizing.rpx(48)
                anchors.verticalCenter: parent.verticalCenter
            }
            Text {
                objectName: button.objectName + "Label"
                anchors.verticalCenter: parent.verticalCenter
                text: button.label
                textFormat: Text.PlainText
                color: Theme.colors.textPrimary
                font.family: Theme.fontFamily
                font.pixelSize: Sizing.rpx(26)
            }
        }
        TapHandler { onTapped: button.tap() }
    }

    Row {
        id: row
        anchors.fill: parent
        SettingButton {
            objectName: "seriesSpeedButton"
            label: "倍速"
            onTap: view.call(view.speedAction)
            SpeedIcon {
                anchors.centerIn: parent
                speed: view.speeds.length > view.speedIndex ? view.speeds[view.speedIndex] : 1
                size: Sizing.rpx(90)
            }
        }
        SettingButton {
            objectName: "seriesCoverButton"
            label: view.coverLabels[view.transShow] || "无遮盖"
            onTap: view.call(view.coverAction)
            AppImageAsset {
                objectName: "seriesCoverPicture"
                asset: view.coverAsset
            }
        }
        SettingButton {
            objectName: "seriesExportButton"
            label: "导出PDF"
            onTap: view.call(view.exportAction)
            AppImageAsset {
                asset: view.folder + "export-pdf.png"
            }
        }
    }

    component AppImageAsset: AssetIconButton {
        anchors.centerIn: parent
        size: Sizing.rpx(44)
        enabled: false
    }

    Item {
        id: overlay
        parent: view.menuLayer
        visible: view.menuShown && view.menuLayer !== null
        anchors.fill: parent
        z: 1000
        // The row's top-left in the layer, taken again after the window changed.
        property point corner: Qt.point(0, 0)
        function place() {
            if (view && view.menuLayer)
                corner = view.mapToItem(overlay, 0, 0)
        }
        onVisibleChanged: if (visible) { place(); Qt.callLater(place) }
        onWidthChanged: Qt.callLater(place)
        onHeightChanged: Qt.callLater(place)
        MouseArea {
            objectName: "seriesSpeedBarrier"
            anchors.fill: parent
            onClicked: view.call(view.dismissAction)
        }
        SeriesSpeedSelect {
            x: overlay.corner.x
            y: overlay.corner.y - height
            speeds: view.speeds
            current: view.speedIndex
            selectAction: view.speedSelectAction
        }
    }
}
