import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets

// One unit of the units card: its mark (taps mark the unit), its name and
// arrow (taps open or close it; the arrow points down when closed, up when
// open), and while open a spinner, "暂无单词" or its words, each row a mark
// and the word (a tap anywhere on the row marks the word). The actions
// are functions of the unit index (and the word index).
Rectangle {
    id: item

    property int unitIndex: 0
    property string courseName
    // 1 nothing chosen, 2 all, 3 some.
    property int mark: 1
    property bool expanded: false
    property bool wordsLoading: false
    // [{wordName, checked}]
    property var words: []
    property var expandAction: null
    property var markUnitAction: null
    property var markWordAction: null

    readonly property real padding: Sizing.rpx(30)

    implicitHeight: header.height + (expanded ? body.height : 0)
    color: Theme.colors.white

    Item {
        id: header
        x: item.padding
        width: item.width - 2 * item.padding
        height: Sizing.rpx(96)

        SelectIcon {
            id: unitMark
            objectName: "pickerUnitMark" + item.unitIndex
            anchors.verticalCenter: parent.verticalCenter
            size: Sizing.rpx(40)
            selected: item.mark === 2
            halfSelected: item.mark === 3
            tappable: true
            onTap: if (typeof item.markUnitAction === "function") item.markUnitAction(item.unitIndex)
        }
        Text {
            objectName: "pickerUnitName" + item.unitIndex
            anchors.left: unitMark.right
            anchors.leftMargin: Sizing.rpx(20)
            anchors.right: arrow.left
            anchors.rightMargin: Sizing.rpx(12)
            anchors.verticalCenter: parent.verticalCenter
            text: item.courseName
            textFormat: Text.PlainText
            maximumLineCount: 1
            elide: Text.ElideRight
            color: Theme.colors.textTitle
            font.family: Theme.fontFamily
            font.pixelSize: Sizing.rpx(30)

            TapHandler {
                onTapped: if (typeof item.expandAction === "function") item.expandAction(item.unitIndex)
            }
        }
        Image {
            id: arrow
            objectName: "pickerUnitArrow" + item.unitIndex
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: Sizing.rpx(36)
            height: width
            sourceSize: Qt.size(48, 48)
            source: "qrc:/assets/image/word-book/index/arrow-right-1.png"
            rotation: item.expanded ? 270 : 90

            TapHandler {
                onTapped: if (typeof item.expandAction === "function") item.expandAction(item.unitIndex)
            }
        }
    }

    Item {
        id: body
        anchors.top: header.bottom
        x: item.padding
        width: item.width - 2 * item.padding
        height: item.wordsLoading ? Sizing.rpx(90) : item.words.length === 0 ? Sizing.rpx(90) : list.height
        visible: item.expanded

        LoadingSpinner {
            objectName: "pickerUnitSpinner" + item.unitIndex
            anchors.centerIn: parent
            visible: item.wordsLoading
            size: Sizing.rpx(40)
            strokeWidth: 2
            color: Theme.colors.brandOrange
        }
        Text {
            objectName: "pickerUnitEmpty" + item.unitIndex
            anchors.centerIn: parent
            visible: !item.wordsLoading && item.words.length === 0
            text: "暂无单词"
            textFormat: Text.PlainText
            color: Theme.colors.textHint
            font.family: Theme.fontFamily
            font.pixelSize: Sizing.rpx(26)
        }
        Column {
            id: list
            width: parent.width
            visible: !item.wordsLoading && item.words.length > 0

            Repeater {
                model: list.visible ? item.words : []

                Item {
                    id: wordRow
                    required property var modelData
                    required property int index
                    objectName: "pickerWord" + item.unitIndex + "_" + index
                    width: list.width
                    height: Sizing.rpx(84)

                    Rectangle {
                        width: parent.width
                        height: 1
                        color: Theme.colors.divider
                    }
                    SelectIcon {
                        id: wordMark
                        x: Sizing.rpx(60)
                        anchors.verticalCenter: parent.verticalCenter
                        size: Sizing.rpx(36)
                        selected: wordRow.modelData.checked
                    }
                    EnText {
                        anchors.left: wordMark.right
                        anchors.leftMargin: Sizing.rpx(20)
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        text: wordRow.modelData.wordName
                        maximumLineCount: 1
                        elide: Text.ElideRight
                        color: Theme.colors.textPrimary
                        baseFont: Qt.font({ family: Theme.fontFamily, pixelSize: Sizing.rpx(28) })
                    }
                    TapHandler {
                        onTapped: if (typeof item.markWordAction === "function")
                                      item.markWordAction(item.unitIndex, wordRow.index)
                    }
                }
            }
        }
    }
}
