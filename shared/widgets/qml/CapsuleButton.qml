import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets

// The rounded action button. `variant` sets the defaults, which given
// properties override:
//   "custom"    no fill, no border, the primary text colour
//   "gradient"  the theme's orange gradient, white label
//   "outlined"  surface fill, orange border of 1, orange label
//   "plain"     light grey fill, the strong text colour
// A gradient paints no fill colour. An `icon` leads the label after a gap
// of rpx 10, a `trailing` item follows it after `trailingGap`. Feedback:
// a ripple with `inkFeedback`, else dimming to `pressedOpacity` when one is
// given, else none; the whole area takes taps (signal tap). Insets: rpx 30
// left and right; rpx 15 above and below unless a height is given.
Item {
    id: button

    property string text
    property string variant: "custom"
    // An AppLinearGradient (Theme.gradients.*), or null.
    property var gradient: variant === "gradient" ? Theme.gradients.orangeGradientA : null
    property color backgroundColor: variant === "outlined" ? Theme.colors.surface
                                    : variant === "plain" ? Theme.colors.placeholderGrey
                                    : "transparent"
    property color borderColor: variant === "outlined" ? Theme.colors.orangeButton : "transparent"
    property real borderWidth: 1
    property color textColor: variant === "gradient" ? Theme.colors.white
                              : variant === "outlined" ? Theme.colors.orangeVivid
                              : variant === "plain" ? Theme.colors.textDeep
                              : Theme.colors.textTitle
    property real fontSize: Sizing.landscapeRpx(26)
    property int fontWeight: Font.Normal
    // A line-height factor; 0 keeps the font's.
    property real lineHeight: 0
    // 0: no limit.
    property int maxLines: 0
    property int elide: Text.ElideNone
    property Item icon: null
    property Item trailing: null
    property real trailingGap: Sizing.rpx(10)
    property bool flexibleLabel: false
    property real radius: Sizing.rpx(65)
    property real horizontalInset: Sizing.rpx(30)
    // NaN: rpx 15 without a given height, none with one.
    property real verticalInset: NaN
    property real minWidth: 0
    property int alignment: Qt.AlignCenter
    property var boxShadow: []
    // NaN: no dimming.
    property real pressedOpacity: NaN
    property bool inkFeedback: false

    signal tap()

    readonly property bool hasGradient: decoration.hasGradient
    readonly property string feedback: inkFeedback ? "ink" : !isNaN(pressedOpacity) ? "opacity" : "none"
    readonly property bool pressed: tapHandler.pressed
    // A height differing from the content's own counts as given.
    readonly property real effectiveVerticalInset: !isNaN(verticalInset) ? verticalInset
                                                   : Math.abs(height - naturalHeight) > 0.5 ? 0 : Sizing.rpx(15)
    readonly property real naturalHeight: content.naturalHeight + 2 * Sizing.rpx(15)
    readonly property real cornerRadius: Math.min(radius, height / 2, width / 2)

    implicitWidth: Math.max(minWidth, content.naturalWidth + 2 * horizontalInset)
    implicitHeight: content.naturalHeight + 2 * (isNaN(verticalInset) ? Sizing.rpx(15) : verticalInset)

    Item {
        id: face
        anchors.fill: parent
        opacity: button.feedback === "opacity" && tapHandler.pressed ? button.pressedOpacity : 1

        DecoratedBox {
            id: decoration
            objectName: "capsuleDecoration"
            anchors.fill: parent
            gradient: button.gradient
            color: button.backgroundColor
            borderColor: button.borderColor
            borderWidth: button.borderWidth
            radius: button.cornerRadius
            shadows: button.boxShadow
        }

        InkRipplePicture {
            id: ripple
            objectName: "capsuleRipple"
            anchors.fill: parent
            visible: button.inkFeedback
            cornerRadius: button.cornerRadius
            color: Qt.rgba(Theme.colors.black.r, Theme.colors.black.g, Theme.colors.black.b, 0.1)
            opacity: 0
        }

        Item {
            id: area
            x: button.horizontalInset
            y: button.effectiveVerticalInset
            width: Math.max(0, button.width - 2 * button.horizontalInset)
            height: Math.max(0, button.height - 2 * button.effectiveVerticalInset)

            Row {
                id: content
                objectName: "capsuleContent"
                x: (button.alignment & Qt.AlignLeft) ? 0
                   : (button.alignment & Qt.AlignRight) ? area.width - width : (area.width - width) / 2
                y: (button.alignment & Qt.AlignTop) ? 0
                   : (button.alignment & Qt.AlignBottom) ? area.height - height : (area.height - height) / 2
                readonly property real iconSpace: button.icon ? button.icon.width + Sizing.rpx(10) : 0
                readonly property real trailingSpace: button.trailing ? button.trailing.width + button.trailingGap : 0
                // The content's own size, whatever the button's.
                readonly property real naturalWidth: iconSpace + label.implicitWidth + trailingSpace
                readonly property real naturalHeight: Math.max(label.implicitHeight, iconSlot.height, trailingSlot.height)

                Item {
                    id: iconSlot
                    visible: button.icon !== null
                    width: content.iconSpace
                    height: button.icon ? button.icon.height : 0
                    anchors.verticalCenter: parent.verticalCenter
                }

                Text {
                    id: label
                    objectName: "capsuleLabel"
                    anchors.verticalCenter: parent.verticalCenter
                    readonly property real room: area.width - content.iconSpace - content.trailingSpace
                    width: button.icon || button.trailing
                           ? (button.flexibleLabel ? Math.max(0, Math.min(implicitWidth, room)) : implicitWidth)
                           : Math.max(0, Math.min(implicitWidth, area.width))
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: button.maxLines > 0 ? Text.Wrap : Text.NoWrap
                    maximumLineCount: button.maxLines > 0 ? button.maxLines : 1000000
                    elide: button.elide
                    lineHeightMode: Text.ProportionalHeight
                    lineHeight: button.lineHeight > 0 ? button.lineHeight : 1
                    text: button.text
                    textFormat: Text.PlainText
                    font.family: Theme.fontFamily
                    font.pixelSize: button.fontSize
                    font.weight: button.fontWeight
                    color: button.textColor
                }

                Item {
                    id: trailingSlot
                    visible: button.trailing !== null
                    width: content.trailingSpace
                    height: button.trailing ? button.trailing.height : 0
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
        }
    }

    function adoptParts() {
        if (icon) {
            icon.parent = iconSlot
            icon.x = 0
        }
        if (trailing) {
            trailing.parent = trailingSlot
            trailing.x = Qt.binding(() => button.trailingGap)
        }
    }
    onIconChanged: adoptParts()
    onTrailingChanged: adoptParts()
    Component.onCompleted: adoptParts()

    TapHandler {
        id: tapHandler
        onTapped: button.tap()
        onPressedChanged: {
            if (!button.inkFeedback)
                return
            if (pressed) {
                ripple.origin = point.position
                rippleFade.stop()
                ripple.opacity = 1
                rippleGrow.restart()
            } else {
                rippleFade.restart()
            }
        }
    }

    NumberAnimation { id: rippleGrow; target: ripple; property: "progress"; from: 0; to: 1; duration: 300; easing.type: Easing.OutQuad }
    NumberAnimation { id: rippleFade; target: ripple; property: "opacity"; to: 0; duration: 200 }
}
