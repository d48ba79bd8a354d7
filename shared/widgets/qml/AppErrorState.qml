import QtQuick
import QtQuick.Shapes
import Movra.Core.Theme
import Movra.Shared.Widgets

// The error view: an error icon, the message and, with a retry action, the
// button "重试" ("重试中…" and disabled while the action runs; one retry at
// a time). The message is `message` when given, else the user-facing text
// of the failure shown: the retry's own failure after a failed retry, else
// `error`. A new, different `error` from the page clears the retry's failure.
//
// `error` is a failure as QmlAsyncValue.error gives it ({ message, key, ...
// }); anything else reads "加载失败". `retryAction` is a function; when it
// returns a promise, the retry lasts until it settles, and a rejection (or
// a throw) is the retry's failure.
Flickable {
    id: view
    objectName: "appErrorState"

    property var message: undefined
    // Debugging text, shown under the message in develop builds only.
    property string details
    property var error: null
    property var retryAction: null
    property bool retrying: false
    property var retryError: null

    readonly property var shownError: retryError !== null ? retryError : error
    readonly property string shownMessage: typeof message === "string" && message.length > 0
                                           ? message : failureText(shownError)

    function failureText(failure) {
        if (failure !== null && typeof failure === "object" && typeof failure.message === "string"
                && failure.key !== undefined)
            return failure.message.length > 0 ? failure.message : "加载失败"
        return "加载失败"
    }
    function sameFailure(a, b) {
        if (a !== null && b !== null && typeof a === "object" && typeof b === "object"
                && a.key !== undefined && b.key !== undefined)
            return a.key === b.key
        return a === b
    }

    // Whether this view is still there when a retry settles.
    property var lifetime: ({ alive: true })
    Component.onDestruction: lifetime.alive = false

    function retry() {
        if (retrying || typeof retryAction !== "function")
            return
        retrying = true
        retryError = null
        const lifetime = view.lifetime
        const settle = function(failure) {
            if (!lifetime.alive)
                return
            try {
                if (failure !== null)
                    view.retryError = failure
            } finally {
                view.retrying = false
            }
        }
        let result
        try {
            result = retryAction()
        } catch (e) {
            settle(e)
            return
        }
        if (result !== null && result !== undefined && typeof result.then === "function")
            result.then(function() { settle(null) },
                        function(failure) { settle(failure === undefined || failure === null ? {} : failure) })
        else
            settle(null)
    }

    property var lastError: null
    onErrorChanged: {
        if (!sameFailure(error, lastError))
            retryError = null
        lastError = error
    }

    contentWidth: width
    contentHeight: Math.max(height, column.height)
    boundsBehavior: Flickable.StopAtBounds
    interactive: column.height > height
    clip: true

    Column {
        id: column
        x: 24
        y: Math.max(0, (view.height - height) / 2)
        width: view.width - 48

        Shape {
            id: icon
            anchors.horizontalCenter: parent.horizontalCenter
            width: 48
            height: 48
            antialiasing: true
            // The outlined error mark: a ring, a bar and a dot.
            ShapePath {
                strokeColor: Theme.colors.iconGrey
                strokeWidth: 4
                fillColor: "transparent"
                PathAngleArc { centerX: 24; centerY: 24; radiusX: 18; radiusY: 18; startAngle: 0; sweepAngle: 360 }
            }
            ShapePath {
                strokeColor: Theme.colors.iconGrey
                strokeWidth: 4
                capStyle: ShapePath.FlatCap
                fillColor: "transparent"
                startX: 24; startY: 14
                PathLine { x: 24; y: 27 }
                PathMove { x: 24; y: 30 }
                PathLine { x: 24; y: 34 }
            }
        }
        Item { width: 1; height: 8 }
        Text {
            objectName: "errorStateMessage"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: view.shownMessage
            font.family: Theme.fontFamily
            font.pixelSize: Theme.textStyles.body.size
            color: Theme.colors.textHint
        }
        Text {
            objectName: "errorStateDetails"
            visible: AppBuild.develop && view.details.length > 0
            width: parent.width
            topPadding: 8
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WrapAnywhere
            textFormat: Text.PlainText
            text: view.details
            font.family: Theme.fontFamily
            font.pixelSize: 12
            color: Theme.colors.textHint
        }
        Item { width: 1; height: 16; visible: typeof view.retryAction === "function" }
        Rectangle {
            objectName: "retryButton"
            visible: typeof view.retryAction === "function"
            enabled: !view.retrying
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.max(88, retryLabel.implicitWidth + 32)
            height: 36
            radius: 4
            color: view.retrying ? Theme.colors.disabledGrey : Theme.primary

            Text {
                id: retryLabel
                objectName: "retryLabel"
                anchors.centerIn: parent
                text: view.retrying ? "重试中…" : "重试"
                font.family: Theme.fontFamily
                font.pixelSize: Theme.textStyles.bodyStrong.size
                font.weight: Theme.textStyles.bodyStrong.weight
                color: Theme.onPrimary
            }
            TapHandler {
                onTapped: view.retry()
            }
        }
    }
}
