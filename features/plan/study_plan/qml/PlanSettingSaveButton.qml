import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets

// "保存计划": a wide pill; while saving a spinner in its place, taps ignored.
PrimarySubmitButton {
    id: button
    // Design units; tablet landscape is scaled to its height.
    function u(v) { return Sizing.calcWidth(v) * (Sizing.isPadLandscape ? 0.6 : 1) }
    objectName: "planSettingSave"

    property bool saving: false

    signal save()

    height: button.u(88)
    radius: height / 2
    text: "保存计划"
    submitting: saving
    fontSize: button.u(32)
    spinnerSize: button.u(40)
    onTap: button.save()
}
