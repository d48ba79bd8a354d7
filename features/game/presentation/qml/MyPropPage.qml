import QtQuick
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.Features.Game

// "/game/my-prop": the props the pupil owns, the game props and the stamina
// props on sale, under the lobby's bar with today's games and the gold. A
// purchase or a use passes through the confirmation dialog.
BackgroundScaffold {
    id: page
    objectName: "myPropPage"

    readonly property MyPropPageModel model: pageModel

    backgroundImage: "qrc:/" + Sizing.unitSelectBgAsset
    backgroundFit: "fill"
    backgroundColor: "#F3E3C7"

    appBar: WordGameLobbyNavBar {
        width: page.width
        // The light background needs a dark back arrow and badge text.
        foreground: "#333333"
        gamesCount: pageModel.gameCount
        goldBalance: pageModel.gold
        gamesAction: function() { pageModel.tapGamesBadge() }
        goldAction: function() { pageModel.openGoldMall() }
    }

    MyPropPageModel {
        id: pageModel
        onDialogRequested: function(mode, price) {
            Dialogs.open(Qt.resolvedUrl("MyPropConfirmDialog.qml"),
                         { model: pageModel, mode: mode, price: price },
                         { barrierDismissible: false, opener: page })
        }
    }

    AsyncContent {
        id: body
        objectName: "myPropBody"
        anchors.fill: parent
        value: pageModel.state
        skipLoadingOnRefresh: true
        retryAction: function() { pageModel.retry() }
        transitionView: FadeSwitcher { objectName: "myPropFade"; duration: 300 }
        loadingBuilder: Component { MyPropSkeleton {} }
        dataBuilder: Component {
            MyPropContent {
                state: body.shownData
                buyGradient: pageModel.buyGradient
                useGradient: pageModel.useGradient
                buyAction: function(section, index) { pageModel.tapBuy(section, index) }
                useAction: function(index) { pageModel.tapUse(index) }
            }
        }
    }
}
