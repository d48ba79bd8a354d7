import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets

// "保存计划": a wide pill; while saving a spinner in its place, taps ignored.
PrimarySubmitButton {
    id: button
    objectName: "planSettingSave"

    property bool saving: false

    signal save()

    height: Sizing.calcWidth(88)
    radius: height / 2
    text: "保存计划"
    submitting: saving
    fontSize: Sizing.calcWidth(32)
    spinnerSize: Sizing.calcWidth(40)
    onTap: button.save()
}
