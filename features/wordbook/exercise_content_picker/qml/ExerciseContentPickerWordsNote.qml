import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets

// The word books card ("词本训练"): "收藏本" and "错词本" with their counts
// in one column as wide as the wider count, and "拍照识别" for the
// dictation (exerciseType 1). Taps call collectAction, wrongAction and
// photoAction (functions; null: nothing).
Rectangle {
    id: card
    objectName: "pickerWordsNote"

    property int collectNum: 0
    property int wrongNum: 0
    property int exerciseType: -1
    property var collectAction: null
    property var wrongAction: null
    property var photoAction: null

    readonly property real padding: Sizing.rpx(30)
    readonly property font countFont: Qt.font({ family: Theme.fontFamily, pixelSize: Sizing.rpx(26) })
    readonly property var counts: ["词数:" + collectNum, "词数:" + wrongNum]
    readonly property real countWidth: Math.ceil(Sizing.measureMaxSingleLineTextSize(counts, countFont).width)

    implicitHeight: column.height + 2 * padding
    radius: Sizing.rpx(24)
    color: Theme.colors.white

    Column {
        id: column
        x: card.padding
        y: card.padding
        width: card.width - 2 * card.padding
        spacing: Sizing.rpx(10)

        Item {
            width: column.width
            height: wordsTitle.height + Sizing.rpx(6)
            ExerciseContentSectionTitle { id: wordsTitle; text: "词本训练" }
        }

        BookRow {
            objectName: "pickerCollectRow"
            picture: "index/select-unit-1.png"
            label: "收藏本"
            count: card.counts[0]
            countName: "pickerCollectCount"
            action: card.collectAction
        }
        BookRow {
            objectName: "pickerWrongRow"
            picture: "index/select-unit-2.png"
            label: "错词本"
            count: card.counts[1]
            countName: "pickerWrongCount"
            action: card.wrongAction
        }
        BookRow {
            objectName: "pickerPhotoRow"
            visible: card.exerciseType === 1
            picture: "index/select-unit-4.png"
            label: "拍照识别"
            action: card.photoAction
        }
    }

    component BookRow: Rectangle {
        id: row

        property string picture
        property string label
        property string count
        property string countName
        property var action: null

        width: column.width
        height: Sizing.rpx(100)
        radius: Sizing.rpx(16)
        color: Theme.colors.pageBackground

        Image {
            id: icon
            x: Sizing.rpx(20)
            anchors.verticalCenter: parent.verticalCenter
            width: Sizing.rpx(60)
            height: width
            sourceSize: Qt.size(96, 96)
            source: "qrc:/assets/image/word-book/" + row.picture
        }
        Text {
            anchors.left: icon.right
            anchors.leftMargin: Sizing.rpx(20)
            anchors.right: countText.left
            anchors.verticalCenter: parent.verticalCenter
            text: row.label
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: Theme.colors.textTitle
            font.family: Theme.fontFamily
            font.pixelSize: Sizing.rpx(30)
        }
        Text {
            id: countText
            objectName: row.countName
            anchors.right: arrow.left
            anchors.rightMargin: Sizing.rpx(12)
            anchors.verticalCenter: parent.verticalCenter
            width: row.count.length > 0 ? card.countWidth : 0
            visible: row.count.length > 0
            text: row.count
            textFormat: Text.PlainText
            wrapMode: Text.NoWrap
            color: Theme.colors.textSecondary
            font: card.countFont
        }
        Image {
            id: arrow
            anchors.right: parent.right
            anchors.rightMargin: Sizing.rpx(16)
            anchors.verticalCenter: parent.verticalCenter
            width: Sizing.rpx(32)
            height: width
            sourceSize: Qt.size(48, 48)
            source: "qrc:/assets/image/word-book/index/arrow-right.png"
        }
        TapHandler {
            onTapped: if (typeof row.action === "function") row.action()
        }
    }
}
