import QtQuick
import Movra.Core.Theme
import Movra.Shared.Widgets

// The word card's decoration: the card colour, rounded corners and a soft
// shadow. The card, the landscape study layout and the placeholder share it.
DecoratedBox {
    objectName: "wordLearningCardDecoration"
    color: Theme.gradients.studyBoardDecoration.color
    radius: Theme.gradients.studyBoardDecoration.radius
    shadows: Theme.gradients.studyBoardDecoration.shadows
    skeletonPlain: true
}
