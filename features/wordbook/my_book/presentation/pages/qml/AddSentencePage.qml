import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Router
import Movra.Shared.Widgets
import Movra.VantoImage
import Movra.Features.Wordbook.WordKit
import Movra.Features.Wordbook.MyBook

// "/wordbook/add-sentence": the photo panel, the unit and page rows (locked
// as the record says) and the sentences, one a line; "提交" sends them as
// typed and closes the page once the server took them.
BackgroundScaffold {
    id: page
    objectName: "addSentencePage"

    property var routeParams

    readonly property alias model: pageModel
    readonly property real inset: Sizing.windowWidth * 0.05

    backgroundImage: "qrc:/" + Sizing.otherBgAsset
    backgroundFit: "fitWidth"

    AddSentencePageModel {
        id: pageModel
        routeParams: page.routeParams
    }
    // A recognition appended text: the field follows, caret at the end.
    Connections {
        target: pageModel
        function onSentenceReplaced() {
            sentenceField.text = pageModel.sentence
            sentenceField.cursorPosition = sentenceField.length
        }
    }

    appBar: CommonNavBar {
        objectName: "addSentenceNavBar"
        title: pageModel.title
        actions: [
            WordbookNavSubmitButton {
                objectName: "addSentenceSubmit"
                anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                label: "提交"
                action: pageModel.submitting ? null : function() { pageModel.submit() }
            }
        ]
    }

    Flickable {
        id: scroller
        objectName: "addSentenceScroller"
        anchors.fill: parent
        contentHeight: body.height + Sizing.rpx(48)
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        // A drag hides the keyboard.
        onMovementStarted: {
            if (page.Window.activeFocusItem)
                page.Window.activeFocusItem.focus = false
            Qt.inputMethod.hide()
        }

        Column {
            id: body
            x: page.inset
            width: scroller.width - 2 * page.inset
            topPadding: Sizing.rpx(24)
            spacing: Sizing.rpx(24)

            Rectangle {
                objectName: "addSentenceUpload"
                width: parent.width
                height: Sizing.rpx(220)
                radius: Sizing.rpx(20)
                color: Theme.colors.surface
                Column {
                    anchors.centerIn: parent
                    spacing: Sizing.rpx(12)
                    AppImage {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: Sizing.rpx(80)
                        height: Sizing.rpx(80)
                        imageWidth: width
                        imageHeight: height
                        fit: "contain"
                        asset: "assets/image/common/camera.png"
                    }
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: "拍照识别文章"
                        textFormat: Text.PlainText
                        font.family: Theme.fontFamily
                        font.pixelSize: Sizing.rpx(30)
                        color: Theme.colors.textTitle
                    }
                }
                TapHandler {
                    onTapped: pageModel.scan()
                }
            }

            AddSentenceLabeledInput {
                objectName: "addSentenceUnitRow"
                fieldName: "addSentenceUnitField"
                width: parent.width
                label: "单元"
                initialText: pageModel.unitName
                locked: pageModel.unitDisabled
                onEdited: function(text) { pageModel.unitName = text }
            }
            AddSentenceLabeledInput {
                objectName: "addSentencePageRow"
                fieldName: "addSentencePageField"
                width: parent.width
                label: "页码"
                initialText: pageModel.pageName
                locked: pageModel.pageDisabled
                onEdited: function(text) { pageModel.pageName = text }
            }

            Rectangle {
                objectName: "addSentenceArea"
                width: parent.width
                height: Math.max(10 * lineMetrics.height, sentenceField.contentHeight) + 2 * Sizing.rpx(24)
                radius: Sizing.rpx(16)
                color: Theme.colors.surface
                FontMetrics {
                    id: lineMetrics
                    font: sentenceField.font
                }
                TextEdit {
                    id: sentenceField
                    objectName: "addSentenceField"
                    readonly property int limit: 20000
                    x: Sizing.rpx(24)
                    y: Sizing.rpx(24)
                    width: parent.width - 2 * x
                    // The whole area takes the tap that starts typing.
                    height: parent.height - 2 * y
                    wrapMode: TextEdit.Wrap
                    textFormat: TextEdit.PlainText
                    selectByMouse: true
                    font.family: Theme.fontFamily
                    font.pixelSize: Sizing.rpx(30)
                    color: Theme.colors.textTitle
                    Component.onCompleted: text = pageModel.sentence
                    // The limit holds for committed text; a composition is left alone.
                    onTextChanged: {
                        if (length > limit) {
                            remove(limit, length)
                            return
                        }
                        pageModel.sentence = text
                    }
                    Text {
                        objectName: "addSentenceHint"
                        width: parent.width
                        visible: sentenceField.length === 0 && sentenceField.preeditText.length === 0
                        text: pageModel.placeholder
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: sentenceField.font
                        color: Theme.colors.textSecondary
                    }
                }
            }
        }
    }
}
