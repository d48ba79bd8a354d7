import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets

// The plan setting dialog: a card with the header, the option wheel and,
// when the book offers it, the word order, the close button at its top
// right and "保存计划" under it.
Item {
    id: root
    // Design units; tablet landscape is scaled to its height.
    function u(v) { return Sizing.calcWidth(v) * (Sizing.isPadLandscape ? 0.6 : 1) }
    objectName: "planSettingModal"

    property QtObject modal

    anchors.centerIn: parent
    width: Math.min(root.u(620), Sizing.windowWidth - 2 * root.u(30))
    height: card.height + saveButton.anchors.topMargin + saveButton.height

    Connections {
        target: root.modal
        function onCloseRequested(saved) {
            if (saved)
                dialog.close(true)
            else
                dialog.dismiss()
        }
    }

    Rectangle {
        id: card
        width: parent.width
        height: column.implicitHeight + 2 * column.y
        radius: root.u(24)
        color: Theme.colors.surface

        // Taps on the card stay here and do not reach the barrier.
        MouseArea { anchors.fill: parent }

        Column {
            id: column
            x: root.u(30)
            y: root.u(30)
            width: parent.width - 2 * x
            spacing: root.u(24)

            PlanSettingHeader {
                width: parent.width
                bookName: root.modal ? root.modal.bookName : ""
                onResetTapped: root.modal.requestReset()
            }
            PlanSettingPicker {
                width: parent.width
                options: root.modal ? root.modal.options : []
                initialIndex: root.modal ? root.modal.initialIndex : 0
                onPicked: (index) => root.modal.selectIndex(index)
            }
            PlanSettingSortBox {
                width: parent.width
                visible: root.modal ? root.modal.showOrderBox : false
                initialOrder: root.modal ? root.modal.initialSortType : 1
                onOrderChosen: (order) => root.modal.selectSortType(order)
            }
        }

        DialogCloseButton {
            objectName: "planSettingClose"
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: root.u(16)
            onTap: dialog.dismiss()
        }
    }

    PlanSettingSaveButton {
        id: saveButton
        anchors.top: card.bottom
        anchors.topMargin: root.u(36)
        anchors.horizontalCenter: parent.horizontalCenter
        width: card.width * 0.8
        saving: root.modal ? root.modal.saving : false
        onSave: root.modal.save()
    }
}
