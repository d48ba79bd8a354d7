import QtQuick
import Movra.Core.Theme
import Movra.Shared.Widgets

// The content of the word-mastered confirmation, for the gallery.
Column {
    spacing: 10
    Text {
        width: parent.width
        wrapMode: Text.Wrap
        text: "掌握后，单词不再进行计划学习和所有复习，确定该单词已经掌握？"
        font.family: Theme.fontFamily
        font.pixelSize: 14
        color: Theme.colors.textPrimary
    }
    Row {
        spacing: 6
        SelectIcon { selected: true; size: 20 }
        Text { text: "15天内不再提示"; font.family: Theme.fontFamily; font.pixelSize: 13; color: Theme.colors.textHint }
    }
}
