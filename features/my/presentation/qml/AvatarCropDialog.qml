import QtQuick
import QtQuick.Controls.Basic as Controls
import Movra.Core.Theme
import Movra.Shared.Widgets
import Movra.Features.My

// The crop dialog over the whole window (AvatarCropDialog::show): the
// editor with its square frame, the loading or error view, and the toolbar
// "取消", "重置", "向左旋转", "确认". While processing the confirm is a ring,
// the rest is dimmed and disabled, the editor takes no input and the back
// key does nothing.
Rectangle {
    id: cropDialog
    objectName: "avatarCropDialog"

    property string source
    // The AvatarCropDialog.
    property QtObject flow: null
    property real topInset: 0
    property real bottomInset: 0
    readonly property QtObject dialogHandle: typeof dialog !== "undefined" ? dialog : null
    readonly property bool processing: flow !== null && flow.processing
    readonly property alias editor: editor

    function cancel() {
        if (flow)
            flow.cancel(dialogHandle, cropDialog)
    }
    function confirm() {
        if (flow)
            flow.confirm(dialogHandle, cropDialog, editor)
    }

    anchors.fill: parent
    color: Theme.colors.black
    focus: true
    Component.onCompleted: forceActiveFocus()
    Keys.onPressed: function(event) {
        if (event.key === Qt.Key_Escape || event.key === Qt.Key_Back) {
            cropDialog.cancel()
            event.accepted = true
        }
    }

    AvatarCropEditor {
        id: editor
        objectName: "avatarCropEditor"
        anchors.fill: parent
        source: cropDialog.source
        topInset: cropDialog.topInset
        bottomInset: cropDialog.bottomInset
        maskColor: Qt.rgba(Theme.colors.mask.r, Theme.colors.mask.g, Theme.colors.mask.b, 0.6)
        visible: status !== "error"
        enabled: !cropDialog.processing && status === "ready"

        // A press near a frame corner resizes the frame; elsewhere it pans.
        DragHandler {
            id: drag
            target: null
            enabled: editor.enabled
            property point last
            property bool onFrame: false
            onActiveChanged: {
                if (active) {
                    last = centroid.pressPosition
                    onFrame = editor.beginFrameDrag(last.x, last.y)
                } else if (onFrame) {
                    onFrame = false
                    editor.endFrameDrag()
                }
            }
            onCentroidChanged: {
                if (!active)
                    return
                if (onFrame)
                    editor.dragFrameTo(centroid.position.x, centroid.position.y)
                else
                    editor.panBy(centroid.position.x - last.x, centroid.position.y - last.y)
                last = centroid.position
            }
        }
        PinchHandler {
            target: null
            enabled: editor.enabled
            property real lastScale: 1
            onActiveChanged: lastScale = 1
            onActiveScaleChanged: {
                editor.zoomAt(activeScale / lastScale, centroid.position.x, centroid.position.y)
                lastScale = activeScale
            }
        }
        WheelHandler {
            enabled: editor.enabled
            acceptedDevices: PointerDevice.Mouse | PointerDevice.TouchPad
            onWheel: function(event) { editor.wheelAt(event.angleDelta.y, event.x, event.y) }
        }
    }

    LoadingSpinner {
        objectName: "avatarCropLoading"
        visible: editor.status === "loading"
        anchors.centerIn: parent
        size: 32
        color: Theme.colors.white
    }

    AppErrorState {
        objectName: "avatarCropError"
        visible: editor.status === "error"
        anchors.fill: parent
        anchors.bottomMargin: toolbar.height
        message: "图片无法打开，请返回重新选择"
    }

    Rectangle {
        id: toolbar
        objectName: "avatarCropToolbar"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 48 + cropDialog.bottomInset
        color: Qt.rgba(0, 0, 0, 0.5)

        Row {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            height: 48

            Repeater {
                model: [
                    { name: "avatarCropCancel", icon: "close", tip: "取消" },
                    { name: "avatarCropReset", icon: "reset", tip: "重置" },
                    { name: "avatarCropRotate", icon: "rotate-left", tip: "向左旋转" },
                    { name: "avatarCropConfirm", icon: "check", tip: "确认" }
                ]
                delegate: Item {
                    id: action
                    required property var modelData
                    readonly property bool isConfirm: modelData.icon === "check"
                    objectName: modelData.name
                    width: toolbar.width / 4
                    height: 48
                    enabled: isConfirm || !cropDialog.processing
                    opacity: !isConfirm && cropDialog.processing ? 0.4 : 1

                    Image {
                        visible: !(action.isConfirm && cropDialog.processing)
                        anchors.centerIn: parent
                        width: 26
                        height: 26
                        sourceSize: Qt.size(78, 78)
                        source: "qrc:/assets/image/my/crop/" + action.modelData.icon + ".png"
                    }
                    Item {
                        objectName: "avatarCropProgress"
                        visible: action.isConfirm && cropDialog.processing
                        anchors.centerIn: parent
                        width: 48
                        height: 48
                        LoadingSpinner {
                            anchors.centerIn: parent
                            size: 24
                            strokeWidth: 2
                            color: Theme.colors.white
                        }
                    }
                    HoverHandler { id: hover; enabled: action.enabled }
                    Controls.ToolTip.visible: hover.hovered
                    Controls.ToolTip.text: modelData.tip
                    Controls.ToolTip.delay: 500
                    TapHandler {
                        enabled: action.enabled
                        onTapped: {
                            switch (action.modelData.icon) {
                            case "close": cropDialog.cancel(); break
                            case "reset": editor.reset(); break
                            case "rotate-left": editor.rotateLeft(); break
                            case "check": cropDialog.confirm(); break
                            }
                        }
                    }
                }
            }
        }
    }
}
