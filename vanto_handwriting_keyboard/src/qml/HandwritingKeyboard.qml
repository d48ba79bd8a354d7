import QtQuick
import Movra.VantoHandwriting
import QtQuick.Layouts

// The handwriting pad: the drawing area with its delete key, the phase
// views and the symbol bar. Recognised texts and symbols go to textInput,
// the delete key to deleteRequested; feedback reports each key event
// (0 recognized, 1 symbol, 2 delete).
Item {
    id: pad

    // Sizes and colours (HandwritingPanel gives them).
    property var padStyle: ({
        preferredPadHeight: 200, padRadius: 10, padMargin: 10, padGap: 10, paddingTop: 10,
        paddingBottom: 11, symbolKeyHeight: 40, symbolKeyRadius: 10, symbolKeyGap: 5,
        symbolBarPadding: 10, inkWidth: 3, symbolFontSize: 18, deleteKeyWidth: 48,
        deleteKeyHeight: 29, deleteKeyRadius: 6, deleteKeyInset: 10, failureTextSize: 14,
        background: "#d0d4dc", surface: "white", ink: "black", symbolText: "black",
        hintText: "#999999", deleteBorder: "#bdc2cc"
    })
    property var symbols: ["'", ",", " ", "!", "?"]
    property string spaceLabel: "空格"
    property string checkingHint: ""
    property string downloadingHint: ""
    property string failureText: ""
    // A component with a `hint` property.
    property Component placeholder
    property url deleteIcon
    property real deleteIconSize: 20
    // Any value; a change drops the pending drawing.
    property var inputTargetKey
    property bool bottomBounded: false

    readonly property alias session: padSession
    readonly property int phase: padSession.phase

    signal textInput(string text)
    signal deleteRequested()
    signal feedback(int kind)

    implicitHeight: padStyle.paddingTop + padStyle.preferredPadHeight + padStyle.padGap
                    + padStyle.symbolKeyHeight + padStyle.paddingBottom

    onInputTargetKeyChanged: padSession.reset()

    HandwritingSession {
        id: padSession
        onRecognized: text => {
            pad.feedback(0)
            pad.textInput(text)
        }
    }
    Component.onCompleted: padSession.prepare()

    Rectangle {
        anchors.fill: parent
        color: pad.padStyle.background
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.topMargin: pad.padStyle.paddingTop
        anchors.bottomMargin: pad.padStyle.paddingBottom
        spacing: pad.padStyle.padGap

        Rectangle {
            id: padArea
            objectName: "handwritingPadArea"
            Layout.fillWidth: true
            Layout.leftMargin: pad.padStyle.padMargin
            Layout.rightMargin: pad.padStyle.padMargin
            Layout.preferredHeight: pad.padStyle.preferredPadHeight
            Layout.maximumHeight: pad.padStyle.preferredPadHeight
            Layout.fillHeight: true
            radius: pad.padStyle.padRadius
            color: pad.padStyle.surface
            clip: true

            HandwritingCanvas {
                objectName: "handwritingCanvas"
                anchors.fill: parent
                visible: pad.phase === 2
                enabled: visible
                controller: padSession.controller
                inkColor: pad.padStyle.ink
                inkWidth: pad.padStyle.inkWidth

                // Passive: sees the pen without taking it from the canvas.
                PointHandler {
                    onActiveChanged: {
                        if (active)
                            padSession.penDown()
                        else
                            padSession.penUp()
                    }
                }
            }
            Loader {
                objectName: "handwritingPlaceholder"
                anchors.fill: parent
                active: pad.phase === 0 || pad.phase === 1
                sourceComponent: pad.placeholder
                onLoaded: item.hint = Qt.binding(() => pad.phase === 1 ? pad.downloadingHint : pad.checkingHint)
            }
            Text {
                objectName: "handwritingFailure"
                anchors.fill: parent
                anchors.margins: pad.padStyle.padMargin
                visible: pad.phase === 3
                text: pad.failureText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                color: pad.padStyle.hintText
                font.pixelSize: pad.padStyle.failureTextSize
            }
            TapHandler {
                enabled: pad.phase === 3
                onTapped: padSession.prepare()
            }

            HandwritingPadKey {
                objectName: "handwritingDeleteKey"
                anchors.top: parent.top
                anchors.right: parent.right
                anchors.topMargin: pad.padStyle.deleteKeyInset
                anchors.rightMargin: pad.padStyle.deleteKeyInset
                width: pad.padStyle.deleteKeyWidth
                height: pad.padStyle.deleteKeyHeight
                radius: pad.padStyle.deleteKeyRadius
                color: pad.padStyle.surface
                border.width: 1
                border.color: pad.padStyle.deleteBorder
                repeats: true
                onReleased: padSession.penUp()
                onActivated: {
                    padSession.penDown()
                    pad.feedback(2)
                    pad.deleteRequested()
                }
                Image {
                    anchors.centerIn: parent
                    width: pad.deleteIconSize
                    height: pad.deleteIconSize
                    source: pad.deleteIcon
                    fillMode: Image.PreserveAspectCrop
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.preferredHeight: pad.padStyle.symbolKeyHeight
            Layout.leftMargin: pad.padStyle.symbolBarPadding
            Layout.rightMargin: pad.padStyle.symbolBarPadding
            spacing: pad.padStyle.symbolKeyGap

            Repeater {
                model: pad.symbols
                HandwritingPadKey {
                    required property string modelData
                    objectName: "handwritingSymbol_" + modelData
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    // The space key takes two shares of the bar.
                    Layout.preferredWidth: modelData === " " ? 2 : 1
                    radius: pad.padStyle.symbolKeyRadius
                    color: pressed ? pad.padStyle.background : pad.padStyle.surface
                    label: modelData === " " ? pad.spaceLabel : modelData
                    labelColor: pad.padStyle.symbolText
                    fontSize: pad.padStyle.symbolFontSize
                    onActivated: {
                        padSession.penDown()
                        pad.feedback(1)
                        pad.textInput(modelData)
                    }
                }
            }
        }
    }
}
