import QtQuick
import Movra.Core.Theme

// Tap feedback by tint: while pressed (and `tintEnabled`) the box behind
// the child turns the theme's contrast colour at 10 %, at once; it clears
// over 80 ms. Taps are reported either way (signal tap).
Item {
    id: feedback

    default property alias content: childSlot.data
    property bool tintEnabled: true
    property bool pressed: false

    signal tap()

    implicitWidth: childSlot.childrenRect.width
    implicitHeight: childSlot.childrenRect.height

    Rectangle {
        id: tint
        objectName: "tint"
        anchors.fill: parent
        color: "transparent"
    }

    ColorAnimation { id: release; target: tint; property: "color"; to: "transparent"; duration: 80 }

    onPressedChanged: {
        release.stop()
        if (pressed)
            tint.color = Qt.rgba(Theme.colors.black.r, Theme.colors.black.g, Theme.colors.black.b, 0.1)
        else
            release.start()
    }

    Item {
        id: childSlot
        anchors.fill: parent
    }

    TapHandler {
        onPressedChanged: {
            if (feedback.tintEnabled && feedback.pressed !== pressed)
                feedback.pressed = pressed
            else if (!pressed)
                feedback.pressed = false
        }
        onCanceled: feedback.pressed = false
        onTapped: feedback.tap()
    }
}
