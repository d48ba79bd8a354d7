import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.VantoImage
import Movra.Features.Store

// The growth center's top area: the picture, the role with its shadow and
// pet, the five picture buttons and, while tasks wait to be claimed, the
// floating coin bubbles. It holds no state; every tap goes to a signal.
// `claimList` holds task maps (TaskBean's fields).
Item {
    id: view
    objectName: "growthCenterTopView"

    property string topImage
    property string roleUrl
    property string petUrl
    property int signStatus: 0
    property var claimList: []
    property bool loggedIn: false

    signal checkIn()
    signal pk()
    signal changeOutfit()
    signal scrollToTasks()
    signal scrollToRanking()
    signal claim(var task)

    readonly property bool phoneLayout: !Sizing.isPad
    readonly property bool checkedIn: loggedIn && signStatus === 1
    readonly property real rowHeight: Sizing.calcWidth(238)
    // The button row's bottom edge above the view's bottom.
    readonly property real rowLift: height * 0.1

    width: parent ? parent.width : Sizing.windowWidth
    height: GrowthCenterTop.height(width, phoneLayout)

    AppImage {
        objectName: "growthCenterTopImage"
        anchors.fill: parent
        visible: view.topImage.length > 0
        url: view.topImage
        fit: "fill"
        imageWidth: width
        imageHeight: height
        placeholderColor: Theme.colors.placeholderGrey
    }

    Item {
        id: role
        objectName: "growthCenterRole"
        width: Sizing.calcWidth(684, { phoneVue: 300 })
        height: width
        x: view.width / 2 - Sizing.calcWidth(342, { phoneVue: 160 })
        y: view.height - view.rowLift - view.rowHeight - height

        AppImage {
            objectName: "growthCenterRoleFigure"
            anchors.fill: parent
            url: view.roleUrl
            fit: "fill"
            imageWidth: width
            imageHeight: height
        }
        AppImage {
            anchors.fill: parent
            asset: "assets/image/store/shadow.png"
            fit: "fill"
            imageWidth: width
            imageHeight: height
            placeholderColor: "transparent"
        }
        Loader {
            objectName: "growthCenterPet"
            anchors.fill: parent
            active: view.petUrl.length > 0
            sourceComponent: AppImage {
                url: view.petUrl
                fit: "fill"
                imageWidth: width
                imageHeight: height
            }
        }
    }

    // One of the four picture buttons.
    component PictureButton: Item {
        id: button
        property string asset
        signal tapped()
        anchors.verticalCenter: parent ? parent.verticalCenter : undefined
        width: Sizing.calcWidth(212, { phoneVue: 86 })
        height: Sizing.calcWidth(188, { phoneVue: 74 })
        AppImage {
            anchors.fill: parent
            asset: button.asset
            fit: "fill"
            imageWidth: width
            imageHeight: height
            placeholderColor: "transparent"
        }
        TapHandler {
            gesturePolicy: TapHandler.ReleaseWithinBounds
            onTapped: button.tapped()
        }
    }

    // Equal space around each button; a row wider than its room overlaps.
    Row {
        id: buttons
        objectName: "growthCenterButtons"
        x: view.width * 0.05
        width: view.width * 0.9
        height: view.rowHeight
        y: view.height - view.rowLift - height
        readonly property real used: signIn.width + outfit.width + centre.width + tasks.width + ranking.width
        spacing: (width - used) / 5
        leftPadding: spacing / 2

        PictureButton {
            id: signIn
            objectName: "growthCenterSignIn"
            asset: "assets/image/store/sign-in.png"
            onTapped: view.checkIn()
        }
        PictureButton {
            id: outfit
            objectName: "growthCenterChangeOutfit"
            asset: "assets/image/store/change-outfit.png"
            onTapped: view.changeOutfit()
        }
        Item {
            id: centre
            objectName: view.checkedIn ? "growthCenterGetMore" : "growthCenterSignButton"
            readonly property bool large: !view.checkedIn && view.phoneLayout
            anchors.verticalCenter: parent.verticalCenter
            width: large ? Sizing.rpx(436) : Sizing.calcWidth(356)
            height: large ? Sizing.rpx(236) : Sizing.calcWidth(156)

            AppImage {
                anchors.fill: parent
                asset: view.checkedIn ? "assets/image/store/get-more.png" : "assets/image/store/sign-btn.png"
                fit: "fill"
                imageWidth: width
                imageHeight: height
                placeholderColor: "transparent"
            }
            AppImage {
                objectName: "growthCenterPkBadge"
                visible: view.checkedIn
                width: Sizing.calcWidth(228)
                height: Sizing.calcWidth(112)
                x: parent.width + Sizing.rpx(44) - width
                y: -Sizing.rpx(10)
                asset: "assets/image/store/get-pk.png"
                fit: "fill"
                imageWidth: width
                imageHeight: height
                placeholderColor: "transparent"
            }
            TapHandler {
                gesturePolicy: TapHandler.ReleaseWithinBounds
                onTapped: view.checkedIn ? view.pk() : view.checkIn()
            }
        }
        PictureButton {
            id: tasks
            objectName: "growthCenterDoTasks"
            asset: "assets/image/store/do-tasks.png"
            onTapped: view.scrollToTasks()
        }
        PictureButton {
            id: ranking
            objectName: "growthCenterRanking"
            asset: "assets/image/store/ranking-list.png"
            onTapped: view.scrollToRanking()
        }
    }

    Loader {
        id: bubbles
        objectName: "growthCenterBubbleHost"
        active: view.claimList && view.claimList.length > 0
        x: view.width * 0.15
        width: view.width * 0.7
        height: view.height * 0.25
        y: view.height - view.rowLift - Sizing.calcWidth(838, { phoneVue: 558 }) - height
        sourceComponent: FloatingClaimBubbles {
            topHeight: view.height
            claimList: view.claimList
            onClaim: function(task) { view.claim(task) }
        }
    }
}
