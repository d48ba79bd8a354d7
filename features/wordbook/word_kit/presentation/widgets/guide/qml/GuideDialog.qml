import QtQuick
import QtQuick.Shapes
import Movra.Core.Theme
import Movra.Shared.Widgets
import Movra.Features.Wordbook.WordKit

// The first-use guide over the whole window, opened by FirstUseGuide: for
// each step it measures the target, dims the window around a rounded
// window (radius 16, padding 6) cut around it and places GuideContent
// above or below it. Until a step is measured the view is empty. Taps on
// the dim or the target do nothing. Closes with true when finished or
// skipped, without a result when a target cannot be measured or the page
// goes.
//
// Properties:
//   kind: string            "home" or "learning"
//   guideAnchors: var       the page's GuideAnchors
Item {
    id: guide
    objectName: "guideDialog"

    property string kind: "home"
    property var guideAnchors: null

    readonly property alias controller: controller
    readonly property color overlayColor: Theme.colors.maskStrong
    readonly property var place: controller.measured ? controller.placement(width, height) : null
    readonly property rect hole: controller.measured
                                 ? Qt.rect(controller.targetRect.x - 6, controller.targetRect.y - 6,
                                           controller.targetRect.width + 12, controller.targetRect.height + 12)
                                 : Qt.rect(0, 0, 0, 0)

    anchors.fill: parent

    GuideDialogController {
        id: controller
        kind: guide.kind
        guideAnchors: guide.guideAnchors
        overlay: guide
        onCloseRequested: function(result) {
            if (typeof dialog === "undefined")
                return
            if (result === true)
                dialog.close(true)
            else
                dialog.dismiss()
        }
    }

    function relayout() {
        if (width > 0 && height > 0)
            controller.layoutChanged(width, height, Theme.skin + (Theme.dark ? ":dark" : ":light"))
    }
    onWidthChanged: relayout()
    onHeightChanged: relayout()
    Connections {
        target: Theme
        function onSkinChanged() { guide.relayout() }
    }
    Component.onCompleted: relayout()

    // Every press stops here: neither the dim nor the target reacts.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        onWheel: function(wheel) { wheel.accepted = true }
    }

    Item {
        id: coachMark
        objectName: "guideCoachMark"
        anchors.fill: parent
        visible: controller.measured
        opacity: 0

        Connections {
            target: controller
            function onMeasuredChanged() {
                fade.stop()
                coachMark.opacity = 0
                if (controller.measured) {
                    if (AccessibilityHints.reduceMotion)
                        coachMark.opacity = 1
                    else
                        fade.start()
                }
            }
        }
        NumberAnimation { id: fade; target: coachMark; property: "opacity"; to: 1; duration: 180 }

        Shape {
            id: guideDimHole
            objectName: "guideDim"
            anchors.fill: parent
            opacity: guide.overlayColor.a
            readonly property real r: Math.min(16, guide.hole.width / 2, guide.hole.height / 2)
            readonly property rect h: guide.hole

            ShapePath {
                fillRule: ShapePath.OddEvenFill
                fillColor: Qt.rgba(guide.overlayColor.r, guide.overlayColor.g, guide.overlayColor.b, 1)
                strokeWidth: -1
                startX: 0; startY: 0
                PathLine { x: guide.width; y: 0 }
                PathLine { x: guide.width; y: guide.height }
                PathLine { x: 0; y: guide.height }
                PathLine { x: 0; y: 0 }
                PathMove { x: guideDimHole.h.x + guideDimHole.r; y: guideDimHole.h.y }
                PathLine { x: guideDimHole.h.x + guideDimHole.h.width - guideDimHole.r; y: guideDimHole.h.y }
                PathArc { x: guideDimHole.h.x + guideDimHole.h.width; y: guideDimHole.h.y + guideDimHole.r; radiusX: guideDimHole.r; radiusY: guideDimHole.r }
                PathLine { x: guideDimHole.h.x + guideDimHole.h.width; y: guideDimHole.h.y + guideDimHole.h.height - guideDimHole.r }
                PathArc { x: guideDimHole.h.x + guideDimHole.h.width - guideDimHole.r; y: guideDimHole.h.y + guideDimHole.h.height; radiusX: guideDimHole.r; radiusY: guideDimHole.r }
                PathLine { x: guideDimHole.h.x + guideDimHole.r; y: guideDimHole.h.y + guideDimHole.h.height }
                PathArc { x: guideDimHole.h.x; y: guideDimHole.h.y + guideDimHole.h.height - guideDimHole.r; radiusX: guideDimHole.r; radiusY: guideDimHole.r }
                PathLine { x: guideDimHole.h.x; y: guideDimHole.h.y + guideDimHole.r }
                PathArc { x: guideDimHole.h.x + guideDimHole.r; y: guideDimHole.h.y; radiusX: guideDimHole.r; radiusY: guideDimHole.r }
            }
        }

        // The card's area: above the target (aligned to its bottom) or below
        // it (aligned to its top), scrolling when the card is taller.
        Flickable {
            id: cardArea
            objectName: "guideCardArea"
            x: guide.place ? guide.place.left : 0
            y: guide.place ? guide.place.top : 0
            width: guide.place ? guide.place.cardWidth : 0
            height: guide.place ? Math.max(0, guide.height - guide.place.top - guide.place.bottom) : 0
            contentWidth: width
            contentHeight: Math.max(height, card.height)
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            GuideContent {
                id: card
                width: cardArea.width
                height: implicitHeight
                y: guide.place && guide.place.above ? Math.max(0, cardArea.height - height) : 0
                target: controller.target
                index: controller.stepIndex
                count: controller.stepCount
                nextAction: function() { controller.next() }
                skipAction: function() { controller.skip() }
            }
        }
    }
}
