import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.VantoImage

// The result of adding words: the counts (the failed ones include those
// already in the book), "复制失败单词" only with failed words, the four
// likely reasons and "知道了", which closes it (then the page closes).
// Properties: successNum, haveNum, failNum, failWords, page (its
// copyFailWords()).
Item {
    id: root
    objectName: "exportWordsResultDialog"
    anchors.fill: parent

    property int successNum: 0
    property int haveNum: 0
    property int failNum: 0
    property string failWords: ""
    property var page: null

    readonly property real labelSize: Sizing.rpx(30)
    readonly property real numberSize: Sizing.rpx(34)

    Rectangle {
    id: card
    anchors.centerIn: parent
    width: Sizing.windowWidth * 0.8
    height: content.implicitHeight + 2 * Sizing.rpx(32)
    radius: Sizing.rpx(24)
    color: Theme.colors.surface
    MouseArea { anchors.fill: parent }

    component StatNumber: Text {
        font.family: Theme.fontFamily
        font.pixelSize: root.numberSize
        font.bold: true
    }
    component StatLabel: Text {
        font.family: Theme.fontFamily
        font.pixelSize: root.labelSize
        color: Theme.colors.textTitle
    }

    Column {
        id: content
        x: Sizing.rpx(32)
        y: Sizing.rpx(32)
        width: parent.width - 2 * Sizing.rpx(32)
        spacing: Sizing.rpx(20)

        Row {
            spacing: Sizing.rpx(12)
            AppImage {
                width: Sizing.rpx(44)
                height: Sizing.rpx(44)
                imageWidth: width
                imageHeight: height
                fit: "contain"
                asset: "assets/image/word-book/detail/select-success.png"
            }
            StatLabel {
                anchors.verticalCenter: parent.verticalCenter
                text: "单词导入已完成"
                font.bold: true
            }
        }
        Rectangle { width: parent.width; height: Sizing.rpx(8); color: Theme.colors.listPageBackground }
        Row {
            objectName: "exportWordsResultAdded"
            spacing: 0
            StatLabel { text: "导入成功：" }
            StatNumber { objectName: "exportWordsSuccessNum"; text: root.successNum; color: Theme.colors.orangeButton }
            StatLabel { text: " 个" }
            Item { width: Sizing.windowWidth * 0.1; height: 1 }
            StatLabel { text: "词本已存在：" }
            StatNumber { objectName: "exportWordsHaveNum"; text: root.haveNum; color: Theme.colors.textTitle }
            StatLabel { text: " 个" }
        }
        Row {
            objectName: "exportWordsResultFailed"
            spacing: 0
            StatLabel { text: "导入失败：" }
            StatNumber { objectName: "exportWordsFailNum"; text: root.failNum; color: "#E5484D" }
            StatLabel { text: " 个" }
            Item { width: Sizing.rpx(24); height: 1 }
            Row {
                objectName: "exportWordsCopyButton"
                visible: root.failWords !== ""
                spacing: Sizing.rpx(6)
                AppImage {
                    width: Sizing.rpx(32)
                    height: Sizing.rpx(32)
                    imageWidth: width
                    imageHeight: height
                    fit: "contain"
                    asset: "assets/image/word-book/detail/add_word_copy.png"
                }
                StatLabel { text: "复制失败单词"; color: Theme.colors.orangeButton }
                TapHandler { onTapped: if (root.page) root.page.copyFailWords() }
            }
        }
        Rectangle { width: parent.width; height: 1; color: Theme.colors.divider }
        Item {
            width: parent.width
            height: reasons.implicitHeight + 2 * Sizing.rpx(20)
            AppImage {
                anchors.fill: parent
                imageWidth: width
                imageHeight: height
                fit: "cover"
                asset: "assets/image/word-book/my-words-note/export-words-result-reason-bg.png"
            }
            Column {
                id: reasons
                x: Sizing.rpx(20)
                y: Sizing.rpx(20)
                spacing: Sizing.rpx(8)
                Repeater {
                    model: ["单词导入失败的原因可能是：", "1.格式不正确，仅支持每行一个单词", "2.单词已在词本",
                            "3.单词不正确", "4.单词未收录"]
                    StatLabel {
                        required property string modelData
                        required property int index
                        text: modelData
                        font.pixelSize: Sizing.rpx(index === 0 ? 28 : 26)
                        color: index === 0 ? Theme.colors.textTitle : Theme.colors.textSecondary
                    }
                }
            }
        }
        CapsuleButton {
            objectName: "exportWordsResultConfirm"
            anchors.horizontalCenter: parent.horizontalCenter
            variant: "gradient"
            text: "知道了"
            onTap: dialog.close(true)
        }
    }
}
}
