import QtQuick

// A row whose content slides towards the start edge only, over a background
// it uncovers (`background`, drawn under the content while it is moved).
// Two forms:
// - reveal (the default): the slide stops at actionWidth; a release past
//   half of it opens the row, else it closes. An open row closes on a press
//   anywhere outside it (the press still reaches what it lands on), on
//   close(), and when sliding is turned off.
// - swipeToConfirm: a release past confirmThreshold of the width emits
//   confirmed(); the row springs back in every case, and what follows (a
//   dialog, the deletion) is the owner's.
// The content is the row's children; the row is as high as its content
// unless given a height.
Item {
    id: row

    property string slideKey
    property bool swipeToConfirm: false
    property bool slideEnabled: true
    property real actionWidth: 72
    // Share of the width a confirming swipe must pass.
    property real confirmThreshold: 0.4
    property Component background: null
    default property alias content: slider.data
    // The content item, for names and geometry in tests.
    readonly property alias slider: slider
    readonly property bool dragging: slideDrag.active
    // The reveal form is open (settled, not while being dragged).
    readonly property bool opened: d.open

    signal confirmed()

    function open() {
        if (swipeToConfirm || !slideEnabled)
            return
        d.setOpen(true)
    }
    function close() { d.setOpen(false) }

    implicitWidth: slider.childrenRect.width
    implicitHeight: slider.childrenRect.height
    clip: true

    onSlideEnabledChanged: if (!slideEnabled) close()
    Component.onDestruction: d.dropWatch()

    QtObject {
        id: d
        property bool open: false
        property Item watch: null

        function setOpen(value) {
            open = value
            slider.x = value ? -row.actionWidth : 0
            if (value)
                addWatch()
            else
                dropWatch()
        }
        function released() {
            if (row.swipeToConfirm) {
                const passed = -slider.x >= row.width * row.confirmThreshold
                slider.x = 0
                if (passed)
                    row.confirmed()
                return
            }
            setOpen(slider.x <= -row.actionWidth / 2)
        }
        function addWatch() {
            const host = row.Window.contentItem
            if (!watch && host)
                watch = outsideWatch.createObject(host)
        }
        function dropWatch() {
            if (watch) {
                watch.destroy()
                watch = null
            }
        }
    }

    // Over the whole window while open: a press outside the row closes it
    // and goes on to what lies below.
    Component {
        id: outsideWatch
        MouseArea {
            anchors.fill: parent
            z: 1000000
            onPressed: function(mouse) {
                mouse.accepted = false
                const local = mapToItem(row, mouse.x, mouse.y)
                if (local.x < 0 || local.y < 0 || local.x > row.width || local.y > row.height)
                    row.close()
            }
        }
    }

    Loader {
        objectName: "slidableBackground"
        anchors.fill: parent
        active: row.background !== null
        visible: slider.x < 0
        sourceComponent: row.background
    }

    Item {
        id: slider
        width: row.width
        height: row.height
        Behavior on x { enabled: !slideDrag.active; NumberAnimation { duration: 160 } }

        // A handler, not an area under the content: it sees the press even
        // where a child takes it, and takes the point over once it moves
        // sideways.
        DragHandler {
            id: slideDrag
            objectName: "slidableDrag"
            enabled: row.slideEnabled
            target: slider
            yAxis.enabled: false
            xAxis.minimum: row.swipeToConfirm ? -row.width : -row.actionWidth
            xAxis.maximum: 0
            onActiveChanged: if (!active) d.released()
        }
    }
}
