import QtQuick
import Movra.Core.Sizing
import Movra.Core.Layout
import Movra.Shared.Widgets

// The five playback buttons spread evenly: settings, previous, play or
// stop (the large one), next and follow-reading; pictures by state.
Item {
    id: bar

    property bool settingShow: false
    property bool playing: false
    property var toggleSettingAction: null
    property var previousAction: null
    property var playStopAction: null
    property var nextAction: null
    property var followAction: null

    readonly property string folder: "assets/image/word-book/series-of-words/"

    implicitHeight: Sizing.rpx(198) + WindowInsets.bottomSafeHeight

    function call(action) {
        if (typeof action === "function")
            action()
    }

    Row {
        id: row
        width: parent.width
        height: Sizing.rpx(198)
        readonly property real slot: width / 5
        Repeater {
            model: [
                { name: "seriesSettingButton", asset: bar.folder + (bar.settingShow ? "setting-select" : "setting-unselect") + ".png",
                  size: 64, action: bar.toggleSettingAction },
                { name: "seriesPreviousButton", asset: bar.folder + "previous.png", size: 64, action: bar.previousAction },
                { name: "seriesPlayButton", asset: bar.folder + (bar.playing ? "play" : "stop-play") + ".png", size: 120,
                  action: bar.playStopAction },
                { name: "seriesNextButton", asset: bar.folder + "next.png", size: 64, action: bar.nextAction },
                { name: "seriesFollowButton", asset: bar.folder + "follow.png", size: 64, action: bar.followAction }
            ]
            Item {
                required property var modelData
                width: row.slot
                height: row.height
                AssetIconButton {
                    objectName: modelData.name
                    anchors.centerIn: parent
                    asset: modelData.asset
                    size: Sizing.rpx(modelData.size)
                    insets: Sizing.rpx(10)
                    onTap: bar.call(modelData.action)
                }
            }
        }
    }
}
