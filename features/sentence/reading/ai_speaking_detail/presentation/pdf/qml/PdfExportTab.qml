import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.VantoImage
import Movra.Features.Sentence.AiSpeakingDetail

// The PDF export tab: the server's preview page fitted into the area, the
// page navigator for more than one page, and the export bar, which takes
// taps only while no export runs. catalogueId below 1: a scene book;
// otherwise a reading book's catalogue. The title names the shared file.
Item {
    id: tab
    objectName: "pdfExportTab"

    property var bookId: 0
    property int catalogueId: 0
    property string title

    readonly property alias tabModel: pdf

    PdfExportTabModel {
        id: pdf
        bookId: Number(tab.bookId) || 0
        catalogueId: tab.catalogueId
        title: tab.title
    }

    AsyncContent {
        objectName: "pdfExportContent"
        anchors.fill: parent
        value: pdf.state
        retryAction: function() { pdf.retry() }
        transitionView: FadeSwitcher { duration: 300 }
        dataBuilder: Component {
            Item {
                width: parent ? parent.width : 0
                height: parent ? parent.height : 0

                Flickable {
                    id: area
                    objectName: "pdfPreviewArea"
                    anchors.top: parent.top
                    anchors.bottom: exportBar.top
                    width: parent.width
                    clip: true
                    contentWidth: width
                    contentHeight: Math.max(height, pages.height + Sizing.rpx(60))
                    boundsBehavior: Flickable.StopAtBounds

                    Column {
                        id: pages
                        y: Sizing.rpx(30)
                        width: area.width
                        spacing: Sizing.rpx(30)

                        AppImage {
                            id: preview
                            objectName: "pdfPreviewImage"
                            readonly property bool loaded: preview.image.status === Image.Ready
                            visible: pdf.images.length > 0
                            anchors.horizontalCenter: parent.horizontalCenter
                            url: pdf.images.length > 0 ? pdf.images[Math.min(pdf.currentIndex, pdf.images.length - 1)] : ""
                            imageWidth: Sizing.windowWidth * (Sizing.isPad ? 0.9 : 0.94)
                            imageHeight: area.height * (Sizing.isPadLandscape ? 0.7 : 0.8)
                            fit: "contain"
                        }
                        PdfPageNavigator {
                            visible: pdf.images.length > 1
                            anchors.horizontalCenter: parent.horizontalCenter
                            currentIndex: pdf.currentIndex
                            pageCount: pdf.images.length
                            previousAction: function() { pdf.pre() }
                            nextAction: function() { pdf.next() }
                        }
                    }
                }
                PdfExportButton {
                    id: exportBar
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: implicitHeight
                    tapAction: pdf.generating ? null : function() { pdf.exportPdf() }
                }
            }
        }
    }
}
