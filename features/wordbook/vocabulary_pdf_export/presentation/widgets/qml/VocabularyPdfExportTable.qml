import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.VantoImage
import Movra.Features.Wordbook.VocabularyPdfExport

// The preview sheet: "Movra" and "Date:" with the day, then the sample
// picture of the bilingual, sentence and theme templates (fitted into the
// rest of `height`), or the current page's rows as the day table of the
// phonics template or the normal table. `preview` and `rows` come from the
// page's state; `wordSetting` is the setting's wire text ("" when unknown).
Rectangle {
    id: sheet
    objectName: "pdfPreviewSheet"

    property string preview: "normal"
    property string wordSetting: ""
    property string nowDate: ""
    property var rows: []

    readonly property bool picture: preview === "bilingual" || preview === "sentence" || preview === "theme"
    readonly property bool landscape: Sizing.isPadLandscape
    readonly property string pictureAsset: preview === "bilingual"
        ? (landscape ? "assets/image/word-book/pdf2.png" : "assets/image/word-book/pdf.png")
        : preview === "sentence"
          ? (landscape ? "assets/image/word-book/pdf/pad-pdf.jpg" : "assets/image/word-book/pdf/phone-pdf.jpg")
          : (landscape ? "assets/image/word-book/pdf/l-word-pdf.png" : "assets/image/word-book/pdf/word-pdf.png")
    readonly property bool normalSetting: wordSetting === "normal"
    readonly property real headerFontSize: Sizing.isPad ? Sizing.rpx(50) : Sizing.rpx(30)

    color: Theme.colors.surface
    implicitHeight: column.implicitHeight

    Column {
        id: column
        width: parent.width

        Item {
            width: parent.width
            height: Math.max(brand.implicitHeight, date.implicitHeight)
            EnText {
                id: brand
                objectName: "pdfSheetBrand"
                text: "Movra"
                color: Theme.colors.textPrimary
                baseFont: Qt.font({ family: Theme.fontFamily, pixelSize: sheet.headerFontSize, weight: Font.Thin })
            }
            EnText {
                id: date
                objectName: "pdfSheetDate"
                anchors.right: parent.right
                text: "Date:" + sheet.nowDate
                color: Theme.colors.textPrimary
                baseFont: Qt.font({ family: Theme.fontFamily, pixelSize: sheet.headerFontSize, weight: Font.Thin })
            }
        }

        Item { width: 1; height: Sizing.rpx(15) }

        Loader {
            width: parent.width
            height: sheet.picture ? Math.max(0, sheet.height - y) : (item ? item.implicitHeight : 0)
            sourceComponent: sheet.picture ? samplePicture : sheet.preview === "phonics" ? dayTable : normalTable
        }
    }

    Component {
        id: samplePicture
        AppImage {
            objectName: "pdfSamplePicture"
            asset: sheet.pictureAsset
            fit: "contain"
            imageWidth: width
            imageHeight: height
        }
    }

    Component {
        id: normalTable
        PdfTableFrame {
            objectName: "pdfNormalTable"
            maxWidths: [Sizing.rpx(80), Sizing.rpx(380), null, Sizing.rpx(80)]
            headers: ["No", "Word", "Meaning", ""]
            rows: sheet.rows
            wordMaxWidth: sheet.normalSetting ? Sizing.rpx(350) : NaN
            checkColumn: true
        }
    }

    Component {
        id: dayTable
        PdfTableFrame {
            objectName: "pdfDayTable"
            maxWidths: [Sizing.rpx(80), Sizing.rpx(230), null, Sizing.rpx(70), Sizing.rpx(70), Sizing.rpx(70),
                        Sizing.rpx(70), Sizing.rpx(70)]
            headers: ["No", "Word", "Meaning", "D1", "D2", "D4", "D7", "D15"]
            rows: sheet.rows
            wordMaxWidth: sheet.normalSetting ? Sizing.rpx(200) : NaN
            checkColumn: false
        }
    }
}
