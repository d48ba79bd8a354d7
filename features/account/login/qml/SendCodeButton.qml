import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets

// The send-code button in a fixed 120 x 40 box, so its changing label never
// moves the field. Free only while neither a request nor a countdown runs.
Item {
    id: button
    objectName: "sendCodeButton"

    property bool sending: false
    property bool countingDown: false
    property int countdown: 60
    property bool hasSent: false
    readonly property bool free: !sending && !countingDown
    readonly property string label: countingDown ? countdown + "s后重新发送"
                                    : hasSent ? "重新发送" : "发送验证码"

    signal tap()

    implicitWidth: 120
    implicitHeight: 40

    LoadingSpinner {
        anchors.centerIn: parent
        visible: button.sending
        size: 18
        strokeWidth: 2
        color: Theme.primary
    }

    Text {
        objectName: "sendCodeLabel"
        anchors.centerIn: parent
        visible: !button.sending
        text: button.label
        textFormat: Text.PlainText
        font.family: Theme.fontFamily
        font.pixelSize: Sizing.rpx(28)
        color: button.countingDown ? Theme.colors.textHint : Theme.primary
    }

    TapHandler {
        enabled: button.free
        onTapped: button.tap()
    }
}
