import QtQuick
import Movra.VantoAudio

// Dialog content that makes its session as it is created, as a view whose
// player or recorder sets itself up at once does: the session's scope shows
// where the view stood at that moment.
Rectangle {
    property string name
    property QtObject madeSession: null
    objectName: "probe:" + name
    width: 120
    height: 120
    color: "#ffffff"

    AudioSessionHost { id: audio }
    Component.onCompleted: madeSession = audio.session
}
