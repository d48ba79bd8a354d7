import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing

// A titled list of task rows on a rounded card, 5 % in from each side; an
// empty list builds nothing, title included. `tasks` are TaskBean maps;
// tapTask(task) is each row's button.
Column {
    id: section

    property string title
    property var tasks: []
    signal tapTask(var task)

    readonly property bool empty: !tasks || tasks.length === 0

    visible: !empty
    width: parent ? parent.width : 0
    height: empty ? 0 : implicitHeight

    Loader {
        width: parent.width
        active: !section.empty
        sourceComponent: Column {
            width: parent ? parent.width : 0
            SectionTitle {
                x: section.width * 0.05
                width: section.width * 0.9
                icon: "assets/image/store/calendar.png"
                title: section.title
            }
            Rectangle {
                objectName: "taskCard"
                x: section.width * 0.05
                width: section.width * 0.9
                height: rows.height + 2 * rows.y
                radius: Sizing.calcWidth(24)
                color: Theme.colors.surface
                Column {
                    id: rows
                    x: Sizing.calcWidth(24)
                    y: Sizing.calcWidth(8)
                    width: parent.width - 2 * x
                    Repeater {
                        model: section.tasks
                        delegate: TaskItem {
                            required property var modelData
                            required property int index
                            objectName: "taskItem" + index
                            width: rows.width
                            task: modelData
                            onTap: section.tapTask(modelData)
                        }
                    }
                }
            }
        }
    }
}
