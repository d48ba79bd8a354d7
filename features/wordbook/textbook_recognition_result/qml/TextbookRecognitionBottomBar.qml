import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.VantoImage

// Paging through the candidates: the arrows around "n / total", then
// "下一本" and "就是这本，去学习". Signals previous(), next() (the right
// arrow and "下一本") and choose(); the first and last book toasts are the
// page model's.
Item {
    id: bar
    objectName: "textbookRecognitionBottomBar"

    property int currentIndex: 0
    property int total: 0

    signal previous()
    signal next()
    signal choose()

    readonly property real gap: Sizing.dw(12, 10, 12)
    readonly property real buttonHeight: Sizing.dw(48, 42, 46)
    readonly property real arrowSize: Sizing.dw(32, 28, 30)

    implicitHeight: column.implicitHeight + 2 * gap

    Rectangle { anchors.fill: parent; color: Theme.colors.surface }

    Column {
        id: column
        x: bar.gap
        y: bar.gap
        width: bar.width - 2 * bar.gap
        spacing: bar.gap

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: Sizing.dw(20, 16, 20)
            AppImage {
                objectName: "recognitionPreviousArrow"
                asset: "assets/image/common/arrow-left-1.png"
                imageWidth: bar.arrowSize
                imageHeight: bar.arrowSize
                MouseArea { anchors.fill: parent; onClicked: bar.previous() }
            }
            Text {
                objectName: "recognitionPagination"
                anchors.verticalCenter: parent.verticalCenter
                text: (bar.currentIndex + 1) + " / " + bar.total
                textFormat: Text.PlainText
                font.pixelSize: Sizing.dw(17, 15, 17)
                color: Theme.colors.textTitle
            }
            AppImage {
                objectName: "recognitionNextArrow"
                asset: "assets/image/common/arrow-right-8.png"
                imageWidth: bar.arrowSize
                imageHeight: bar.arrowSize
                MouseArea { anchors.fill: parent; onClicked: bar.next() }
            }
        }
        Row {
            width: parent.width
            spacing: bar.gap
            CapsuleButton {
                objectName: "recognitionNextBook"
                width: (parent.width - parent.spacing) * 0.4
                height: bar.buttonHeight
                variant: "outlined"
                text: "下一本"
                fontSize: Sizing.dw(16, 15, 16)
                onTap: bar.next()
            }
            CapsuleButton {
                objectName: "recognitionChoose"
                width: (parent.width - parent.spacing) * 0.6
                height: bar.buttonHeight
                variant: "gradient"
                gradient: Theme.gradients.orangeButtonGradient
                text: "就是这本，去学习"
                fontSize: Sizing.dw(16, 15, 16)
                onTap: bar.choose()
            }
        }
    }
}
