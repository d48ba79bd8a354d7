import QtQuick
import QtQuick.Controls as Controls
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Router

// The search page's bar: back, and a pill search field (at most 20
// characters, focused at once) 60 % of the window wide on phones, 80 % on
// tablets. Every change of the text is reported.
CommonNavBar {
    id: nav
    objectName: "searchCourseNavBar"

    readonly property alias text: field.text
    signal textEdited(string text)

    centerView: Rectangle {
        width: nav.width * (Sizing.isPad ? 0.8 : 0.6)
        height: 34
        radius: height / 2
        color: Theme.colors.surface
        border.width: 1
        border.color: Theme.colors.borderLight
        Image {
            id: icon
            x: 12
            anchors.verticalCenter: parent.verticalCenter
            width: 16
            height: 16
            source: "qrc:/assets/image/orange/word-book-search.png"
        }
        Controls.TextField {
            id: field
            objectName: "searchCourseField"
            anchors.left: icon.right
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            leftPadding: 8
            rightPadding: 12
            topPadding: 0
            bottomPadding: 0
            focus: true
            maximumLength: 20
            placeholderText: "请输入要查找的内容"
            placeholderTextColor: Theme.textStyles.inputHint.color
            color: Theme.colors.textDeep
            font.family: Theme.fontFamily
            font.pixelSize: 14
            EnterKey.type: Qt.EnterKeySearch
            background: null
            onTextChanged: nav.textEdited(text)
            Component.onCompleted: forceActiveFocus()
        }
    }
}
