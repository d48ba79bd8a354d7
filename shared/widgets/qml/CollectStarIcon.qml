import QtQuick
import Movra.Core.Theme
import Movra.Shared.Widgets

// The collect star: filled in the accent orange when collected, else an
// outline in the secondary grey.
CollectStarPicture {
    property real size: 20

    width: size
    height: size
    color: collected ? Theme.colors.brandOrange : Theme.colors.textSecondary
}
