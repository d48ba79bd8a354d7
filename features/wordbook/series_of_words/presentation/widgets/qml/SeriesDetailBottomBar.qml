import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing

// The article's bottom bar: under a hairline, the settings panel with a
// hairline under it (while settingShow), then the operate bar.
Rectangle {
    id: bar
    objectName: "seriesDetailBottomBar"

    property int speedIndex: 0
    property var speeds: []
    property bool settingShow: false
    property bool selectCheck: false
    property int transShow: 1
    property bool playing: false
    property Item menuLayer: null
    property var toggleSettingAction: null
    property var speedAction: null
    property var speedSelectAction: null
    property var dismissAction: null
    property var coverAction: null
    property var exportAction: null
    property var previousAction: null
    property var playStopAction: null
    property var nextAction: null
    property var followAction: null

    readonly property real hairline: Math.max(1, 1 / Screen.devicePixelRatio)

    color: Theme.colors.surface
    implicitHeight: column.height + hairline

    Rectangle { width: parent.width; height: bar.hairline; color: Theme.colors.divider }

    Column {
        id: column
        y: bar.hairline
        width: parent.width
        SeriesSettingView {
            visible: bar.settingShow
            width: parent.width
            height: visible ? implicitHeight : 0
            speedIndex: bar.speedIndex
            speeds: bar.speeds
            transShow: bar.transShow
            selectCheck: bar.selectCheck
            menuLayer: bar.menuLayer
            speedAction: bar.speedAction
            speedSelectAction: bar.speedSelectAction
            dismissAction: bar.dismissAction
            coverAction: bar.coverAction
            exportAction: bar.exportAction
        }
        Rectangle {
            visible: bar.settingShow
            width: parent.width
            height: bar.hairline
            color: Theme.colors.divider
        }
        SeriesOperateBar {
            width: parent.width
            height: implicitHeight
            settingShow: bar.settingShow
            playing: bar.playing
            toggleSettingAction: bar.toggleSettingAction
            previousAction: bar.previousAction
            playStopAction: bar.playStopAction
            nextAction: bar.nextAction
            followAction: bar.followAction
        }
    }
}
