import QtQuick
import Movra.Shared.Widgets

// Stands in for the top bar until its view is in the module.
CommonNavBar {
    id: bar
    objectName: "wordLearningTopBar"

    property string unitTitle
    signal settingsTapped()

    title: unitTitle
    actions: [
        SettingsButton {
            objectName: "wordLearningSettingsButton"
            onTap: bar.settingsTapped()
        }
    ]
}
