import QtQuick
import Movra.Core.Layout
import Movra.Shared.Widgets

// The bottom panel of an answer page: the page's bar and, under it, the
// letter keyboard or the handwriting pad of the keyboard mode (nothing in
// system mode). In the page layout it is an empty box (the reserved height
// with reserveSpace); its content sits in the overlay layer, on top of the
// system keyboard.
Item {
    id: panel

    property QtObject modeController
    property bool wanted: true
    property bool customKeyboardShow: true
    property bool reserveSpace: false
    // NaN: 60 % of the window height.
    property real maxHeight: NaN
    property bool isPad: false
    property bool isPadLandscape: false
    property QtObject avoidanceController
    property var inputTargetKey
    property var letters: []
    // Built with keyboardVisible and includeBottomSafeArea set.
    property Component barComponent
    // Where the content is drawn; the window's content item when unset.
    property Item overlayLayer

    readonly property alias state: controller
    // The system keyboard's height (tests set it).
    property real windowInset: WindowInsets.keyboardInset

    signal keyInput(string text)
    signal confirm()

    implicitHeight: reserveSpace ? controller.reservedHeight : 0
    height: implicitHeight

    KeyboardPanelController {
        id: controller
        modeController: panel.modeController
        avoidanceController: panel.avoidanceController
        visible: panel.wanted
        customKeyboardShow: panel.customKeyboardShow
        reserveSpace: panel.reserveSpace
        inset: panel.windowInset
        viewHeight: host.height
        contentHeight: content.height
    }

    KeyboardLetterPreference { id: letterChoice }

    readonly property Item host: overlayLayer ? overlayLayer : (Window.window ? Window.window.contentItem : panel)

    Item {
        id: content
        objectName: "keyboardPanelContent"
        parent: panel.host
        z: 1000
        visible: controller.overlayVisible
        width: parent ? parent.width : 0
        height: visible ? Math.min(column.implicitHeight, limit) : 0
        y: parent ? parent.height - panel.windowInset - height : 0
        // 60 % of the window, however small the overlay layer is.
        readonly property real limit: !isNaN(panel.maxHeight) ? panel.maxHeight
                                      : 0.6 * (panel.Window.window ? panel.Window.window.height
                                                                   : parent ? parent.height : 0)

        Column {
            id: column
            width: parent.width

            Loader {
                id: bar
                objectName: "keyboardPanelBar"
                width: parent.width
                sourceComponent: panel.barComponent
                property bool keyboardVisible: controller.want
                property bool includeBottomSafeArea: !controller.want
            }

            Item {
                id: area
                objectName: "keyboardArea"
                width: parent.width
                visible: controller.drawKeyboardArea
                property real fullHeight: keyboardLoader.item ? keyboardLoader.item.implicitHeight : 0
                height: visible ? Math.max(0, controller.reveal) * fullHeight : 0
                clip: true
                Behavior on fullHeight {
                    enabled: controller.morphing
                    NumberAnimation { duration: 200; easing.type: Easing.InOutQuad }
                }

                Loader {
                    id: keyboardLoader
                    objectName: "keyboardLoader"
                    width: parent.width
                    y: parent.height - area.fullHeight
                    opacity: 1
                    readonly property int shownType: controller.renderedType
                    active: controller.showKeyboardArea
                    sourceComponent: shownType === 1 ? letterKeyboard : shownType === 2 ? handwritingPad : null
                    onShownTypeChanged: fade.restart()
                    OpacityAnimator on opacity { id: fade; from: 0; to: 1; duration: 120; easing.type: Easing.OutQuad; running: false }
                }
            }
        }
    }

    Component {
        id: letterKeyboard
        CustomKeyboard {
            objectName: "customKeyboard"
            letters: panel.letters
            isPad: panel.isPad
            isPadLandscape: panel.isPadLandscape
            showAllLetters: letterChoice.value
            maxHeight: content.limit - bar.height
            onShowAllLettersToggled: showAll => letterChoice.update(showAll)
            onKeyInput: text => { if (controller.inputAccepted) panel.keyInput(text) }
            onConfirm: { if (controller.inputAccepted) panel.confirm() }
        }
    }
    Component {
        id: handwritingPad
        HandwritingPanel {
            objectName: "handwritingPanel"
            inputTargetKey: panel.inputTargetKey
            isPad: panel.isPad
            isPadLandscape: panel.isPadLandscape
            onInput: text => { if (controller.inputAccepted) panel.keyInput(text) }
            onDeleteRequested: { if (controller.inputAccepted) panel.keyInput("") }
        }
    }
}
