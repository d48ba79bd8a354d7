import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets

// The catalogue: the first level on the left (24 % wide, at most 500
// design units), then the second-level labels (unless showStatus is 2),
// the chips and the books (a grid of outside-reading cards for stageType
// 3, else a list), 6 placeholders under the shimmer while loading,
// "暂无数据" without books.
Row {
    id: panel

    property var shown: ({})
    property var model: null

    readonly property var firstLevel: shown.originAllDataList || []
    readonly property var secondLevel: shown.leftNavList || []
    readonly property var chips: shown.contentNavList || []
    readonly property bool loading: shown.loadingData === true
    readonly property var books: loading
        ? [0, 1, 2, 3, 4, 5].map(function() { return { bookName: "教材名称", bookDesc: "教材内容介绍" } })
        : (shown.contentList || [])
    readonly property bool outside: shown.stageType === 3

    ListView {
        id: leftNav
        objectName: "courseLeftNav"
        visible: panel.firstLevel.length > 0
        width: visible ? Math.min(panel.width * 0.24, Sizing.rpx(500)) : 0
        height: panel.height
        model: panel.firstLevel
        delegate: Rectangle {
            required property var modelData
            required property int index
            width: leftNav.width
            height: 48
            color: index === panel.shown.selectTopIndex ? Theme.colors.surface : "transparent"
            Rectangle {
                visible: index === panel.shown.selectTopIndex
                width: 4; height: parent.height * 0.5
                anchors.verticalCenter: parent.verticalCenter
                radius: 2
                gradient: Gradient {
                    GradientStop { position: 0; color: Theme.colors.brandOrange }
                    GradientStop { position: 1; color: Theme.colors.brandYellow || Theme.colors.brandOrange }
                }
            }
            Text {
                objectName: "courseLeftName"
                anchors.fill: parent
                anchors.leftMargin: 10
                anchors.rightMargin: 6
                verticalAlignment: Text.AlignVCenter
                text: modelData.name || ""
                elide: Text.ElideRight
                maximumLineCount: 1
                font.pixelSize: 14
                font.bold: index === panel.shown.selectTopIndex
                color: Theme.colors.textPrimary
            }
            TapHandler { onTapped: panel.model.clickClass(1, index) }
        }
    }

    Flickable {
        id: rightPanel
        objectName: "courseRightPanel"
        width: panel.width - leftNav.width
        height: panel.height
        contentHeight: column.height
        clip: true
        Column {
            id: column
            width: rightPanel.width
            padding: 8
            spacing: 8
            Row {
                objectName: "courseSecondLevel"
                visible: panel.shown.showStatus !== 2 && panel.secondLevel.length > 0
                width: column.width - 16
                Repeater {
                    model: parent.visible ? panel.secondLevel : []
                    Text {
                        required property var modelData
                        required property int index
                        width: (column.width - 16) / Math.max(1, panel.secondLevel.length)
                        height: 32
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        text: modelData.name || ""
                        elide: Text.ElideRight
                        font.pixelSize: index === panel.shown.leftNavIndex ? 16 : 14
                        font.bold: index === panel.shown.leftNavIndex
                        color: index === panel.shown.leftNavIndex ? Theme.colors.brandOrange : Theme.colors.textPrimary
                        TapHandler { onTapped: panel.model.clickClass(2, index) }
                    }
                }
            }
            Flow {
                objectName: "courseChips"
                visible: panel.chips.length > 0
                width: column.width - 16
                spacing: 8
                Repeater {
                    model: panel.chips
                    Rectangle {
                        objectName: "bookTypeChip"
                        required property var modelData
                        required property int index
                        readonly property bool selected: index === panel.shown.contentNavIndex
                        width: chipText.implicitWidth + 24
                        height: 28
                        radius: 14
                        color: selected ? Theme.colors.brandOrange : "#66FFFFFF"
                        border.width: selected ? 0 : 1
                        border.color: Theme.colors.borderLight
                        Text {
                            id: chipText
                            anchors.centerIn: parent
                            text: modelData.typeName || ""
                            font.pixelSize: 13
                            color: parent.selected ? "white" : Theme.colors.textPrimary
                        }
                        TapHandler { onTapped: panel.model.clickClass(3, index) }
                    }
                }
            }
            ContentSkeleton {
                visible: panel.loading
                Grid {
                    width: column.width - 16
                    columns: panel.outside && Sizing.isPad ? 2 : 1
                    Repeater {
                        model: panel.loading ? panel.books : []
                        SearchBookItem {
                            required property var modelData
                            width: (column.width - 16) / (panel.outside && Sizing.isPad ? 2 : 1)
                            height: 110
                            book: modelData
                            skeleton: true
                        }
                    }
                }
            }
            Grid {
                objectName: "courseBooks"
                visible: !panel.loading && panel.books.length > 0
                width: column.width - 16
                columns: panel.outside && Sizing.isPad ? 2 : 1
                spacing: 8
                Repeater {
                    model: panel.loading ? [] : panel.books
                    SearchBookItem {
                        objectName: panel.outside ? "outsideBookItem" : "bookListItem"
                        required property var modelData
                        required property int index
                        width: ((column.width - 16) - (panel.outside && Sizing.isPad ? 8 : 0))
                               / (panel.outside && Sizing.isPad ? 2 : 1)
                        height: 110
                        book: modelData
                        thirdLine: panel.outside ? "共" + (modelData.chapterNum || 0) + "篇" : ""
                        tapAction: function() { panel.model.openCatalogueBook(index) }
                    }
                }
            }
            AppEmptyState {
                objectName: "courseEmpty"
                visible: !panel.loading && panel.books.length === 0
                width: column.width - 16
                height: 240
                message: "暂无数据"
            }
        }
    }
}
