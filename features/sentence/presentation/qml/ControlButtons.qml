import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Core.Layout
import Movra.Shared.Widgets
import Movra.Features.Sentence

// The bar's white panel: the menu row (while shown) over the five
// transport buttons.
DecoratedBox {
    id: panel
    objectName: "lectureControlButtons"
    property BottomControlBarModel barModel
    property bool isPlaying: false

    signal previousTapped()
    signal nextTapped()
    signal playTapped()
    signal pauseTapped()
    signal followTapped()

    readonly property real buttonSize: Sizing.calcWidth(110, { landscapeVue: 35 })
    readonly property real inset: Sizing.windowWidth * 0.05

    color: Theme.colors.white
    topLeftRadius: Sizing.rpx(32)
    topRightRadius: Sizing.rpx(32)
    skeletonPlain: true
    implicitHeight: column.implicitHeight + WindowInsets.bottomSafeHeight

    Column {
        id: column
        width: parent.width

        MenuView {
            id: menu
            visible: panel.barModel !== null && panel.barModel.menuShown
            width: parent.width
            height: visible ? implicitHeight : 0
            barModel: panel.barModel
        }
        Item {
            width: parent.width
            height: Sizing.rpx(120)

            Rectangle {
                visible: menu.visible
                width: parent.width
                height: Math.max(1 / Screen.devicePixelRatio, 0.5)
                color: Theme.colors.borderLight
            }
            Row {
                anchors.verticalCenter: parent.verticalCenter
                x: panel.inset
                width: parent.width - 2 * panel.inset
                readonly property real used: menuButton.width + previous.width + play.width + next.width + follow.width
                spacing: Math.max(0, (width - used) / 4)

                AssetIconButton {
                    id: menuButton
                    objectName: "lectureMenuToggle"
                    anchors.verticalCenter: parent.verticalCenter
                    size: panel.buttonSize
                    asset: panel.barModel && panel.barModel.menuShown ? "assets/image/sentence-reading/menu-select.png"
                                                                     : "assets/image/sentence-reading/menu-unselect.png"
                    onTap: panel.barModel.toggleMenu()
                }
                PreviousSentenceButton {
                    id: previous
                    objectName: "lecturePrevious"
                    anchors.verticalCenter: parent.verticalCenter
                    onTap: panel.previousTapped()
                }
                VideoPlayButton {
                    id: play
                    objectName: "lecturePlay"
                    anchors.verticalCenter: parent.verticalCenter
                    size: Sizing.calcWidth(160, { landscapeVue: 50 })
                    isPlaying: panel.isPlaying
                    onTapped: panel.isPlaying ? panel.pauseTapped() : panel.playTapped()
                }
                NextSentenceButton {
                    id: next
                    objectName: "lectureNext"
                    anchors.verticalCenter: parent.verticalCenter
                    onTap: panel.nextTapped()
                }
                AssetIconButton {
                    id: follow
                    objectName: "lectureFollow"
                    anchors.verticalCenter: parent.verticalCenter
                    size: panel.buttonSize
                    asset: "assets/image/sentence-reading/audio.png"
                    onTap: panel.followTapped()
                }
            }
        }
    }
}
