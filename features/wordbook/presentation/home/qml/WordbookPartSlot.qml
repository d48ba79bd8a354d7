import QtQuick

// The place of a view that another part of the home draws (the study, plan
// and exercise cards, the banner): it loads `source` with `properties`
// bound and takes the view's height; while that view does not exist yet it
// is an empty box of `placeholderHeight`.
Item {
    id: slot

    property url source
    property var properties: ({})
    property real placeholderHeight: 0
    readonly property Item item: loader.item

    implicitHeight: loader.item ? loader.item.implicitHeight : placeholderHeight

    Loader {
        id: loader
        width: slot.width
        height: item ? item.implicitHeight : 0
        source: slot.source
        onLoaded: {
            for (const key in slot.properties) {
                const name = key
                item[name] = Qt.binding(() => slot.properties[name])
            }
        }
    }
}
