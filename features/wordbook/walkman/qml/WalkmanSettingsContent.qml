import QtQuick

// The settings sheet's content for the page model: its option (the
// defaults without data), every change handed to its setOptionValue, which
// stores it, so the sheet shows the new value at once.
// Property: pageModel (WalkmanPageModel).
WalkmanSettingsForm {
    objectName: "walkmanSettingsContent"

    property QtObject pageModel

    option: pageModel ? pageModel.option : ({})
    onChanged: (key, value) => pageModel.setOptionValue(key, value)
}
