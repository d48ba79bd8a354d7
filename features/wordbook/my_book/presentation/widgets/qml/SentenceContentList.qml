import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.VantoImage
import Movra.Features.Wordbook.WordKit

// The sentences of the editor's current page: one card each (English above
// the translation, a tap on them opens the edit dialog, the move buttons at
// the right), swiped right to left to ask before a delete; the swipe always
// springs back. An empty list shows the hint.
Item {
    id: list

    // The SentenceRowsModel (roles key, nameEn, nameCn).
    property var rows: null
    readonly property int count: rows ? rows.count : 0
    // The SentenceContentEditorPageModel.
    property QtObject pageModel: null

    Text {
        objectName: "sentenceContentEmpty"
        visible: list.count === 0
        anchors.centerIn: parent
        text: "暂无内容，点击下方按钮添加"
        textFormat: Text.PlainText
        color: Theme.colors.textSecondary
        font.family: Theme.fontFamily
        font.pixelSize: Sizing.rpx(28)
    }

    ListView {
        id: cards
        objectName: "sentenceContentCards"
        anchors.fill: parent
        visible: list.count > 0
        clip: true
        spacing: Sizing.rpx(20)
        model: list.rows
        boundsBehavior: Flickable.StopAtBounds

        delegate: SlidableRow {
            id: row
            required property string key
            required property string nameEn
            required property string nameCn
            required property int index
            objectName: key
            slideKey: key
            swipeToConfirm: true
            width: cards.width
            height: card.height
            onConfirmed: if (list.pageModel) list.pageModel.confirmDelete(index)
            background: Component {
                Rectangle {
                    objectName: "sentenceDeleteBackground"
                    radius: Sizing.rpx(20)
                    color: Theme.colors.deleteRed
                    AppImage {
                        anchors.right: parent.right
                        anchors.rightMargin: Sizing.rpx(40)
                        anchors.verticalCenter: parent.verticalCenter
                        width: Sizing.rpx(48)
                        height: Sizing.rpx(48)
                        imageWidth: width
                        imageHeight: height
                        fit: "contain"
                        asset: "assets/image/word-book/delete_icon.png"
                    }
                }
            }

            Rectangle {
                id: card
                objectName: "sentenceCard_" + row.index
                width: row.width
                height: Math.max(texts.height, moves.height) + 2 * Sizing.rpx(28)
                radius: Sizing.rpx(20)
                color: Theme.colors.surface

                Column {
                    id: texts
                    objectName: "sentenceTexts_" + row.index
                    x: Sizing.rpx(28)
                    y: Sizing.rpx(28)
                    width: parent.width - x - moves.width - Sizing.rpx(48)
                    spacing: Sizing.rpx(10)
                    EnText {
                        objectName: "sentenceEn_" + row.index
                        width: parent.width
                        text: row.nameEn
                        wrapMode: Text.Wrap
                        color: Theme.colors.textTitle
                        baseFont: Qt.font({ family: Theme.fontFamily, pixelSize: Sizing.rpx(32) })
                    }
                    Text {
                        objectName: "sentenceCn_" + row.index
                        width: parent.width
                        text: row.nameCn
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: Theme.colors.textSecondary
                        font.family: Theme.fontFamily
                        font.pixelSize: Sizing.rpx(28)
                    }
                    TapHandler {
                        onTapped: if (list.pageModel) list.pageModel.editSentence(row.index)
                    }
                }
                Column {
                    id: moves
                    anchors.right: parent.right
                    anchors.rightMargin: Sizing.rpx(28)
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: Sizing.rpx(16)
                    MoveUpIconButton {
                        objectName: "sentenceMoveUp_" + row.index
                        moveEnabled: row.index !== 0
                        action: row.index === 0 ? null : function() { list.pageModel.moveSentence(row.index, 1) }
                    }
                    MoveDownIconButton {
                        objectName: "sentenceMoveDown_" + row.index
                        moveEnabled: row.index !== list.count - 1
                        action: row.index === list.count - 1
                                ? null : function() { list.pageModel.moveSentence(row.index, 2) }
                    }
                }
            }
        }
    }
}
