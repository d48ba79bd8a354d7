import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.Features.Wordbook.VocabularyPdfExport

// "/wordbook/export-pdf": the filters (word setting, template, phonetics),
// the preview sheet of the current page and, with data, the page turner
// and "生成单词本PDF". The picture templates fill the rest of the page;
// tables scroll under the filter bar. `routeParams` is a
// router::VocabularyPdfExportRouteParams.
BackgroundScaffold {
    id: exportPage
    objectName: "vocabularyPdfExportPage"

    property var routeParams
    readonly property alias model: pageModel
    readonly property var shown: pageModel.state.hasValue ? pageModel.state.value : null

    appBar: CommonNavBar { title: "导出PDF"; barHeight: 44 }
    // Only while the value holds data.
    bottomBar: VocabularyPdfExportBottomBar {
        visible: exportPage.shown !== null
        height: visible ? implicitHeight : 0
        page: exportPage.shown ? exportPage.shown.page : 1
        count: exportPage.shown ? exportPage.shown.count : 0
        showPager: exportPage.shown ? exportPage.shown.showPager : true
        turn: function(direction) { pageModel.pageClick(direction) }
        exportAction: function() { pageModel.exportPdf() }
    }

    VocabularyPdfExportPageModel {
        id: pageModel
        routeParams: exportPage.routeParams
    }

    AsyncContent {
        id: content
        objectName: "pdfExportContent"
        anchors.fill: parent
        value: pageModel.state
        retryAction: function() {
            return new Promise(function(resolve) { pageModel.retry(resolve) })
        }
        dataBuilder: Component {
            Column {
                id: body
                width: content.width
                height: content.height
                readonly property var shownState: content.shownData !== undefined ? content.shownData
                    : ({ filters: [], rows: [], preview: "normal", wordSetting: "", nowDate: "", showPager: true })

                VocabularyPdfExportFilterBar {
                    id: filterBar
                    width: parent.width
                    height: implicitHeight
                    filters: body.shownState.filters
                    openClose: function(index) { pageModel.changeIconShow(index) }
                    select: function(index, key) { pageModel.selectFilter(index, key) }
                }

                Loader {
                    width: parent.width
                    height: body.height - filterBar.height
                    sourceComponent: body.shownState.showPager ? scrolledSheet : filledSheet
                }

                Component {
                    id: filledSheet
                    VocabularyPdfExportTable {
                        preview: body.shownState.preview
                        wordSetting: body.shownState.wordSetting
                        nowDate: body.shownState.nowDate
                        rows: body.shownState.rows
                    }
                }
                Component {
                    id: scrolledSheet
                    Flickable {
                        objectName: "pdfPreviewScroll"
                        clip: true
                        contentWidth: width
                        contentHeight: sheet.implicitHeight
                        boundsBehavior: Flickable.StopAtBounds
                        VocabularyPdfExportTable {
                            id: sheet
                            width: parent.width
                            height: implicitHeight
                            preview: body.shownState.preview
                            wordSetting: body.shownState.wordSetting
                            nowDate: body.shownState.nowDate
                            rows: body.shownState.rows
                        }
                    }
                }
            }
        }
    }
}
