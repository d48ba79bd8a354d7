import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing

// "设置计划", a divider, and the book name with the link "清空学习记录".
Column {
    id: header
    // Design units; tablet landscape is scaled to its height.
    function u(v) { return Sizing.calcWidth(v) * (Sizing.isPadLandscape ? 0.6 : 1) }

    property string bookName

    signal resetTapped()

    spacing: header.u(20)

    Text {
        objectName: "planSettingTitle"
        anchors.horizontalCenter: parent.horizontalCenter
        text: "设置计划"
        textFormat: Text.PlainText
        font.family: Theme.fontFamily
        font.pixelSize: header.u(34)
        font.weight: Font.Bold
        color: Theme.colors.textTitle
    }
    Rectangle {
        width: parent.width
        height: 1
        color: Theme.colors.divider
    }
    Item {
        width: parent.width
        height: Math.max(name.implicitHeight, link.implicitHeight)

        Text {
            id: name
            objectName: "planSettingBookName"
            anchors.left: parent.left
            anchors.right: link.left
            anchors.rightMargin: header.u(20)
            anchors.verticalCenter: parent.verticalCenter
            text: header.bookName
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font.family: Theme.fontFamily
            font.pixelSize: header.u(28)
            color: Theme.colors.textPrimary
        }
        Text {
            id: link
            objectName: "planSettingReset"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: "清空学习记录"
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
            font.pixelSize: header.u(26)
            font.underline: true
            color: Theme.colors.textHint

            TapHandler { onTapped: header.resetTapped() }
        }
    }
}
