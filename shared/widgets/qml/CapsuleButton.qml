import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing

// The rounded action button. `variant` sets the defaults, which given
// properties override:
//   "custom"    no fill, no border, the primary text colour
//   "gradient"  the theme's orange gradient, white label
//   "outlined"  surface fill, orange border of 1, orange label
//   "plain"     light grey fill, the strong text colour
// A gradient paints no fill colour. The whole area takes taps (signal tap);
// with pressedOpacity below 1 the button dims while pressed.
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
    property real radius: Sizing.rpx(65)
    property real horizontalInset: Sizing.rpx(30)
    property real verticalInset: Sizing.rpx(15)
    property real minWidth: 0
    property real pressedOpacity: 1

    signal tap()

    readonly property bool hasGradient: gradient !== null && gradient !== undefined
                                        && gradient.colors !== undefined && gradient.colors.length > 0
    readonly property real cornerRadius: Math.min(radius, height / 2, width / 2)

    implicitWidth: Math.max(minWidth, label.implicitWidth + 2 * horizontalInset)
    implicitHeight: label.implicitHeight + 2 * verticalInset
    opacity: tapHandler.pressed ? pressedOpacity : 1

    Rectangle {
        objectName: "capsuleFill"
        anchors.fill: parent
        visible: !button.hasGradient
        radius: button.cornerRadius
        color: button.backgroundColor
        border.width: button.borderColor.a > 0 ? button.borderWidth : 0
        border.color: button.borderColor
    }

    Canvas {
        id: gradientFill
        objectName: "capsuleGradient"
        anchors.fill: parent
        visible: button.hasGradient
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            if (!button.hasGradient)
                return
            const g = button.gradient
            const fill = ctx.createLinearGradient((g.begin.x + 1) / 2 * width, (g.begin.y + 1) / 2 * height,
                                                  (g.end.x + 1) / 2 * width, (g.end.y + 1) / 2 * height)
            const stops = g.resolvedStops
            for (let i = 0; i < g.colors.length; ++i)
                fill.addColorStop(stops[i], g.colors[i])
            ctx.fillStyle = fill
            ctx.beginPath()
            ctx.roundedRect(0, 0, width, height, button.cornerRadius, button.cornerRadius)
            ctx.fill()
            if (button.borderColor.a > 0 && button.borderWidth > 0) {
                ctx.lineWidth = button.borderWidth
                ctx.strokeStyle = button.borderColor
                const half = button.borderWidth / 2
                ctx.beginPath()
                ctx.roundedRect(half, half, width - button.borderWidth, height - button.borderWidth,
                                button.cornerRadius - half, button.cornerRadius - half)
                ctx.stroke()
            }
        }
        onWidthChanged: requestPaint()
        onHeightChanged: requestPaint()
        Connections {
            target: button
            function onGradientChanged() { gradientFill.requestPaint() }
            function onCornerRadiusChanged() { gradientFill.requestPaint() }
            function onBorderColorChanged() { gradientFill.requestPaint() }
        }
    }

    Text {
        id: label
        objectName: "capsuleLabel"
        anchors.centerIn: parent
        width: Math.min(implicitWidth, Math.max(0, button.width - 2 * button.horizontalInset))
        horizontalAlignment: Text.AlignHCenter
        wrapMode: button.maxLines > 0 ? Text.Wrap : Text.NoWrap
        maximumLineCount: button.maxLines > 0 ? button.maxLines : 1000000
        elide: button.elide
        lineHeightMode: Text.ProportionalHeight
        lineHeight: button.lineHeight > 0 ? button.lineHeight : 1
        text: button.text
        font.family: Theme.fontFamily
        font.pixelSize: button.fontSize
        font.weight: button.fontWeight
        color: button.textColor
    }

    TapHandler {
        id: tapHandler
        onTapped: button.tap()
    }
}
