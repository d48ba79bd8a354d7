import QtQuick
import Movra.Core.Theme

// A sheet's empty list: the message centred.
Text {
    objectName: "readingGradeEmpty"
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    color: Theme.colors.textSecondary
    font.pixelSize: 14
}
