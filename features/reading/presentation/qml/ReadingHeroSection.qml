import QtQuick
import Movra.Core.Sizing

// The hero cards (types 1 and 3 of the hero items) and the module cards:
// a column in portrait; in tablet landscape one bottom-aligned row, the
// hero cards (only with reading kinds) at 54 % less 10 rpx, the module
// cards at 44 %.
Item {
    id: hero
    objectName: "readingHero"

    property var heroes: []
    property int classifyCount: 0
    property var modules: []
    property int activeIndex: 0
    property var heroAction: null
    property var moduleAction: null

    readonly property bool landscape: Sizing.isPadLandscape
    readonly property var cards: heroes.filter(function(item) { return item.type === 1 || item.type === 3 })
    readonly property bool showCards: cards.length > 0 && (!landscape || classifyCount > 0)
    readonly property real gap: Sizing.dw(12, 8, 12)

    implicitHeight: landscape ? Math.max(cardsRow.visible ? cardsRow.height : 0, grid.visible ? grid.height : 0)
                              : (cardsRow.visible ? cardsRow.height + gap : 0) + (grid.visible ? grid.height : 0)
    height: implicitHeight

    Row {
        id: cardsRow
        visible: hero.showCards
        width: hero.landscape ? hero.width * 0.54 - Sizing.rpx(10) : hero.width
        anchors.bottom: hero.landscape ? parent.bottom : undefined
        readonly property real cardWidth: width * (hero.landscape ? 0.49 : 0.483)
        spacing: width - 2 * cardWidth
        Repeater {
            model: hero.cards
            ReadingHeroCard {
                required property var modelData
                width: cardsRow.cardWidth
                item: modelData
                landscape: hero.landscape
                tapAction: function() { if (typeof hero.heroAction === "function") hero.heroAction(modelData.type || 0) }
            }
        }
    }

    ReadingClassifyGrid {
        id: grid
        visible: hero.modules.length > 0
        x: hero.landscape ? hero.width * 0.56 : 0
        y: hero.landscape ? hero.height - height : (cardsRow.visible ? cardsRow.height + hero.gap : 0)
        width: hero.landscape ? hero.width * 0.44 : hero.width
        modules: hero.modules
        activeIndex: hero.activeIndex
        switchAction: hero.moduleAction
    }
}
