import QtQuick

// The tablet-landscape layout of the home book card.
WordbookBookViewPad {
    objectName: "wordbookBookViewPadLandscape"
    landscape: true
}
