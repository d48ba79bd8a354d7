import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing

// "阶段：", "范围：" and "状态：" in a row; a pick calls `filterPicked`
// with the section's field and the option's id.
Row {
    id: bar
    objectName: "frequencyFilterBar"

    // [{ title, field, options }].
    property var sections: []
    // { wordStageId, wordRangeId, wordStatusId }.
    property var filter: ({})
    signal filterPicked(string field, int id)

    spacing: Sizing.dw(36, 18, 36)

    Repeater {
        model: bar.sections
        FrequencyFilterSection {
            objectName: "frequencyFilter_" + modelData.field
            title: modelData.title
            options: modelData.options
            value: bar.filter[modelData.field] !== undefined ? bar.filter[modelData.field] : 0
            buttonFontSize: Theme.bigWords ? Sizing.landscapeRpx(30) : Sizing.landscapeRpx(28)
            onOptionChosen: function(id) { bar.filterPicked(modelData.field, id) }
        }
    }
}
