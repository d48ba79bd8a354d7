import QtQuick
import Movra.Router

// A page that counts what RouteVisibleAware tells it.
Rectangle {
    id: probe

    property string name
    property int visibleCount: 0
    property int hiddenCount: 0

    objectName: "probe:" + name
    color: "#ffffff"

    RouteVisibleAware {
        onRouteVisible: ++probe.visibleCount
        onRouteHidden: ++probe.hiddenCount
    }
    Text {
        anchors.centerIn: parent
        text: probe.name
    }
}
