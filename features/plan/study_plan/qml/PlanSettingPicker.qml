import QtQuick
import QtQuick.Controls
import Movra.Core.Theme
import Movra.Core.Sizing

// The option wheel: "每天背单词" over the words and "完成天数" over the days;
// without options "该词书已学完" and how to study it again.
Column {
    id: picker
    // Design units; tablet landscape is scaled to its height.
    function u(v) { return Sizing.calcWidth(v) * (Sizing.isPadLandscape ? 0.6 : 1) }

    property var options: []
    property int initialIndex: 0

    signal picked(int index)

    spacing: picker.u(16)

    Item {
        width: parent.width
        height: wordsTitle.implicitHeight

        Text {
            id: wordsTitle
            x: parent.width / 4 - width / 2
            text: "每天背单词"
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
            font.pixelSize: picker.u(26)
            color: Theme.colors.textSecondary
        }
        Text {
            x: parent.width * 3 / 4 - width / 2
            text: "完成天数"
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
            font.pixelSize: picker.u(26)
            color: Theme.colors.textSecondary
        }
    }

    Column {
        objectName: "planSettingFinished"
        visible: picker.options.length === 0
        width: parent.width
        topPadding: picker.u(40)
        bottomPadding: picker.u(40)
        spacing: picker.u(12)

        Text {
            objectName: "planSettingFinishedTitle"
            anchors.horizontalCenter: parent.horizontalCenter
            text: "该词书已学完"
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
            font.pixelSize: picker.u(32)
            font.weight: Font.Bold
            color: Theme.colors.textTitle
        }
        Text {
            objectName: "planSettingFinishedHint"
            anchors.horizontalCenter: parent.horizontalCenter
            text: "你可以清空学习记录，再次学习。"
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
            font.pixelSize: picker.u(26)
            color: Theme.colors.textSecondary
        }
    }

    Item {
        visible: picker.options.length > 0
        width: parent.width
        height: visible ? wheel.height : 0

        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
            height: wheel.height / wheel.visibleItemCount
            radius: picker.u(12)
            color: Theme.colors.orangeTintBackground
        }

        Tumbler {
            id: wheel
            objectName: "planSettingWheel"
            width: parent.width
            height: picker.u(80) * visibleItemCount
            visibleItemCount: picker.options.length <= 3 ? 3 : 5
            wrap: false
            model: picker.options
            onCurrentIndexChanged: if (ready) picker.picked(currentIndex)

            property bool ready: false
            currentIndex: picker.initialIndex
            Component.onCompleted: ready = true

            delegate: Item {
                id: row
                required property int index
                required property var modelData
                readonly property bool selected: index === wheel.currentIndex
                readonly property color figureColor: selected ? Theme.colors.brandOrange : Theme.colors.textPrimary
                objectName: "planSettingRow" + index
                width: wheel.width
                height: wheel.height / wheel.visibleItemCount
                opacity: 1.0 - Math.abs(Tumbler.displacement) / (wheel.visibleItemCount / 2 + 0.5)

                Row {
                    x: parent.width / 4 - width / 2
                    anchors.verticalCenter: parent.verticalCenter
                    Text {
                        objectName: "planSettingWords"
                        anchors.baseline: wordsUnit.baseline
                        text: String(row.modelData.words)
                        textFormat: Text.PlainText
                        font.family: Theme.fontFamily
                        font.pixelSize: picker.u(40)
                        font.weight: Font.Bold
                        color: row.figureColor
                    }
                    Text {
                        id: wordsUnit
                        anchors.verticalCenter: parent.verticalCenter
                        text: " 个"
                        textFormat: Text.PlainText
                        font.family: Theme.fontFamily
                        font.pixelSize: picker.u(24)
                        color: row.figureColor
                    }
                }
                Row {
                    x: parent.width * 3 / 4 - width / 2
                    anchors.verticalCenter: parent.verticalCenter
                    Text {
                        objectName: "planSettingDays"
                        anchors.baseline: daysUnit.baseline
                        text: String(row.modelData.days)
                        textFormat: Text.PlainText
                        font.family: Theme.fontFamily
                        font.pixelSize: picker.u(40)
                        font.weight: Font.Bold
                        color: row.figureColor
                    }
                    Text {
                        id: daysUnit
                        anchors.verticalCenter: parent.verticalCenter
                        text: " 天"
                        textFormat: Text.PlainText
                        font.family: Theme.fontFamily
                        font.pixelSize: picker.u(24)
                        color: row.figureColor
                    }
                }
            }
        }
    }
}
