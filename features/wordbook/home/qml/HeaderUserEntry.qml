import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.VantoImage

// The pupil's entry of the home header: the avatar (with a worn frame while
// logged in), the name with the drop-down triangle and the study-days line.
// The whole row is one tap target, gaps included.
Item {
    id: entry
    objectName: "wordbookHeaderUserEntry"

    // A WordbookHeaderModel.
    required property var profile
    property var tapAction: null

    readonly property bool phone: profile.layoutMode === 0
    function m(tablet, phone, landscape) {
        return Sizing.dw(tablet, phone, landscape === undefined ? tablet : landscape)
    }
    readonly property real avatarSize: m(66, 44)
    readonly property real backingSize: m(72, 48)
    readonly property real frameSize: m(100, 66, 90)
    readonly property real overhang: Sizing.dw(profile.frameOverhang, profile.frameOverhang, profile.frameOverhang)

    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight

    Row {
        id: row
        spacing: entry.m(12, 8)

        Item {
            width: entry.backingSize
            height: entry.backingSize
            anchors.verticalCenter: parent.verticalCenter

            Rectangle {
                anchors.fill: parent
                radius: width / 2
                color: "white"
            }
            AppAvatar {
                objectName: "wordbookHeaderAvatar"
                anchors.centerIn: parent
                size: entry.avatarSize
                url: entry.profile.avatarUrl
                defaultAsset: "assets/image/my/default-head.png"
                frameUrl: entry.profile.loggedIn ? entry.profile.frameUrl : ""
                frameSize: entry.frameSize
                frameOffset: entry.overhang
            }
        }

        Column {
            id: column
            anchors.verticalCenter: parent.verticalCenter
            spacing: entry.m(6, 4)
            // From the texts' own widths: the name's width follows the column's.
            // Rounded up, so that taking the triangle and gap off again never
            // leaves the name a fraction short of its text (which elides it).
            width: Math.min(entry.m(112.5, 75), Math.ceil(Math.max(name.implicitWidth + nameRow.spacing + triangle.width,
                                                                   days.visible ? days.implicitWidth : 0)))

            Row {
                id: nameRow
                spacing: entry.m(6, 4)
                Text {
                    id: name
                    objectName: "wordbookHeaderUserName"
                    width: Math.min(implicitWidth, column.width - triangle.width - nameRow.spacing)
                    text: entry.profile.name
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: "white"
                    font.family: Theme.fontFamily
                    font.pixelSize: entry.m(21, 14)
                    font.weight: Font.DemiBold
                    lineHeight: 1
                }
                WordbookDropdownTriangle {
                    id: triangle
                    anchors.verticalCenter: name.verticalCenter
                    width: entry.m(12, 8)
                    height: entry.m(7.5, 5)
                }
            }
            Text {
                id: days
                objectName: "wordbookHeaderStudyDays"
                visible: entry.profile.studyDays !== ""
                width: Math.min(implicitWidth, column.width)
                text: entry.profile.studyDays
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                color: Qt.rgba(1, 1, 1, 0.75)
                font.family: Theme.fontFamily
                font.pixelSize: entry.m(16.5, 11)
                font.weight: Font.Medium
            }
        }
    }

    MouseArea {
        anchors.fill: parent
        onClicked: if (typeof entry.tapAction === "function") entry.tapAction()
    }
}
