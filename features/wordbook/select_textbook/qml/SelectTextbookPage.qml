import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.VantoImage
import Movra.Shared.Widgets
import Movra.Features.Wordbook.SelectTextbook

// The page of "/wordbook/select-book" (type "plan": the plan's catalogue):
// the top picture (not in tablet landscape), the stage tabs with their
// catalogues, "历史记录" in normal mode and the photo search at the bottom.
// The body cross-fades between the skeleton, the error view and the data;
// once data is shown a reload keeps it. The photo bar stays through the
// skeleton's fade.
BackgroundScaffold {
    id: page
    objectName: "selectTextbookPage"

    property string type: ""
    readonly property alias pageModel: pageModel

    backgroundImage: "qrc:/" + Sizing.changeBookBgAsset
    backgroundFit: "fill"

    SelectTextbookPageModel {
        id: pageModel
        type: page.type
        view: page
    }

    appBar: CommonNavBar {
        title: "选择教材"
        actions: [
            CapsuleButton {
                objectName: "historyButton"
                // The bar's action row is as high as the bar: centred on the title.
                anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                visible: !pageModel.planMode
                variant: "outlined"
                text: "历史记录"
                fontSize: Sizing.landscapeRpx(24)
                onTap: pageModel.openHistory()
            }
        ]
    }

    // One bar for the skeleton and the data, so that none is drawn over
    // another while they cross-fade; it takes taps once the data is there.
    bottomBar: ExportButton {
        visible: pageModel.hasData || body.shownState === "loading"
        enabled: pageModel.hasData
        height: visible ? implicitHeight : 0
        onTapped: pageModel.openPhotoTutorial()
    }

    overlay: Rectangle {
        objectName: "recognizingOverlay"
        visible: pageModel.recognizing
        color: Theme.colors.mask
        MouseArea { anchors.fill: parent; hoverEnabled: true }
        Rectangle {
            anchors.centerIn: parent
            width: 140
            height: 110
            radius: 12
            color: Qt.rgba(0, 0, 0, 0.7)
            Column {
                anchors.centerIn: parent
                spacing: 12
                LoadingSpinner {
                    anchors.horizontalCenter: parent.horizontalCenter
                    size: 32
                }
                Text {
                    objectName: "recognizingText"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "识别中..."
                    color: Theme.colors.white
                    font.family: Theme.fontFamily
                    font.pixelSize: 15
                }
            }
        }
    }

    AsyncContent {
        id: body
        anchors.fill: parent
        value: pageModel.status
        skipLoadingOnReload: true
        skipError: true
        loadingBuilder: Component { SelectTextbookSkeleton {} }
        dataBuilder: catalogueView
        retryAction: function() { pageModel.retry() }
        transitionView: FadeSwitcher { duration: 300 }
    }

    Component {
        id: catalogueView
        Item {
            objectName: "selectTextbookContent"
            width: parent ? parent.width : 0
            height: parent ? parent.height : 0

            AppImage {
                id: topPicture
                objectName: "selectTextbookTopImage"
                visible: pageModel.topImage !== "" && !Sizing.isPadLandscape
                width: parent.width
                height: visible ? implicitHeight : 0
                url: pageModel.topImage
                imageWidth: parent.width
                fit: "fitWidth"
            }
            CommonTabBar {
                id: tabBar
                objectName: "selectTextbookTabs"
                anchors.top: topPicture.bottom
                width: parent.width
                visible: pageModel.tabController !== null && pageModel.tabNames.length > 0
                height: visible ? implicitHeight : 0
                tabs: pageModel.tabNames
                controller: pageModel.tabController
            }
            CommonTabPageView {
                objectName: "selectTextbookTabPages"
                anchors.top: tabBar.bottom
                anchors.bottom: parent.bottom
                width: parent.width
                visible: tabBar.visible
                controller: pageModel.tabController
                model: visible ? pageModel.tabNames.length : 0
                // Only the shown tab's catalogue is built; a neighbour is
                // built when a swipe or a tab brings it in.
                cacheBuffer: 0
                // A new width keeps the shown tab's page in place.
                onWidthChanged: if (controller) positionViewAtIndex(controller.index, ListView.Beginning)
                delegate: SelectTextbookCatalog {
                    width: ListView.view.width
                    height: ListView.view.height
                    page: pageModel
                    stageIndex: index
                }
            }
        }
    }
}
