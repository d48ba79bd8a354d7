import QtQuick
import Movra.Core.Theme

// One placeholder bar in the skeleton's base colour; it does not shimmer.
Rectangle {
    objectName: "skeletonBar"
    color: Theme.gradients.skeletonBaseColor
}
