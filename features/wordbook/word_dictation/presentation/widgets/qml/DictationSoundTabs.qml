import QtQuick
import Movra.Core.Sizing
import Movra.Features.Wordbook.WordKit

// The sound tabs "报英文", "报中文", "报中英" of the dictation page; the pill
// is centred, as wide as 570 units or 60 % of the window.
// Property: tabletLandscape. Signal: changed(index) (the tab bar's).
SubsectionTabsBar {
    objectName: "dictationSoundTabs"

    property bool tabletLandscape: false

    horizontalMargin: Math.max(0, (Sizing.windowWidth - Math.max(Sizing.rpx(570), 0.6 * Sizing.windowWidth)) / 2)
    topMargin: (tabletLandscape ? 0.02 : 0.1) * Sizing.windowWidth
    barHeight: Sizing.landscapeRpx(76)
    labels: ["报英文", "报中文", "报中英"]
}
