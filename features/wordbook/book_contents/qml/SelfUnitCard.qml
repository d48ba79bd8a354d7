import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.VantoImage
import Movra.Features.Wordbook.WordKit

// One unit of a self-created textbook. Outside edit mode a card with the
// name and an arrow that opens the unit. In edit mode a group card with
// the unit row (mark, name or its field, move buttons dimmed at the ends
// but still sending) and the unit's pages; slid towards the start edge (a
// SlidableRow that reveals one action) it uncovers the delete action, which
// closes the slide and runs deleteAction.
Item {
    id: card
    objectName: "selfUnitCard_" + unitIndex

    property QtObject pageModel: null
    property int unitIndex: 0
    property int unitCount: 0
    property string slideKey
    property string unitName
    property var pages: []
    property bool editShow: false
    property int editingUnit: -1
    property int editingPageUnit: -1
    property int editingPage: -1
    property var deleteAction: null

    readonly property real actionWidth: Sizing.dw(72, 64)
    readonly property bool slidOpen: slidable.opened

    height: content.height

    SlidableRow {
        id: slidable
        objectName: "selfUnitSlidable_" + card.unitIndex
        anchors.fill: parent
        slideKey: card.slideKey
        slideEnabled: card.editShow
        actionWidth: card.actionWidth
        background: Component {
            Item {
                Rectangle {
                    objectName: "selfUnitDelete_" + card.unitIndex
                    anchors.right: parent.right
                    width: card.actionWidth
                    height: parent.height
                    radius: Sizing.dw(12, 10)
                    color: Theme.colors.wrongRed
                    AppImage {
                        anchors.centerIn: parent
                        asset: "assets/image/word-book/learn-sentences/unit_delete.png"
                        imageWidth: Sizing.dw(24, 22)
                        imageHeight: Sizing.dw(24, 22)
                        fit: "contain"
                    }
                    TapHandler {
                        onTapped: {
                            card.closeSlide()
                            if (typeof card.deleteAction === "function")
                                card.deleteAction()
                        }
                    }
                }
            }
        }

        DecoratedBox {
            id: content
            objectName: "selfUnitSlide_" + card.slideKey
            width: card.width
            height: card.editShow ? editColumn.height + 2 * Sizing.dw(10, 8) : Sizing.dw(56, 50)
            radius: Sizing.dw(12, 10)
            color: Theme.colors.surface
            shadows: [{ color: Qt.rgba(0, 0, 0, 20 / 255), offset: Qt.point(0, 2), blur: 10, spread: 0 }]

            // Outside edit mode: the name and the arrow; a tap opens the unit.
            Item {
                visible: !card.editShow
                anchors.fill: parent
                EnText {
                    objectName: "selfUnitName_" + card.unitIndex
                    anchors.left: parent.left
                    anchors.leftMargin: Sizing.dw(16, 14)
                    anchors.right: arrow.left
                    anchors.rightMargin: Sizing.dw(8, 6)
                    anchors.verticalCenter: parent.verticalCenter
                    text: card.unitName
                    elide: Text.ElideRight
                    color: Theme.colors.textTitle
                    baseFont: Qt.font({ family: Theme.fontFamily, pixelSize: Sizing.dw(16, 15) })
                }
                AppImage {
                    id: arrow
                    anchors.right: parent.right
                    anchors.rightMargin: Sizing.dw(14, 12)
                    anchors.verticalCenter: parent.verticalCenter
                    asset: "assets/image/word-book/learn-sentences/right_icon.png"
                    imageWidth: Sizing.dw(16, 14)
                    imageHeight: Sizing.dw(16, 14)
                    fit: "contain"
                }
                TapHandler {
                    enabled: !card.editShow
                    onTapped: card.pageModel.tapSelfUnit(card.unitIndex)
                }
            }

            Column {
                id: editColumn
                visible: card.editShow
                x: Sizing.dw(12, 10)
                y: Sizing.dw(10, 8)
                width: parent.width - 2 * x
                spacing: Sizing.dw(8, 6)

                Item {
                    width: parent.width
                    height: Sizing.dw(40, 36)
                    AppImage {
                        id: mark
                        anchors.verticalCenter: parent.verticalCenter
                        asset: "assets/image/word-book/learn-sentences/bottom_icon.png"
                        imageWidth: Sizing.dw(20, 18)
                        imageHeight: Sizing.dw(20, 18)
                        fit: "contain"
                    }
                    Loader {
                        anchors.left: mark.right
                        anchors.leftMargin: Sizing.dw(8, 6)
                        anchors.right: unitMoves.left
                        anchors.rightMargin: Sizing.dw(8, 6)
                        anchors.verticalCenter: parent.verticalCenter
                        sourceComponent: card.editingUnit === card.unitIndex ? unitField : unitName
                    }
                    Component {
                        id: unitField
                        SelfNameEditField {
                            objectName: "selfUnitNameField"
                            initialName: card.unitName
                            commitAction: function(text) { card.pageModel.commitUnitName(text) }
                        }
                    }
                    Component {
                        id: unitName
                        Row {
                            spacing: Sizing.dw(6, 4)
                            EnText {
                                objectName: "selfUnitEditName_" + card.unitIndex
                                anchors.verticalCenter: parent.verticalCenter
                                width: Math.min(implicitWidth, parent.parent.width - glyph.width - parent.spacing)
                                text: card.unitName
                                elide: Text.ElideRight
                                color: Theme.colors.textTitle
                                baseFont: Qt.font({ family: Theme.fontFamily, pixelSize: Sizing.dw(16, 15), weight: Font.DemiBold })
                            }
                            StudyIcon {
                                id: glyph
                                anchors.verticalCenter: parent.verticalCenter
                                glyph: "edit"
                                width: Sizing.dw(16, 14)
                                height: width
                            }
                            TapHandler { onTapped: card.pageModel.startEditUnit(card.unitIndex) }
                        }
                    }
                    Row {
                        id: unitMoves
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: Sizing.dw(8, 6)
                        MoveUpIconButton {
                            objectName: "unitMoveUp_" + card.unitIndex
                            moveEnabled: card.unitIndex !== 0
                            action: function() { card.pageModel.moveUnit(card.unitIndex, 1) }
                        }
                        MoveDownIconButton {
                            objectName: "unitMoveDown_" + card.unitIndex
                            moveEnabled: card.unitIndex !== card.unitCount - 1
                            action: function() { card.pageModel.moveUnit(card.unitIndex, 2) }
                        }
                    }
                }
                SelfPageView {
                    width: parent.width
                    pageModel: card.pageModel
                    unitIndex: card.unitIndex
                    pages: card.pages
                    editingUnit: card.editingPageUnit
                    editingPage: card.editingPage
                }
            }
        }
    }

    function closeSlide() { slidable.close() }
}
