import QtQuick
import Movra.Core.Sizing
import Movra.Router
import Movra.Shared.Widgets
import Movra.Features.Game

// "/game": the PK lobby. The bar shows the player, today's games and the
// gold; the content the title with the rules link, the four game cards,
// the rank-list button and the props entry. A card tap runs the match
// overlay; back from a won battle a coin flies into the gold badge.
BackgroundScaffold {
    id: page
    objectName: "wordGameLobbyPage"

    readonly property WordGameLobbyPageModel model: pageModel
    readonly property var value: pageModel.state
    readonly property var shown: value.hasValue ? value.value : null

    backgroundUrl: pageModel.pkPicture("bk.png")
    backgroundFit: "fitWidth"
    backgroundColor: "#6C4BD8"

    appBar: WordGameLobbyNavBar {
        width: page.width
        model: pageModel
        gamesCount: pageModel.remainCount
        goldBalance: pageModel.goldShown
        gamesAction: function() { pageModel.tapGamesBadge() }
        goldAction: function() { pageModel.openGoldMall() }
        gradeName: pageModel.gradeName
        gradeAction: function() { page.openGradeDialog() }
    }
    overlay: Item {
        width: page.width
        height: page.height
        visible: pageModel.matching || pageModel.showGold
        WordGameLobbyMatchOverlay {
            anchors.fill: parent
            visible: pageModel.matching
            model: pageModel
        }
        GoldRewardFlyOverlay {
            anchors.fill: parent
            visible: pageModel.showGold
            flying: pageModel.goldFlying
        }
    }

    function openGradeDialog() {
        if (!pageModel.hasState || !page.shown)
            return
        Dialogs.open(Qt.resolvedUrl("WordGameLobbyGradeDialog.qml"),
                     { model: pageModel, currentGrade: page.shown.grade, grades: page.shown.grades },
                     { barrierDismissible: false, opener: page })
    }
    function openRules() {
        pageModel.loadRules(function(text) {
            Dialogs.open(Qt.resolvedUrl("WordGameLobbyRuleDialog.qml"), { rulesText: text },
                         { barrierDismissible: false, opener: page })
        })
    }

    WordGameLobbyPageModel {
        id: pageModel
        item: page
    }
    RouteVisibleAware {
        onRouteVisible: pageModel.routeVisible()
    }

    AsyncContent {
        id: body
        objectName: "wordGameLobbyBody"
        anchors.fill: parent
        value: page.value
        skipLoadingOnRefresh: true
        retryAction: function() { pageModel.retry() }
        dataBuilder: Component {
            WordGameLobbyContent {
                width: body.width
                height: body.height
                rulesAction: function() { page.openRules() }
                cardAction: function(index) { pageModel.tapCard(index) }
                rankAction: function() { pageModel.openRanking() }
                propsAction: function() { pageModel.openMyProps() }
            }
        }
    }
}
