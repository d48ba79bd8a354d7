import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Features.Wordbook.VocabularyPdfExport

// The filters of the export, flowing left to right and wrapping, each as
// wide as its title, content and arrow (at most the bar). A filter
// without options only shows its face. `openClose(index)` and
// `select(index, key)` go to the page.
Rectangle {
    id: bar
    objectName: "pdfFilterBar"

    property var filters: []
    property var openClose: null
    property var select: null

    readonly property real fontSize: Sizing.isPad ? Sizing.rpx(36) : Sizing.rpx(27)

    function itemWidth(filter) {
        const plain = Qt.font({ family: Theme.fontFamily, pixelSize: bar.fontSize })
        const medium = Qt.font({ family: Theme.fontFamily, pixelSize: bar.fontSize, weight: Font.Medium })
        return PdfTableLayout.filterItemWidth(Sizing.measureMaxSingleLineTextSize([filter.title || ""], plain).width,
                                              Sizing.measureMaxSingleLineTextSize([filter.content || ""], medium).width,
                                              Sizing.calcWidth(5), Sizing.calcWidth(24), bar.width)
    }

    color: Theme.colors.pageBackground
    implicitHeight: flow.implicitHeight

    Flow {
        id: flow
        width: parent.width
        spacing: Sizing.rpx(20)

        // By count, so that a new state keeps the filters (and an open menu).
        Repeater {
            model: bar.filters.length
            Item {
                id: slot
                objectName: "pdfFilter" + index
                readonly property var filter: bar.filters[index] || ({})
                readonly property real filterWidth: bar.itemWidth(filter)
                width: filterWidth
                height: face.item ? face.item.height : 0

                Loader {
                    id: face
                    sourceComponent: (slot.filter.options || []).length > 0 ? dropdownFace : plainFace
                }
                Component {
                    id: plainFace
                    PdfFilterTrigger {
                        width: slot.filterWidth
                        height: implicitHeight
                        filter: slot.filter
                        fontSize: bar.fontSize
                    }
                }
                Component {
                    id: dropdownFace
                    PdfFilterDropdown {
                        filter: slot.filter
                        filterIndex: index
                        filterWidth: slot.filterWidth
                        fontSize: bar.fontSize
                        openClose: bar.openClose
                        select: bar.select
                    }
                }
            }
        }
    }
}
