import QtQuick
import Movra.Core.Sizing
import Movra.Core.Theme
import Movra.Router

// One sample of each kind of item the first screen draws, laid out to the
// left of the window, where none of it can be seen (RenderWarmup): plain,
// translucent, rounded and gradient rectangles, pictures with and without
// an alpha channel, and a text. `fonts` are the fonts of the texts every
// first screen shows, from the same sizes those texts take: the tab bar's
// labels (Normal, and Medium when selected), the home header's name, and
// the loading, empty and error views (their message, the empty view's
// text and their buttons); the render thread loads them while the first
// screen is made. The pictures load off the UI thread: the samples are made
// before the first frame, and a picture read on the UI thread would load
// every picture-format plug-in there.
Item {
    x: -width - 100
    width: 640
    height: 320

    readonly property var fonts: [
        TabBarMetrics.labelFont,
        TabBarMetrics.selectedLabelFont,
        // The home header's name (HeaderUserEntry), at the whole size its text takes.
        Qt.font({family: Theme.fontFamily, pixelSize: Math.round(Sizing.dw(21, 14)), weight: Font.DemiBold}),
        Theme.textStyles.body.font,
        Theme.textStyles.bodyStrong.font,
        Theme.textStyles.emptyStateText.font
    ]

    Rectangle {
        width: 40
        height: 40
        color: "white"
    }
    Rectangle {
        x: 50
        width: 40
        height: 40
        color: "#80FFFFFF"
    }
    Rectangle {
        x: 100
        width: 40
        height: 40
        radius: 20
        color: "white"
        border.width: 2
        border.color: "#DDDDDD"
    }
    Rectangle {
        x: 150
        width: 40
        height: 40
        gradient: Gradient {
            GradientStop { position: 0; color: "#FFD36B" }
            GradientStop { position: 1; color: "#FFF3DA" }
        }
    }
    Rectangle {
        x: 200
        width: 80
        height: 40
        radius: 20
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: "#FF9A3D" }
            GradientStop { position: 1; color: "#FF6A00" }
        }
    }
    Image {
        x: 300
        width: 32
        height: 32
        source: "warmup-alpha.png"
        asynchronous: true
    }
    Image {
        x: 350
        width: 32
        height: 32
        source: "warmup-opaque.png"
        asynchronous: true
    }
    Text {
        x: 400
        text: "Movra"
        textFormat: Text.PlainText
        font: parent.fonts[3]
        color: "#333333"
    }
}
