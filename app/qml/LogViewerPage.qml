import QtQuick
import QtQuick.Controls

// The in-app log viewer of develop builds, in a dark style: a page of the
// root navigator. Every press on it stays on it, so nothing below (the page
// it covers) sees a tap, also not the one that closes it.
Rectangle {
    id: page

    // An AppLogCollector.
    property QtObject collector: null
    property var lines: collector !== null ? collector.lines() : []

    function close() {
        if (typeof router !== "undefined" && router !== null)
            router.pop()
    }

    color: "#FF212121"

    Connections {
        target: page.collector
        function onEntryAdded() { page.lines = page.collector.lines() }
    }

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        onWheel: wheel => wheel.accepted = true
    }

    Item {
        id: bar
        anchors.left: parent.left
        anchors.right: parent.right
        height: 44
        Text {
            anchors.centerIn: parent
            text: "日志"
            color: "white"
            font.pixelSize: 16
        }
        Text {
            objectName: "logViewerClose"
            anchors.left: parent.left
            anchors.leftMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            text: "关闭"
            color: "white"
            font.pixelSize: 15
            MouseArea {
                anchors.fill: parent
                anchors.margins: -8
                onClicked: page.close()
            }
        }
    }

    ListView {
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 8
        clip: true
        spacing: 6
        model: page.lines
        ScrollBar.vertical: ScrollBar {}
        delegate: Rectangle {
            required property string modelData
            width: ListView.view.width
            height: entry.implicitHeight + 12
            radius: 4
            color: "#FF313131"
            Text {
                id: entry
                anchors.fill: parent
                anchors.margins: 6
                text: parent.modelData
                textFormat: Text.PlainText
                color: "white"
                wrapMode: Text.WrapAnywhere
                font.family: "monospace"
                font.pixelSize: 12
            }
        }
    }
}
