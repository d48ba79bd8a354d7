import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Core.Layout
import Movra.Router
import Movra.Shared.Widgets
import Movra.Features.Wordbook.WordKit
import Movra.Features.Wordbook.FrequencyHeatmap

// "/wordbook/frequency-heatmap": a book's words by exam frequency, as the
// coloured overview grid or the word list, under the three filters, with
// the study bar. The mode switch is the title.
BackgroundScaffold {
    id: page
    objectName: "frequencyHeatmapPage"

    property int bookId: 0
    readonly property FrequencyHeatmapPageModel model: pageModel
    readonly property var value: pageModel.state
    readonly property var shown: value.hasValue && !value.isLoading && !value.hasError ? value.value : null
    readonly property real sideMargin: Sizing.windowWidth * 0.05

    backgroundImage: "qrc:/" + Sizing.studyListBgAsset
    backgroundFit: "fitWidth"
    appBar: CommonNavBar {
        barHeight: 44
        centerView: FrequencyHeatmapModeSwitch {
            selectedMode: pageModel.showType
            onModeChanged: function(mode) { pageModel.changeModel(mode) }
        }
    }
    bottomBar: LearnRecordBottomBar {
        width: page.width
        height: implicitHeight + WindowInsets.bottomSafeHeight
        trainingAction: function() { pageModel.openUnitTraining() }
        quickAction: function() { pageModel.fastLearning() }
        studyAction: function() { pageModel.startStudy() }
    }

    FrequencyHeatmapPageModel {
        id: pageModel
        bookId: page.bookId
    }

    AsyncContent {
        id: body
        objectName: "frequencyHeatmapBody"
        anchors.fill: parent
        value: page.value
        retryAction: function() { pageModel.retry() }
        dataBuilder: Component {
            Item {
                objectName: "frequencyHeatmapContent"
                width: body.width
                height: body.height

                Column {
                    id: head
                    x: page.sideMargin
                    width: parent.width - 2 * page.sideMargin
                    topPadding: Sizing.rpx(16)
                    spacing: Sizing.rpx(20)
                    FrequencyHeatmapFilterBar {
                        sections: pageModel.filterSections
                        filter: page.shown || ({})
                        onFilterPicked: function(field, id) { pageModel.changeFilter(field, id) }
                    }
                    FrequencyWordNumber {
                        wordsTotal: page.shown ? page.shown.wordsTotal : 0
                    }
                }
                Loader {
                    objectName: "frequencyWordArea"
                    anchors.top: head.bottom
                    anchors.topMargin: Sizing.rpx(16)
                    anchors.bottom: parent.bottom
                    x: page.sideMargin
                    width: parent.width - 2 * page.sideMargin
                    sourceComponent: pageModel.showType === 1 ? gridArea : listArea
                }
            }
        }
    }

    Component {
        id: gridArea
        FrequencyHeatmapOverviewGrid {
            pageModel: page.model
            hasMore: page.shown ? page.shown.canLoadMore : false
            isLoading: page.shown ? page.shown.loading : false
        }
    }
    Component {
        id: listArea
        FrequencyHeatmapWordView {
            pageModel: page.model
            hasMore: page.shown ? page.shown.canLoadMore : false
            isLoadingMore: page.shown ? page.shown.loading : false
        }
    }
}
