import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.Features.Wordbook.WordElaboration

// "/wordbook/elaboration" ("单词精讲"): the tab bar over the word's section
// cards. A tab tap scrolls to its section; scrolling moves the tab to the
// first section whose bottom is more than 44 px below the list's top.
// Skeleton, error view and content cross-fade; a refresh keeps the view.
BackgroundScaffold {
    id: page
    objectName: "wordElaborationPage"

    property int bookWordId: 0
    readonly property alias model: pageModel

    backgroundImage: "qrc:/" + Sizing.studyDetailBgAsset
    backgroundFit: "cover"
    appBar: CommonNavBar { title: "单词精讲" }

    WordElaborationPageModel {
        id: pageModel
        bookWordId: page.bookWordId
        view: page
        bottomInset: Sizing.rpx(20)
    }

    AsyncContent {
        id: body
        anchors.fill: parent
        value: pageModel.state
        loadingBuilder: Component { WordElaborationSkeleton {} }
        dataBuilder: content
        retryAction: function() { return new Promise(resolve => pageModel.retry(resolve)) }
        transitionView: FadeSwitcher { duration: 300 }
    }

    Component {
        id: content

        Item {
            id: shown
            objectName: "wordElaborationContent"
            width: parent ? parent.width : 0
            height: parent ? parent.height : 0

            readonly property var loaded: body.shownData || ({})
            readonly property var entry: loaded.entry || ({})
            readonly property var tabs: loaded.tabs || []
            readonly property real inset: Sizing.windowWidth * 0.05

            WordElaborationTabs {
                id: tabBar
                objectName: "wordElaborationTabs"
                visible: shown.tabs.length > 0 && pageModel.tabs.controller !== null
                width: parent.width
                height: visible ? implicitHeight : 0
                tabs: shown.tabs
                controller: pageModel.tabs.controller
                sideInset: shown.inset
                onTapped: function(index) { pageModel.tapTab(index) }
            }
            Flickable {
                id: list
                objectName: "wordElaborationList"
                anchors.top: tabBar.bottom
                anchors.bottom: parent.bottom
                width: parent.width
                clip: true
                contentWidth: width
                contentHeight: sections.height + pageModel.bottomInset
                boundsBehavior: Flickable.StopAtBounds
                // A page covered by another is hidden, and a hidden Column
                // lays out no sections: the list would come back at its
                // top. It keeps its place and takes it again once the
                // sections are laid out again.
                property real keptY: -1
                function restorePlace() {
                    if (keptY < 0 || !visible || contentHeight - height < keptY)
                        return
                    contentY = keptY
                    keptY = -1
                }
                onVisibleChanged: {
                    if (!visible)
                        keptY = contentY
                    else
                        restorePlace()
                }
                onMovementStarted: keptY = -1
                onContentYChanged: pageModel.positionsChanged()
                onHeightChanged: pageModel.positionsChanged()
                onContentHeightChanged: {
                    restorePlace()
                    pageModel.positionsChanged()
                }
                Component.onCompleted: pageModel.sectionList = list
                Component.onDestruction: if (pageModel.sectionList === list) pageModel.sectionList = null

                Column {
                    id: sections
                    x: shown.inset
                    width: list.width - 2 * shown.inset
                    spacing: Sizing.rpx(20)

                    Repeater {
                        model: shown.tabs.length

                        WordElaborationSection {
                            required property int index
                            width: sections.width
                            sectionIndex: index
                            tab: shown.tabs[index] || ({})
                            entry: shown.entry
                            affixLines: shown.loaded.affixLines || []
                            playingType: pageModel.playingType
                            playingIndex: pageModel.playingIndex
                            page: pageModel
                        }
                    }
                }
            }
        }
    }
}
