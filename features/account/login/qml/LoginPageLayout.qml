import QtQuick
import Movra.Core.Layout
import Movra.Core.Sizing
import Movra.Features.Account.Login

// The login layout: a scrolling area with the title, the form and the
// submit button, and the agreement row under it. The three paddings around
// the title and above the button shrink in a low window (measured once the
// column has settled); the agreement row slides from 100 down to 20 as an
// on-screen keyboard opens, and in tablet landscape it leaves while the
// keyboard is open.
Item {
    id: layout
    objectName: "loginPageLayout"

    property Item form: null
    property Item submitButton: null
    property LoginPageLogic logic

    // Scrolling the area removes the keyboard focus.
    signal dragged()

    readonly property real unit: Sizing.rpx(1)
    property real fixedHeight: 0
    readonly property var paddings: LoginLayout.paddings(fixedHeight, flick.height, unit)

    readonly property real keyboardHeight: WindowInsets.keyboardInset
    property real largestKeyboard: 0
    readonly property bool showsAgreement: !(Sizing.isPadLandscape && WindowInsets.keyboardVisible)

    property bool measurePending: false
    function scheduleMeasure() {
        if (measurePending)
            return
        measurePending = true
        Qt.callLater(measure)
    }
    function measure() {
        measurePending = false
        if (!layout.visible || measured.height <= 0)
            return
        const fixed = measured.height - (paddings.titleTop + paddings.titleBottom + paddings.submitTop)
                      - 63 * unit
        if (LoginLayout.isNewMeasure(fixedHeight, fixed))
            fixedHeight = fixed
    }
    function syncKeyboard() {
        const k = layout.keyboardHeight
        largestKeyboard = k > 0 ? Math.max(largestKeyboard, k) : 0
    }

    onKeyboardHeightChanged: Qt.callLater(syncKeyboard)
    Component.onCompleted: {
        Qt.callLater(syncKeyboard)
        scheduleMeasure()
    }

    Flickable {
        id: flick
        objectName: "loginScroll"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: agreementArea.top
        contentWidth: width
        contentHeight: measured.height
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        onDraggingChanged: if (dragging) layout.dragged()
        onHeightChanged: layout.scheduleMeasure()

        Column {
            id: measured
            objectName: "loginMeasuredColumn"
            width: flick.width
            onHeightChanged: layout.scheduleMeasure()

            Item { width: 1; height: layout.paddings.titleTop }
            LoginTypeLabel {
                x: 40 * layout.unit
                width: parent.width - (40 + 112) * layout.unit
            }
            Item { width: 1; height: layout.paddings.titleBottom }

            Item {
                id: formSlot
                width: parent.width
                height: layout.form ? layout.form.implicitHeight : 0
            }

            Item { width: 1; height: layout.paddings.submitTop }
            Item {
                id: submitSlot
                x: 40 * layout.unit
                width: parent.width - 80 * layout.unit
                height: layout.submitButton ? layout.submitButton.implicitHeight : 0
            }
            Item { width: 1; height: 63 * layout.unit }
        }
    }

    Binding { when: layout.form !== null; target: layout.form; property: "parent"; value: formSlot }
    Binding { when: layout.form !== null; target: layout.form; property: "width"; value: formSlot.width }
    Binding { when: layout.submitButton !== null; target: layout.submitButton; property: "parent"; value: submitSlot }
    Binding { when: layout.submitButton !== null; target: layout.submitButton; property: "width"; value: submitSlot.width }
    Binding { when: layout.submitButton !== null; target: layout.submitButton; property: "height"; value: submitSlot.height }

    Item {
        id: agreementArea
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: layout.showsAgreement ? agreement.implicitHeight + bottomSpace : 0
        readonly property real bottomSpace: LoginLayout.agreementBottom(layout.keyboardHeight, layout.largestKeyboard,
                                                                        layout.unit)

        LoginAgreementSection {
            id: agreement
            visible: layout.showsAgreement
            width: parent.width
            logic: layout.logic
        }
    }
}
