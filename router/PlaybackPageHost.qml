import QtQuick
import Movra.Platform.Router
import Movra.VantoAudio

// Around every feature page: an audio scope that is inactive while another
// page covers it, holding the page's playback host ("background",
// "foreground", or "none" for a page that sets up its own).
AudioScopeHost {
    id: host

    property string playback: "foreground"
    readonly property Item pageParent: holder.item

    trackRoute: true
    active: true

    Loader {
        id: holder
        sourceComponent: host.playback === "background" ? backgroundHost
                       : host.playback === "none" ? plainHost : foregroundHost
    }
    Component { id: backgroundHost; BackgroundPlaybackHost {} }
    Component { id: foregroundHost; ForegroundPlaybackHost {} }
    Component { id: plainHost; PageFill {} }
}
