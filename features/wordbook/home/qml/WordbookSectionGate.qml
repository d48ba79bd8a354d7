import QtQuick

// A section, or its skeleton until `ready`: the skeleton shows only during
// the section's first load.
Item {
    id: gate

    // book, plan, landscapePlan, course, landscapeCourse
    property string kind: "book"
    property bool ready: false
    property Component content: null
    readonly property Item shown: loader.item

    implicitHeight: loader.item ? loader.item.implicitHeight : 0

    Component {
        id: skeleton
        WordbookHomeSectionSkeleton { kind: gate.kind }
    }
    Loader {
        id: loader
        width: gate.width
        height: item ? item.implicitHeight : 0
        sourceComponent: gate.ready ? gate.content : skeleton
    }
}
