import QtQuick
import Movra.Core.Sizing

// The tab's sections: the hero, then the active module's panel. `tab` is
// the state map of ReadingTabModel, `books` its asynchronous book list;
// nothing shows unless the state is signed in.
Column {
    id: sections

    property var tab: ({})
    property var books: ({ isLoading: true })
    property var actions: ({})
    property real sideMargin: 0

    topPadding: Sizing.dw(10, 8, 10)
    bottomPadding: Sizing.dw(20, 16, 20)
    spacing: Sizing.dw(12, 8, 12)

    ReadingHeroSection {
        visible: sections.tab.isLogin === true
        x: sections.sideMargin
        width: sections.width - 2 * sections.sideMargin
        heroes: sections.tab.heroes || []
        classifyCount: sections.tab.classifyCount || 0
        modules: sections.tab.modules || []
        activeIndex: sections.tab.activeModuleIndex || 0
        heroAction: sections.actions.hero
        moduleAction: sections.actions.module
    }

    ReadingPanel {
        visible: sections.tab.isLogin === true
        x: sections.sideMargin
        width: sections.width - 2 * sections.sideMargin
        tab: sections.tab
        books: sections.books
        actions: sections.actions
    }
}
