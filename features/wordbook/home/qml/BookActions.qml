import QtQuick
import Movra.Core.Theme
import Movra.VantoImage

// The three actions under the book progress, separated by white dividers.
Item {
    id: actions

    required property var metrics
    property var heatmapAction: null
    property var learningRecordAction: null
    property var clearRecordAction: null

    implicitHeight: metrics.actionsHeight

    Row {
        anchors.fill: parent
        spacing: actions.metrics.dividerWidth
        Repeater {
            model: [
                { name: "heatmap", label: "考频热力图", icon: "assets/image/word-book/index/check-heat-map.png" },
                { name: "learningRecord", label: "学习记录", icon: "assets/image/word-book/index/learning-record.png" },
                { name: "clearRecord", label: "清空记录", icon: "assets/image/word-book/index/clear-record.png" }
            ]
            delegate: Item {
                id: part
                required property var modelData
                required property int index
                objectName: "bookAction_" + modelData.name
                readonly property var action: index === 0 ? actions.heatmapAction
                                              : index === 1 ? actions.learningRecordAction : actions.clearRecordAction
                width: (actions.width - 2 * actions.metrics.dividerWidth) / 3
                height: actions.height

                Rectangle {
                    anchors.fill: parent
                    visible: tap.pressed
                    color: Theme.colors.mask
                    radius: part.index === 1 ? 0 : actions.metrics.actionsRadius
                    // Only the outer bottom corner is curved.
                    Rectangle {
                        visible: part.index !== 1
                        color: parent.color
                        width: parent.width
                        height: parent.height / 2
                    }
                    Rectangle {
                        visible: part.index !== 1
                        color: parent.color
                        x: part.index === 0 ? parent.width / 2 : 0
                        width: parent.width / 2
                        height: parent.height
                    }
                }
                Row {
                    anchors.centerIn: parent
                    spacing: actions.metrics.actionGap
                    width: Math.min(implicitWidth, part.width)
                    AppImage {
                        anchors.verticalCenter: parent.verticalCenter
                        asset: part.modelData.icon
                        imageWidth: actions.metrics.actionIcon
                        imageHeight: actions.metrics.actionIcon
                        fit: "contain"
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.min(implicitWidth, part.width - actions.metrics.actionIcon - parent.spacing)
                        text: part.modelData.label
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        color: Theme.colors.textRegular
                        font.family: Theme.fontFamily
                        font.pixelSize: actions.metrics.actionFont
                    }
                }
                MouseArea {
                    id: tap
                    anchors.fill: parent
                    enabled: typeof part.action === "function"
                    onClicked: part.action()
                }
            }
        }
    }
    // The dividers.
    Repeater {
        model: 2
        delegate: Rectangle {
            required property int index
            x: (index + 1) * (actions.width - 2 * actions.metrics.dividerWidth) / 3 + index * actions.metrics.dividerWidth
            width: actions.metrics.dividerWidth
            height: actions.height
            color: "white"
        }
    }
}
