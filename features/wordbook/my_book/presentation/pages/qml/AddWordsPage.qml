import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Router
import Movra.Shared.Widgets
import Movra.VantoImage
import Movra.Features.Wordbook.WordKit
import Movra.Features.Wordbook.MyBook

// "/wordbook/add-words": the scan card, the unit name (create-unit mode
// only) and the words area, one word a line; "提交" sends them as typed and
// shows the result dialog, whose "知道了" closes the page.
BackgroundScaffold {
    id: page
    objectName: "addWordsPage"

    property var routeParams

    readonly property alias model: pageModel
    readonly property var view: pageModel.view
    readonly property real inset: Sizing.windowWidth * (Sizing.isPad ? 0.05 : 0.04)

    backgroundImage: "qrc:/" + Sizing.otherBgAsset
    backgroundFit: "fitWidth"

    AddWordsPageModel {
        id: pageModel
        routeParams: page.routeParams
    }
    // A recognition appended words: the field follows, caret at the end.
    Connections {
        target: pageModel
        function onStateChanged() {
            const words = pageModel.view.words || ""
            if (wordsField.text !== words) {
                wordsField.text = words
                wordsField.cursorPosition = words.length
            }
        }
    }

    appBar: CommonNavBar {
        objectName: "addWordsNavBar"
        title: "添加单词"
        actions: [
            WordbookNavSubmitButton {
                objectName: "addWordsSubmit"
                anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                label: "提交"
                action: page.view.submitting === true ? null : function() { pageModel.submit() }
            }
        ]
    }

    Column {
        id: body
        objectName: "addWordsBody"
        x: page.inset
        width: parent.width - 2 * page.inset
        topPadding: Sizing.rpx(24)
        spacing: Sizing.rpx(24)

        Rectangle {
            objectName: "addWordsScanCard"
            width: parent.width
            height: Sizing.rpx(180)
            radius: Sizing.rpx(20)
            color: Theme.colors.surface
            Row {
                anchors.centerIn: parent
                spacing: Sizing.rpx(16)
                AppImage {
                    width: Sizing.rpx(64)
                    height: Sizing.rpx(64)
                    imageWidth: width
                    imageHeight: height
                    fit: "contain"
                    asset: "assets/image/common/camera.png"
                }
                Text {
                    objectName: "addWordsScanText"
                    anchors.verticalCenter: parent.verticalCenter
                    text: page.view.ocrLoading === true ? "正在识别中..." : "拍照识别单词"
                    font.family: Theme.fontFamily
                    font.pixelSize: Sizing.rpx(30)
                    color: Theme.colors.textTitle
                }
            }
            TapHandler {
                onTapped: pageModel.scan()
            }
        }

        Rectangle {
            objectName: "addWordsUnitRow"
            visible: pageModel.createsUnit
            width: parent.width
            height: visible ? Sizing.rpx(96) : 0
            radius: Sizing.rpx(16)
            color: Theme.colors.surface
            Text {
                id: unitLabel
                x: Sizing.rpx(24)
                anchors.verticalCenter: parent.verticalCenter
                text: "单元"
                font.family: Theme.fontFamily
                font.pixelSize: Sizing.rpx(30)
                color: Theme.colors.textTitle
            }
            TextInput {
                id: unitField
                objectName: "addWordsUnitField"
                anchors.left: unitLabel.right
                anchors.leftMargin: Sizing.rpx(24)
                anchors.right: parent.right
                anchors.rightMargin: Sizing.rpx(24)
                anchors.verticalCenter: parent.verticalCenter
                maximumLength: 20
                clip: true
                font.family: Theme.fontFamily
                font.pixelSize: Sizing.rpx(30)
                color: Theme.colors.textTitle
                Component.onCompleted: text = page.view.unitName || ""
                onTextEdited: pageModel.setUnitName(text)
            }
        }

        Rectangle {
            objectName: "addWordsArea"
            width: parent.width
            height: page.height - y - Sizing.rpx(24) - (page.appBar ? page.appBar.height : 0)
            radius: Sizing.rpx(16)
            color: Theme.colors.surface
            Flickable {
                id: flick
                anchors.fill: parent
                anchors.margins: Sizing.rpx(24)
                contentHeight: wordsField.contentHeight
                clip: true
                TextEdit {
                    id: wordsField
                    objectName: "addWordsField"
                    width: flick.width
                    wrapMode: TextEdit.Wrap
                    font.family: Theme.fontFamily
                    font.pixelSize: Sizing.rpx(30)
                    color: Theme.colors.textTitle
                    onTextChanged: pageModel.setWords(text)
                    Text {
                        objectName: "addWordsHint"
                        visible: wordsField.text.length === 0
                        text: "最多可添加200词,每行一个单词"
                        font: wordsField.font
                        color: Theme.colors.textSecondary
                    }
                }
            }
        }
    }
}
