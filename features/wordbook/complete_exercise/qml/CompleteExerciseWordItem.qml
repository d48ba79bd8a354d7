import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.VantoImage

// One word row: the word over its first meaning, whether the pupil knew it
// (with the know column), the wrong-book button (none for a known word)
// and the collect button, with a thin bottom border. A row without a word
// id takes no taps.
Item {
    id: item

    property int rowIndex: 0
    property string word
    property string translate
    // 0 not recorded, 1 not known, 2 known.
    property int know: 0
    property bool inWrongBook: false
    property bool collected: false
    property bool tappable: true
    property bool showKnow: true

    signal wrongTapped()
    signal collectTapped()

    readonly property real iconSize: Sizing.dw(32, 18, 20)
    readonly property real labelSize: Sizing.dw(24, 12, 14)

    implicitHeight: Math.max(Sizing.dw(110, 60, 64), words.implicitHeight + Sizing.dw(32, 16, 18))

    Row {
        anchors.fill: parent
        Column {
            id: words
            width: item.width * 0.29
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2
            EnText {
                width: parent.width
                text: item.word
                elide: Text.ElideRight
                color: Theme.colors.textTitle
                baseFont: Qt.font({ family: Theme.fontFamily, pixelSize: Sizing.dw(30, 16, 18), weight: Font.Medium })
            }
            Text {
                width: parent.width
                visible: item.translate.length > 0
                text: item.translate
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: Theme.colors.textSecondary
                font.family: Theme.fontFamily
                font.pixelSize: item.labelSize
            }
        }
        Item {
            visible: item.showKnow
            width: item.showKnow ? item.width * 0.16 : 0
            height: parent.height
            Text {
                objectName: "completeExerciseKnow"
                anchors.centerIn: parent
                visible: item.know === 1 || item.know === 2
                text: item.know === 2 ? "认识" : "不认识"
                color: item.know === 2 ? Theme.colors.rightGreen : Theme.colors.wrongRed
                font.family: Theme.fontFamily
                font.pixelSize: item.labelSize
            }
        }
        Item {
            width: item.width * 0.29
            height: parent.height
            Row {
                id: wrongButton
                objectName: "completeExerciseWrong" + item.rowIndex
                visible: item.know !== 2
                anchors.centerIn: parent
                spacing: 4
                AppImage {
                    anchors.verticalCenter: parent.verticalCenter
                    asset: item.inWrongBook ? "assets/image/word-book/pass.png"
                                            : "assets/image/word-book/my-words-note/add.png"
                    imageWidth: item.iconSize
                    imageHeight: item.iconSize
                }
                Text {
                    objectName: "completeExerciseWrongLabel"
                    anchors.verticalCenter: parent.verticalCenter
                    text: item.inWrongBook ? "已加入错词本" : "加入错词本"
                    color: item.inWrongBook ? Theme.colors.textSecondary : Theme.colors.brandOrange
                    font.family: Theme.fontFamily
                    font.pixelSize: item.labelSize
                }
            }
            MouseArea {
                anchors.fill: wrongButton
                enabled: item.tappable && wrongButton.visible
                onClicked: item.wrongTapped()
            }
        }
        Item {
            width: item.width - words.width - (item.showKnow ? item.width * 0.16 : 0) - item.width * 0.29
            height: parent.height
            Row {
                id: collectButton
                objectName: "completeExerciseCollect" + item.rowIndex
                property bool collected: item.collected
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: 4
                AppImage {
                    anchors.verticalCenter: parent.verticalCenter
                    asset: item.collected ? "assets/image/word-book/collect-active.png"
                                          : "assets/image/word-book/collect-none.png"
                    imageWidth: item.iconSize
                    imageHeight: item.iconSize
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "收藏"
                    color: item.collected ? Theme.colors.brandOrange : Theme.colors.textSecondary
                    font.family: Theme.fontFamily
                    font.pixelSize: item.labelSize
                }
            }
            MouseArea {
                anchors.fill: collectButton
                enabled: item.tappable && collectButton.visible
                onClicked: item.collectTapped()
            }
        }
    }

    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: Theme.colors.wordListLine
    }
}
