import QtQuick

// The settings sheet's content for the page model: its form (the defaults
// without data), every change handed to its setFormValue, so the sheet
// shows the new value at once.
// Property: pageModel (WordDictationPageModel).
DictationSettingsSheet {
    objectName: "dictationSettingsContent"

    property QtObject pageModel

    form: pageModel ? pageModel.form : ({})
    onChanged: (key, value) => pageModel.setFormValue(key, value)
}
