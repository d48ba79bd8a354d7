import QtQuick
import Movra.Core.Theme

// The submit button of forms: the label in white on the accent colour, or,
// while `submitting`, a white spinner in its place; taps then do nothing.
Rectangle {
    id: button

    property string text
    property bool submitting: false
    property real fontSize: 16
    property int fontWeight: Font.Medium
    property real spinnerSize: 20

    signal tap()

    implicitWidth: 280
    implicitHeight: 44
    color: Theme.colors.brandOrange

    Text {
        objectName: "submitLabel"
        anchors.centerIn: parent
        visible: !button.submitting
        text: button.text
        textFormat: Text.PlainText
        font.family: Theme.fontFamily
        font.pixelSize: button.fontSize
        font.weight: button.fontWeight
        color: Theme.colors.white
    }

    LoadingSpinner {
        objectName: "submitSpinner"
        anchors.centerIn: parent
        visible: button.submitting
        size: button.spinnerSize
        color: Theme.colors.white
        strokeWidth: 2
    }

    // Taken while submitting too, so that nothing below reacts.
    TapHandler {
        onTapped: if (!button.submitting) button.tap()
    }
}
