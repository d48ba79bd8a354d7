import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.Features.Wordbook.WordKit
import Movra.Features.Wordbook.SpellExercise

// "/wordbook/spell-exercise": the words of a list spelled in three modes
// chosen by tabs (syllable split, phonics, letter spelling). The bar shows
// the position, the collect star and the settings; the drawer lists the
// words; the bottom bar (above the in-app keys in letter mode) holds the
// word list, the tip and the confirm or next button. The flows are the
// page model's.
BackgroundScaffold {
    id: page
    objectName: "spellExercisePage"

    // A router::SpellExerciseParams.
    property var routeParams

    readonly property alias model: pageModel
    readonly property var view: pageModel.view
    readonly property bool hasData: pageModel.body === "content"
    readonly property bool letterMode: view.typeId === 3
    readonly property real bottomPad: 0.1 * Sizing.windowWidth

    backgroundImage: "qrc:/" + Sizing.otherBgAsset

    SpellExercisePageModel {
        id: pageModel
        routeParams: page.routeParams
    }

    appBar: SpellNavBar {
        shown: page.hasData ? page.view.currentIndex + 1 : 0
        total: page.hasData ? page.view.total : 0
        collected: page.view.collected === true
        onCollectTapped: pageModel.collect()
        onSettingsTapped: pageModel.showSettings()
    }

    drawer: PlayWordsDrawer {
        items: page.view.leftNavList || []
        selectedIndex: page.view.currentIndex !== undefined ? page.view.currentIndex : 0
        closeRoute: function() { page.closeDrawers() }
        onSelected: index => pageModel.selectWord(index)
    }
    onDrawerToggled: opened => pageModel.drawerOpen = opened

    Item {
        id: body
        objectName: "spellExerciseBody"
        anchors.fill: parent

        SpellExerciseSkeleton {
            visible: pageModel.body === "loading"
            anchors.fill: parent
            tabletLandscape: Sizing.isPadLandscape
        }
        AppErrorState {
            objectName: "spellExerciseError"
            visible: pageModel.body === "error"
            anchors.fill: parent
            message: pageModel.errorMessage
            retryAction: function() { pageModel.retry() }
        }
        AppEmptyState {
            objectName: "spellExerciseEmpty"
            visible: pageModel.body === "empty"
            anchors.fill: parent
            message: "暂无练习单词"
        }

        Item {
            id: main
            objectName: "spellExerciseMain"
            visible: page.hasData
            anchors.fill: parent

            SubsectionTabsBar {
                id: tabs
                objectName: "spellTabs"
                width: parent.width
                // The pill is centred, as wide as 570 units or 60 % of the window.
                horizontalMargin: Math.max(0, (Sizing.windowWidth - Math.max(Sizing.rpx(570), 0.6 * Sizing.windowWidth)) / 2)
                topMargin: (Sizing.isPadLandscape ? 0.02 : 0.1) * Sizing.windowWidth
                barHeight: Sizing.landscapeRpx(76)
                labels: ["音节拆分", "自然拼读", "字母拼写"]
                selectedIndex: page.view.tabIndex !== undefined ? page.view.tabIndex : 0
                onChanged: index => pageModel.changeSubsection(index)
            }

            Flickable {
                id: scroller
                objectName: "spellScroll"
                anchors.top: tabs.bottom
                anchors.bottom: panel.top
                width: parent.width
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                contentWidth: width
                contentHeight: content.height + page.bottomPad

                SpellContent {
                    id: content
                    x: Sizing.rpx(30)
                    width: scroller.width - 2 * x
                    height: Math.max(implicitHeight,
                                     Math.max(0, scroller.height - (page.letterMode ? page.bottomPad : 0)))
                    pageModel: page.model
                    playing: pageModel.playingWord
                }
            }

            // The bar's layer while the system keyboard is in use.
            Item {
                id: barLayer
                anchors.fill: parent
            }

            CustomKeyboardPanel {
                id: panel
                objectName: "spellKeyboardPanel"
                readonly property bool overPage: pageModel.keyboardSession
                                                 ? pageModel.keyboardSession.useCustomKeyboard : false
                anchors.bottom: parent.bottom
                width: parent.width
                overlayLayer: overPage ? null : barLayer
                reserveSpace: !overPage
                modeController: pageModel.modeController
                wanted: !pageModel.drawerOpen
                customKeyboardShow: pageModel.customKeyboardShow
                letters: page.view.letters || []
                inputTargetKey: ({ currentIndex: page.view.currentIndex, wordsBasicId: page.view.wordId })
                maxHeight: Math.max(0, main.height - tabs.topMargin - Sizing.landscapeRpx(76))
                isPad: Sizing.isPad
                isPadLandscape: Sizing.isPadLandscape
                onKeyInput: text => pageModel.customInput(text)
                onConfirm: pageModel.confirmInput()
                barComponent: SpellBottomBar {
                    readonly property bool keyboardShown: page.letterMode && parent && parent.keyboardVisible === true
                    width: parent ? parent.width : 0
                    includeBottomSafeArea: parent ? parent.includeBottomSafeArea === true : true
                    showDrawer: !keyboardShown
                    showKeyboard: keyboardShown && pageModel.modeController !== null
                                  && pageModel.modeController.canUseCustomKeyboard
                    showConfirm: keyboardShown && page.view.inputCorrectly !== 1
                    tipWord: page.view.wordName || ""
                    onDrawer: page.openDrawer()
                    onKeyboard: pageModel.switchKeyboard()
                    onConfirm: pageModel.confirmInput()
                    onNext: pageModel.next()
                }
            }
        }
    }
}
