import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Core.Layout
import Movra.Router
import Movra.Shared.Widgets
import Movra.Features.Wordbook.MyBook

// "/wordbook/my-book-list": the saved books and the pupil's own wordbooks.
// Pull to refresh; a silent refresh when the page is shown again; while a
// change is sent the content takes no input and a thin bar runs over it.
BackgroundScaffold {
    id: page
    objectName: "customWordbookListPage"

    readonly property alias model: pageModel

    backgroundImage: "qrc:/" + Sizing.otherBgAsset
    backgroundFit: "fitWidth"
    appBar: CommonNavBar { title: "单词本" }

    CustomWordbookListPageModel {
        id: pageModel
        view: page
    }

    RouteVisibleAware {
        onRouteVisible: pageModel.routeVisible()
    }

    AsyncContent {
        anchors.fill: parent
        value: pageModel.state
        retryAction: function() { pageModel.retry() }
        loadingBuilder: Component {
            CustomWordbookListSkeleton { width: parent.width; height: parent.height }
        }
        dataBuilder: Component {
            Item {
                width: parent.width
                height: parent.height

                AppRefresh {
                    objectName: "customWordbookListRefresh"
                    anchors.fill: parent
                    enabled: !pageModel.loadingData
                    refreshAction: function() {
                        return new Promise(function(resolve, reject) {
                            pageModel.refresh(function(refreshed) { refreshed ? resolve() : reject("刷新失败") })
                        })
                    }
                    builder: Component {
                        Flickable {
                            objectName: "customWordbookList"
                            flickableDirection: Flickable.VerticalFlick
                            boundsBehavior: Flickable.DragOverBounds
                            contentWidth: width
                            // Always scrolls, so a short list can be pulled too.
                            contentHeight: Math.max(height + 1, body.height + WindowInsets.bottomSafeHeight)
                            CustomWordbookListContent {
                                id: body
                                width: parent.width
                                page: pageModel
                            }
                        }
                    }
                }
                // Takes every input while a change is sent.
                MouseArea {
                    objectName: "customWordbookListBlocker"
                    anchors.fill: parent
                    visible: pageModel.loadingData
                    preventStealing: true
                    onWheel: function(wheel) { wheel.accepted = true }
                }
                Item {
                    id: progress
                    objectName: "customWordbookListProgress"
                    visible: pageModel.loadingData
                    width: parent.width
                    height: Sizing.rpx(6)
                    clip: true
                    Rectangle { anchors.fill: parent; color: Theme.colors.orangePale }
                    Rectangle {
                        id: runner
                        width: parent.width / 3
                        height: parent.height
                        color: Theme.colors.brandOrange
                        NumberAnimation on x {
                            running: progress.visible
                            loops: Animation.Infinite
                            from: -runner.width
                            to: progress.width
                            duration: 1200
                        }
                    }
                }
            }
        }
    }
}
