import QtQuick
import Movra.Features.Sentence

// The text page's bottom bar: holds whether the menu row is shown and which
// bubble is open; every choice goes to the page.
ControlButtons {
    id: bar
    objectName: "lectureBottomControlBar"
    property var pageModel
    property bool menuShownAtStart: true

    barModel: BottomControlBarModel {
        id: model
        initialMenuShown: bar.menuShownAtStart
        speedIndex: bar.pageModel && bar.pageModel.player ? bar.pageModel.player.speedIndex : 2
        loopSelectId: bar.pageModel && bar.pageModel.player ? bar.pageModel.player.loopSelectId : 1
        coverIndex: bar.pageModel && bar.pageModel.state.hasValue ? bar.pageModel.state.value.coverIndex : 0
        wordSize: bar.pageModel && bar.pageModel.state.hasValue ? bar.pageModel.state.value.wordSize : 25
        onMenuVisibilityChanged: shown => bar.pageModel.saveMenuShow(shown)
        onSpeedChosen: index => bar.pageModel.setSpeedIndex(index)
        onCoverChosen: index => bar.pageModel.setCoverIndex(index)
        onLoopChosen: id => bar.pageModel.setLoopSelectId(id)
        onExerciseChosen: id => bar.pageModel.chooseExercise(id)
        onFontSizeChosen: size => bar.pageModel.setWordSize(size)
    }
    isPlaying: pageModel && pageModel.player ? pageModel.player.playing : false
    onPreviousTapped: pageModel.previous()
    onNextTapped: pageModel.next()
    onPlayTapped: pageModel.togglePlay()
    onPauseTapped: pageModel.pause()
    onFollowTapped: pageModel.follow()
}
