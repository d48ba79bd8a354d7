import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets

// A sentence the server split into coloured runs: a wrapping flow, 15 rpx
// between runs, each run in its colour (else the main text colour),
// underlined in that colour when underLine is set, and a tap target that
// hands its exact words on; a run without words is inert.
Flow {
    id: flow

    property var runs: null
    property real fontSize: Sizing.rpx(36)
    property int fontWeight: Font.Normal
    // A multiplier; 0 keeps the natural line height.
    property real lineHeight: 0

    signal wordTapped(string word)

    spacing: Sizing.rpx(15)
    visible: runs !== null && runs !== undefined && runs.length > 0
    height: visible ? implicitHeight : 0

    Repeater {
        model: flow.visible ? flow.runs : []

        TintTapFeedback {
            id: run
            required property var modelData
            required property int index
            readonly property string words: modelData && modelData.words ? modelData.words : ""
            readonly property var parsed: Theme.parseHexColor(modelData ? modelData.wordsColor : null)
            readonly property color runColor: parsed ? parsed : Theme.colors.textTitle
            readonly property bool underlined: modelData && modelData.underLine !== null
                                               && modelData.underLine !== undefined && modelData.underLine !== 0

            objectName: "colorRun" + index
            tintEnabled: words.length > 0
            width: label.implicitWidth
            height: label.implicitHeight
            onTap: if (words.length > 0) flow.wordTapped(words)

            EnText {
                id: label
                objectName: "colorRunText"
                text: run.words
                color: run.runColor
                lineHeight: flow.lineHeight > 0 ? flow.lineHeight : 1
                baseFont: Qt.font({ family: Theme.fontFamily, pixelSize: flow.fontSize, weight: flow.fontWeight })
            }
            Rectangle {
                objectName: "colorRunUnderline"
                visible: run.underlined
                x: 0
                y: label.baselineOffset + Math.max(1, flow.fontSize * 0.08)
                width: label.implicitWidth
                height: Math.max(1, flow.fontSize * 0.06)
                color: run.runColor
            }
        }
    }
}
