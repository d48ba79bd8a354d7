import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets

// Loading indicators, confetti, confirm dialogs, the page frame and the views of
// asynchronous content.
Column {
    id: feedback

    // The pictures here come from resources and load at once.
    readonly property bool settled: true
    readonly property var failure: ({ message: "网络异常", key: "gallery" })

    spacing: 14

    GallerySection {
        title: "LoadingDots, LoadingSpinner, PageLoading, SkeletonBar"
        Item { width: 80; height: 40; LoadingDots { anchors.centerIn: parent; running: false; phase: 0 } }
        Rectangle {
            width: 40; height: 40; radius: 6; color: Theme.colors.brandOrange
            LoadingSpinner { anchors.centerIn: parent; size: 20 }
        }
        LoadingSpinner { size: 28; color: Theme.colors.brandOrange }
        PageLoading { width: 160; height: 160; size: 110; message: "努力加载中" }
        Column {
            spacing: 6
            SkeletonBar { width: 120; height: 14; radius: 7 }
            SkeletonBar { width: 80; height: 14; radius: 7 }
        }
    }

    GallerySection {
        title: "ContentSkeleton"
        Rectangle {
            width: 260; height: 76; color: Theme.colors.surface
            ContentSkeleton {
                x: 8; y: 8; width: 244; height: 60
                Item {
                    width: 244; height: 60
                    Rectangle { width: 60; height: 60; radius: 8 }
                    Text { x: 72; y: 6; text: "apple"; font.pixelSize: 18 }
                    Text { x: 72; y: 36; text: "n. 苹果"; font.pixelSize: 14 }
                }
            }
        }
    }

    GallerySection {
        title: "ConfirmPopupDialog (card), CapsuleConfirmDialog (card)"
        ConfirmPopupDialog {
            dialogHandle: null
            title: "删除单词"; message: "确定要删除该单词吗？"; cancelLabel: "取消"
        }
        ConfirmPopupDialog {
            dialogHandle: null
            showTitle: false; showCancel: false; cardWidth: 240
            message: "发现新版本，是否立即更新？"; confirmLabel: "立即更新"
        }
        Item {
            width: 300; height: 230
            CapsuleConfirmDialog {
                contentSource: Qt.resolvedUrl("GalleryMasteredContent.qml")
            }
        }
    }

    GallerySection {
        title: "CommonNavBar, SliverFadeAppBar"
        Rectangle {
            width: Math.min(feedback.width, 390); height: 44; color: Theme.colors.surface
            CommonNavBar {
                width: parent.width; title: "我的收藏"; leftText: "返回"
                actions: [ Text { anchors.verticalCenter: parent.verticalCenter; text: "编辑"; font.pixelSize: 15 } ]
            }
        }
        Rectangle {
            width: Math.min(feedback.width, 390); height: 44; color: Theme.colors.surface
            CommonNavBar {
                width: parent.width; expandCenter: true; centerGap: 8
                centerView: Rectangle {
                    height: 30; radius: 15; color: Theme.colors.inputBarBackground
                    Text { x: 12; anchors.verticalCenter: parent.verticalCenter; text: "搜索单词"; color: Theme.colors.textHint }
                }
                actions: [ Text { anchors.verticalCenter: parent.verticalCenter; text: "取消"; font.pixelSize: 15 } ]
            }
        }
        Item {
            width: 200; height: 120; clip: true
            Flickable {
                id: mall
                anchors.fill: parent
                contentHeight: 600
                contentY: 60
                Rectangle { width: parent.width; height: 600; color: Theme.colors.orangeTintBackground }
            }
            SliverFadeAppBar {
                flickable: mall
                navBar: CommonNavBar { title: "金币商城"; showBack: false }
            }
        }
    }

    GallerySection {
        title: "BackgroundScaffold (gradient, lift 12, overlay)"
        BackgroundScaffold {
            width: 180; height: 220
            backgroundGradient: Theme.gradients.brandGradient
            contentLift: 12
            appBar: CommonNavBar { title: "学习计划"; showBack: false }
            overlay: Text { text: "overlay"; color: "white"; horizontalAlignment: Text.AlignRight; padding: 6 }
            Text { anchors.centerIn: parent; text: "body"; color: "white" }
        }
        BackgroundScaffold {
            width: 180; height: 220
            Text { anchors.centerIn: parent; text: "colour only" }
        }
    }

    GallerySection {
        title: "AsyncContent: loading, data, empty, error; AppEmptyState with action"
        Repeater {
            model: [
                { isLoading: true },
                { isLoading: false, hasValue: true, value: ["apple", "pear"] },
                { isLoading: false, hasValue: true, value: [] },
                { isLoading: false, hasError: true, error: feedback.failure }
            ]
            Rectangle {
                required property var modelData
                width: 170; height: 200; color: Theme.colors.surface
                AsyncListContent {
                    id: tile
                    anchors.fill: parent
                    value: parent.modelData
                    retryAction: function() {}
                    loadingBuilder: Component { PageLoading { size: 100 } }
                    dataBuilder: Component {
                        Text { padding: 12; text: (tile.shownData || []).join("\n"); font.pixelSize: 16 }
                    }
                }
            }
        }
        Rectangle {
            width: 170; height: 200; color: Theme.colors.surface
            AppEmptyState {
                anchors.fill: parent; message: "暂无单词"; imageWidth: 60; imageHeight: 60
                actionText: "去添加"; action: function() {}
            }
        }
    }

    GallerySection {
        title: "ConfettiView (the result page's bursts, 12 ticks in)"
        Rectangle {
            width: 320; height: 240; color: Theme.colors.surface
            ConfettiView {
                anchors.fill: parent
                particles: 60
                Component.onCompleted: showStill(12, 5)
            }
        }
    }
}
