import QtQuick
import Movra.Core.Sizing
import Movra.Platform.Router
import Movra.Router
import Movra.VantoAudio

// The shell: the current tab's page stack, the tab bar and the centre
// button that opens the growth center. Every tab keeps its stack alive while
// another is shown; only the current tab's scope may play sound.
ForegroundPlaybackHost {
    id: shell

    AudioScopeHost {
        trackRoute: true

        Item {
            id: body

            // The branches one over the other, only the current one shown.
            Item {
                id: branches
                objectName: "shellBranches"
                anchors.top: parent.top
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: tabBar.top
                property int currentIndex: Math.max(0, router.shellIndex)

                Repeater {
                    model: 4
                    delegate: AudioScopeHost {
                        id: branchScope
                        required property int index
                        anchors.fill: parent
                        active: index === branches.currentIndex
                        visible: active

                        PageStack {
                            presenter: routerPresenter
                            branch: branchScope.index
                            animated: false
                        }
                    }
                }
            }

            AppTabBar {
                id: tabBar
                objectName: "appTabBar"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                currentIndex: Math.max(0, router.shellIndex)
                onTapped: (index) => router.goBranch(index, index === router.shellIndex)
            }

            // Its top edge stands the centre protrusion above the bar.
            Image {
                id: centreButton
                objectName: "centreButton"
                width: tabBar.centreSize
                height: tabBar.centreSize
                x: (body.width - width) / 2
                y: tabBar.y - tabBar.protrusion
                source: "qrc:/assets/image/tabbar/center.png"
                fillMode: Image.PreserveAspectFit
                sourceSize: Qt.size(192, 192)

                MouseArea {
                    anchors.fill: parent
                    onClicked: router.open("/store/sign-in")
                }
            }
        }
    }
}
