import QtQuick

// The tablet-portrait layout of the home book card.
WordbookBookViewPad {
    objectName: "wordbookBookViewPadPortrait"
    landscape: false
}
