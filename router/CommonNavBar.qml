import QtQuick
import QtQuick.Shapes
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Core.Layout

// The page's top bar, inside the top safe area: the back arrow (and a left
// text) at the left, the title or a centre view, the actions at the right.
// Centred layout by default; `expandCenter` lays the groups out in a row,
// the centre view taking the width between them. Without a backAction the
// back button pops the current route through the router.
Item {
    id: bar
    objectName: "commonNavBar"

    property string title
    property Item centerView: null
    // Merged over the title style: { color, pixelSize, weight }.
    property var titleStyle: ({})
    property string leftText
    property list<Item> actions
    property real barHeight: 44
    property color backgroundColor: Theme.colors.transparent
    property bool showBack: true
    property color backIconColor: Theme.textStyles.navTitle.color
    property real backIconSize: 20
    property bool expandCenter: false
    property bool allowCenterOverflow: false
    property real centerGap: 0
    // Inner insets of the bar: { left, top, right, bottom }.
    property var barInsets: ({})
    property Item bottomView: null
    property real bottomHeight: 0
    readonly property real topInset: WindowInsets.statusBarHeight
    readonly property bool hasLeftGroup: showBack || leftText.length > 0
    readonly property Item centreItem: centerView !== null ? centerView : (title.length > 0 ? titleText : null)

    // What the back button does (a function); none pops the current route.
    property var backAction: null

    function goBack() {
        if (typeof backAction === "function")
            backAction()
        else if (typeof router !== "undefined" && router)
            router.pop()
    }

    implicitWidth: Sizing.windowWidth
    implicitHeight: topInset + barHeight + bottomHeight
    height: implicitHeight

    Rectangle {
        anchors.fill: parent
        color: bar.backgroundColor
    }

    Item {
        id: barBox
        objectName: "navBarBox"
        y: bar.topInset + (bar.barInsets.top || 0)
        x: bar.barInsets.left || 0
        width: bar.width - x - (bar.barInsets.right || 0)
        height: bar.barHeight - (bar.barInsets.top || 0) - (bar.barInsets.bottom || 0)

        Row {
            id: leftGroup
            objectName: "navBarLeftGroup"
            visible: bar.hasLeftGroup
            x: bar.expandCenter ? 0 : 13
            height: parent.height
            spacing: 3

            Item {
                id: backButton
                objectName: "navBarBack"
                visible: bar.showBack
                width: bar.backIconSize
                height: parent.height

                BackArrow {
                    anchors.centerIn: parent
                    size: bar.backIconSize
                    color: bar.backIconColor
                }
                TapHandler {
                    gesturePolicy: TapHandler.WithinBounds
                    onTapped: bar.goBack()
                }
            }
            Text {
                objectName: "navBarLeftText"
                visible: bar.leftText.length > 0
                anchors.verticalCenter: parent.verticalCenter
                text: bar.leftText
                textFormat: Text.PlainText
                maximumLineCount: 1
                font.family: Theme.fontFamily
                font.pixelSize: 15
                color: Theme.textStyles.navTitle.color
            }
        }

        Item {
            id: centreHost
            objectName: "navBarCentre"
            readonly property real leftEdge: bar.hasLeftGroup ? leftGroup.x + leftGroup.width + bar.centerGap : bar.centerGap
            readonly property real rightEdge: rightGroup.visible ? rightGroup.x : parent.width
            x: bar.expandCenter ? leftEdge : 0
            width: bar.expandCenter ? Math.max(0, rightEdge - leftEdge) : parent.width
            height: parent.height
            clip: !bar.allowCenterOverflow && bar.centerView !== null
        }

        Text {
            id: titleText
            objectName: "navBarTitle"
            visible: bar.centerView === null && bar.title.length > 0
            parent: centreHost
            anchors.verticalCenter: parent.verticalCenter
            x: bar.expandCenter ? 0 : 72
            width: parent.width - (bar.expandCenter ? 0 : 144)
            horizontalAlignment: bar.expandCenter ? Text.AlignLeft : Text.AlignHCenter
            text: bar.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font.family: Theme.fontFamily
            font.pixelSize: bar.titleStyle.pixelSize || Sizing.rpx(36)
            font.weight: bar.titleStyle.weight || Font.Normal
            color: bar.titleStyle.color || Theme.textStyles.navInk.color
        }

        Row {
            id: rightGroup
            objectName: "navBarActions"
            visible: bar.actions.length > 0
            x: parent.width - width - (bar.expandCenter ? 0 : 13)
            height: parent.height
            spacing: 12
            data: bar.actions
        }
    }

    Item {
        id: bottomHost
        objectName: "navBarBottom"
        y: bar.topInset + bar.barHeight
        width: bar.width
        height: bar.bottomHeight
    }

    function placeCentre() {
        if (centerView === null)
            return
        centerView.parent = centreHost
        if (expandCenter) {
            centerView.anchors.fill = centreHost
        } else {
            centerView.anchors.centerIn = centreHost
        }
    }
    // Actions sit in a Row, which places them across only: centre each one.
    function centreActions() {
        for (let i = 0; i < actions.length; ++i) {
            const action = actions[i]
            action.y = Qt.binding(function() { return (rightGroup.height - action.height) / 2 })
        }
    }
    onActionsChanged: centreActions()
    onCenterViewChanged: placeCentre()
    onExpandCenterChanged: placeCentre()
    onBottomViewChanged: if (bottomView !== null) { bottomView.parent = bottomHost; bottomView.anchors.fill = bottomHost }
    Component.onCompleted: {
        placeCentre()
        centreActions()
        if (bottomView !== null) { bottomView.parent = bottomHost; bottomView.anchors.fill = bottomHost }
    }

    // The rounded back arrow: a chevron with round caps.
    component BackArrow: Shape {
        id: arrow
        property real size: 20
        property color color
        width: size
        height: size
        antialiasing: true
        ShapePath {
            strokeColor: arrow.color
            strokeWidth: arrow.size * 0.11
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            joinStyle: ShapePath.RoundJoin
            startX: arrow.size * 0.66; startY: arrow.size * 0.16
            PathLine { x: arrow.size * 0.31; y: arrow.size * 0.5 }
            PathLine { x: arrow.size * 0.66; y: arrow.size * 0.84 }
        }
    }
}
