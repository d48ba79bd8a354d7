import QtQuick

// One choice of a CoverDropdownButton: its label and its study glyph.
QtObject {
    property string label
    property string glyph
}
