import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets

// The match game: English boxes on the left, Chinese on the right, each
// column scrolling on its own. Property: step (a MatchGameStep).
Item {
    id: board
    objectName: "matchGameBoard"

    property var step: null
    readonly property string body: step ? step.body : "loading"

    PageLoading {
        anchors.centerIn: parent
        visible: board.body === "loading"
        message: "努力加载中"
    }
    AppErrorState {
        anchors.fill: parent
        visible: board.body === "error"
        message: board.step ? board.step.errorMessage : ""
        retryAction: () => board.step.retry()
    }
    AppEmptyState {
        anchors.centerIn: parent
        visible: board.body === "empty"
        message: "暂无单词"
    }

    Column {
        anchors.fill: parent
        visible: board.body === "board"
        spacing: Sizing.rpx(20)

        Text {
            visible: Sizing.isPadPortrait
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: "选择对应英文与中文"
            textFormat: Text.PlainText
            color: Theme.colors.textSecondary
            font.family: Theme.fontFamily
            font.pixelSize: Sizing.rpx(28)
        }
        Row {
            width: parent.width
            height: parent.height
            spacing: Sizing.rpx(30)
            Repeater {
                model: [{ english: true }, { english: false }]
                ListView {
                    id: column
                    required property var modelData
                    objectName: modelData.english ? "matchEnglishColumn" : "matchChineseColumn"
                    width: (board.width - Sizing.rpx(30)) / 2
                    height: parent.height
                    spacing: Sizing.rpx(24)
                    clip: true
                    model: board.step ? (modelData.english ? board.step.englishBoxes : board.step.chineseBoxes) : []
                    delegate: Rectangle {
                        id: box
                        required property var modelData
                        required property int index
                        readonly property string look: modelData.look
                        objectName: (column.modelData.english ? "matchEnglishBox" : "matchChineseBox") + index
                        width: column.width
                        height: Sizing.rpx(110)
                        radius: Sizing.rpx(16)
                        opacity: look === "matched" ? 0.1 : 1
                        color: look === "matched" ? Theme.colors.rightGreen : Theme.colors.surface
                        border.width: look === "plain" || look === "matched" ? 1 : 3
                        border.color: look === "right" ? Theme.colors.rightGreen
                                    : look === "wrong" ? Theme.colors.wrongRed
                                    : look === "selected" ? Theme.colors.brandOrangeDeep : Theme.colors.followCardBorder
                        transform: Translate {
                            x: box.look === "wrong" && board.step && board.step.shaking
                               ? Math.sin(shake.value * 4 * Math.PI) * Sizing.rpx(8) : 0
                        }
                        Text {
                            anchors.fill: parent
                            anchors.margins: Sizing.rpx(12)
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            wrapMode: Text.Wrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                            text: box.modelData.text
                            textFormat: Text.PlainText
                            color: Theme.colors.textTitle
                            font.family: Theme.fontFamily
                            font.pixelSize: Sizing.rpx(30)
                        }
                        TapHandler {
                            onTapped: column.modelData.english ? board.step.tapEnglishBox(box.index)
                                                               : board.step.tapChineseBox(box.index)
                        }
                    }
                }
            }
        }
    }

    // The shake of a wrong pair: 300 ms back and forth while it lasts.
    QtObject {
        id: shake
        property real value: 0
    }
    SequentialAnimation {
        running: board.step !== null && board.step.shaking
        loops: Animation.Infinite
        onRunningChanged: if (!running) shake.value = 0
        NumberAnimation { target: shake; property: "value"; from: 0; to: 1; duration: 300 }
        NumberAnimation { target: shake; property: "value"; from: 1; to: 0; duration: 300 }
    }
}
