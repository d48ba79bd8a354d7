import QtQuick
import Movra.Core.Theme
import Movra.Shared.Widgets

// The spelling answer field: CustomKeyboardTextField with the spelling
// filter (Latin letters, digits and punctuation only; no spaces).
Column {
    id: spellInput

    readonly property bool settled: true
    property string answer: ""

    spacing: 14

    GallerySection {
        title: "CustomKeyboardTextField with SpellInputFilter"
        Item {
            width: Math.min(spellInput.width, 420)
            height: 120
            Rectangle { anchors.fill: parent; color: Theme.colors.surface; radius: 8 }
            CustomKeyboardTextField {
                objectName: "gallerySpellAnswerField"
                x: 20; y: 20
                width: parent.width - 40
                height: 44
                session: gallerySpellSession
                formatter: gallerySpellInputFilter
                value: spellInput.answer
                autofocus: galleryOnlySection === "SpellInputGallery.qml"
                font.family: Theme.fontFamily
                font.pixelSize: 22
                color: Theme.colors.textPrimary
                onChanged: text => spellInput.answer = text
                Rectangle {
                    anchors.fill: parent; z: -1; radius: 6
                    color: "transparent"; border.color: Theme.colors.borderLight
                }
            }
            Text {
                x: 20; y: 76
                width: parent.width - 40
                text: "答案：" + spellInput.answer
                font.family: Theme.fontFamily
                font.pixelSize: 16
                color: Theme.colors.textSecondary
            }
        }
    }
}
