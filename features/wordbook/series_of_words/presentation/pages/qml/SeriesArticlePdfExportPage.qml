import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.VantoImage
import Movra.Features.Wordbook.SeriesOfWords

// "/wordbook/export-serie-pdf": the chosen template's preview, the two
// templates and "生成PDF". `routeParams` is a
// router::SeriesArticlePdfExportParams.
BackgroundScaffold {
    id: exportPage
    objectName: "seriesArticlePdfExportPage"

    property var routeParams
    readonly property alias model: pageModel
    readonly property var shown: pageModel.state
    readonly property real inner: Sizing.windowWidth - Sizing.rpx(60)

    appBar: CommonNavBar { title: "导出PDF" }

    SeriesArticlePdfExportPageModel {
        id: pageModel
        routeParams: exportPage.routeParams
    }

    Flickable {
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.height + Sizing.rpx(60)
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: column
            width: parent.width
            topPadding: Sizing.rpx(30)

            Item {
                objectName: "seriesPdfPreview"
                readonly property bool loaded: preview.image.status === Image.Ready
                visible: (exportPage.shown.preview || "") !== ""
                anchors.horizontalCenter: parent.horizontalCenter
                width: exportPage.inner * 0.63
                height: visible ? (preview.image.status === Image.Ready ? preview.height : width * 1.3) : 0
                AppImage {
                    id: preview
                    width: parent.width
                    url: exportPage.shown.preview || ""
                    imageWidth: parent.width
                    fit: "fitWidth"
                }
            }
            Column {
                id: block
                readonly property real blockWidth: exportPage.inner * 0.9
                x: (parent.width - blockWidth) / 2
                width: blockWidth
                topPadding: Sizing.rpx(30)

                Text {
                    text: "请选择单词设置"
                    textFormat: Text.PlainText
                    color: Theme.colors.textTitle
                    font.family: Theme.fontFamily
                    font.pixelSize: Sizing.calcWidth(68)
                }
                Item { width: 1; height: Sizing.calcWidth(108) }
                Row {
                    spacing: Sizing.rpx(50)
                    Repeater {
                        model: exportPage.shown.options || []
                        ExportTemplateOption {
                            required property var modelData
                            required property int index
                            objectName: "seriesPdfOption_" + index
                            label: modelData.label
                            selected: modelData.selected
                            tapAction: function() { pageModel.choose(index) }
                        }
                    }
                }
                Item { width: 1; height: Sizing.calcWidth(260) + Sizing.rpx(15) }
                Rectangle {
                    objectName: "seriesPdfExport"
                    width: block.blockWidth
                    height: Sizing.calcWidth(176)
                    radius: Sizing.calcWidth(32)
                    color: Theme.primary
                    Text {
                        anchors.centerIn: parent
                        text: "生成PDF"
                        textFormat: Text.PlainText
                        color: Theme.onPrimary
                        font.family: Theme.fontFamily
                        font.pixelSize: Sizing.calcWidth(56)
                    }
                    TapHandler { onTapped: pageModel.exportPdf() }
                }
            }
        }
    }
}
