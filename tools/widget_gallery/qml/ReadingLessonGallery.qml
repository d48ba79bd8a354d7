import QtQuick
import Movra.Core.Theme
import Movra.Shared.Widgets
import Movra.Features.Sentence.Reading

// The reading lessons' shared views over still states: the settings sheet
// of a course text and of a book, the top bar in its three looks (the cover
// choice stands in as the glyph of the current mode), the chapter drawer
// with a current row, and the grammar legend.
Column {
    id: reading

    readonly property bool settled: true

    component SheetState: QtObject {
        property bool showsInterval: true
        property int interval: 5
        property bool canDecrease: interval > 0
        property bool canIncrease: interval < 60
        property int checkedSize: 1
        property int checkedSleep: -1
        readonly property var sizeLabels: ["特大", "大", "标准"]
        readonly property var sleepLabels: ["2h", "1.5h", "1h", "0.5h"]
        function decrease() {}
        function increase() {}
        function tapSize(index) {}
        function tapSleep(index) {}
    }

    spacing: 14

    GallerySection {
        title: "ReadingSettingSheet: course text (interval 60), book"
        Repeater {
            model: [{ course: true, interval: 60, size: 1, sleep: 2 }, { course: false, interval: 0, size: -1, sleep: 0 }]
            Rectangle {
                required property var modelData
                width: Math.min(reading.width, 420)
                height: shown.contentHeight
                color: Theme.colors.borderLight
                ReadingSettingSheet {
                    id: shown
                    sheet: SheetState {
                        showsInterval: modelData.course
                        interval: modelData.interval
                        checkedSize: modelData.size
                        checkedSleep: modelData.sleep
                    }
                }
            }
        }
    }

    GallerySection {
        title: "ReadingTopBar: grammar off with menu, grammar on, plain"
        Repeater {
            model: [{ title: "The Little Prince and the Long Journey Across the Stars", grammar: true, on: false, menu: true, cover: 0 },
                    { title: "Unit 1 Hello", grammar: true, on: true, menu: false, cover: 2 },
                    { title: "Chapter 2", grammar: false, on: false, menu: false, cover: 3 }]
            Rectangle {
                required property var modelData
                width: reading.width
                height: bar.implicitHeight + 16
                color: Theme.colors.surface
                ReadingTopBar {
                    id: bar
                    x: 12
                    width: parent.width - 24
                    anchors.verticalCenter: parent.verticalCenter
                    title: modelData.title
                    coverIndex: modelData.cover
                    showsGrammarButton: modelData.grammar
                    grammarOn: modelData.on
                    showsChapterMenu: modelData.menu
                }
            }
        }
    }

    GallerySection {
        title: "OutsideReadingChapterDrawer, GrammarLegend"
        Rectangle {
            width: drawer.implicitWidth
            height: 360
            color: Theme.colors.borderLight
            OutsideReadingChapterDrawer {
                id: drawer
                anchors.right: parent.right
                width: implicitWidth
                height: parent.height
                model: QtObject {
                    readonly property var rows: [
                        { title: "Chapter 1 A Morning in the Park", current: false },
                        { title: "Chapter 2 The Lost Kite That Flew Over the River and Far Away", current: true },
                        { title: "", current: false },
                        { title: "Chapter 4 Home Again", current: false }]
                    function tap(index) {}
                }
            }
        }
        GrammarLegend { width: reading.width }
    }
}
