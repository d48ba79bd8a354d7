import QtQuick
import Movra.Core.Theme

// The selected and unselected label styles of a tab bar.
QtObject {
    property font selected: Qt.font({ family: Theme.fontFamily, pixelSize: 18, weight: Font.Bold })
    property font unselected: Qt.font({ family: Theme.fontFamily, pixelSize: 15, weight: Font.Normal })
    property color selectedColor: Theme.colors.textTitle
    property color unselectedColor: Theme.colors.textTitle
}
