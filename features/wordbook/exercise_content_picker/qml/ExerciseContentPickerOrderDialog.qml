import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets

// The word order dialog (ExerciseContentPickerOrderDialog::show): a card
// with "学习顺序", the close picture and three tiles, "正序" 1, "倒序" 2 and
// "乱序" 3. It fades in from a scale of 1.2 in 300 ms and leaves the same
// way before it closes with the tile's number, or with none from the close
// picture.
Item {
    id: root
    objectName: "pickerOrderDialog"

    readonly property int duration: AccessibilityHints.reduceMotion ? 0 : 300
    property bool closing: false

    anchors.fill: parent

    function finish(value) {
        if (closing)
            return
        closing = true
        leave.value = value
        leave.start()
    }

    Rectangle {
        id: card
        objectName: "pickerOrderCard"

        readonly property real padding: Sizing.dw(26, 18)

        width: Math.min(root.width * 0.86, Sizing.dw(520, 330))
        height: content.height + 2 * padding
        anchors.centerIn: parent
        radius: Sizing.dw(18, 14)
        color: Theme.colors.white
        opacity: 0
        scale: 1.2

        Column {
            id: content
            x: card.padding
            y: card.padding
            width: card.width - 2 * card.padding
            spacing: Sizing.dw(24, 18)

            Item {
                width: content.width
                height: Math.max(title.height, close.height)

                ExerciseContentSectionTitle {
                    id: title
                    anchors.verticalCenter: parent.verticalCenter
                    text: "学习顺序"
                }
                Image {
                    id: close
                    objectName: "pickerOrderClose"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    width: Sizing.dw(30, 24)
                    height: width
                    sourceSize: Qt.size(64, 64)
                    source: "qrc:/assets/image/word-book/mask_close.png"

                    TapHandler { onTapped: root.finish(undefined) }
                }
            }
            Row {
                id: tiles
                width: content.width
                readonly property real tileWidth: (width - 2 * spacing) / 3
                spacing: Sizing.dw(16, 10)

                Repeater {
                    model: [
                        { label: "正序", picture: "positive.png", value: 1 },
                        { label: "倒序", picture: "inverted.png", value: 2 },
                        { label: "乱序", picture: "out.png", value: 3 }
                    ]

                    Column {
                        required property var modelData
                        objectName: "pickerOrderTile" + modelData.value
                        width: tiles.tileWidth
                        spacing: Sizing.dw(10, 7)

                        Image {
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: Math.min(parent.width, Sizing.dw(104, 70))
                            height: width
                            sourceSize: Qt.size(160, 160)
                            source: "qrc:/assets/image/word-book/" + parent.modelData.picture
                        }
                        Text {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: parent.modelData.label
                            textFormat: Text.PlainText
                            color: Theme.colors.textTitle
                            font.family: Theme.fontFamily
                            font.pixelSize: Sizing.dw(18, 14)
                        }
                        TapHandler {
                            onTapped: root.finish(parent.modelData.value)
                        }
                    }
                }
            }
        }
    }

    ParallelAnimation {
        id: enter
        running: true
        NumberAnimation {
            target: card; property: "opacity"; to: 1; duration: root.duration; easing.type: Easing.InOutQuad
        }
        NumberAnimation {
            target: card; property: "scale"; from: 1.2; to: 1; duration: root.duration; easing.type: Easing.InOutQuad
        }
    }
    SequentialAnimation {
        id: leave
        property var value
        ScriptAction { script: enter.stop() }
        ParallelAnimation {
            NumberAnimation {
                target: card; property: "opacity"; to: 0; duration: root.duration; easing.type: Easing.InOutQuad
            }
            NumberAnimation {
                target: card; property: "scale"; to: 1.2; duration: root.duration; easing.type: Easing.InOutQuad
            }
        }
        ScriptAction {
            script: leave.value === undefined ? dialog.dismiss() : dialog.close(leave.value)
        }
    }
}
