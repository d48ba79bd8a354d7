import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.Features.Wordbook.ExerciseContentPicker

// "/wordbook/select-unit" ("请选择内容"): the word books card and the units
// card in one list, the bottom bar with the chosen words while data is
// shown. Skeleton, error view and content cross-fade in 300 ms; a retry or
// a later failure keeps what is shown.
BackgroundScaffold {
    id: page
    objectName: "exerciseContentPickerPage"

    property var routeParams
    readonly property alias model: pageModel
    readonly property var shown: body.shownData || ({})
    readonly property bool showsData: body.shownState === "data"

    backgroundImage: "qrc:/assets/image/word-book/select-unit-bg.png"
    backgroundFit: "fill"
    appBar: CommonNavBar { title: "请选择内容" }
    bottomBar: ExerciseContentPickerBottomBar {
        visible: page.showsData
        height: visible ? implicitHeight : 0
        selectedCount: page.shown.selectedCount || 0
        confirmAction: function() { pageModel.openOrder(3) }
    }

    ExerciseContentPickerPageModel {
        id: pageModel
        routeParams: page.routeParams
        view: page
    }

    AsyncContent {
        id: body
        anchors.fill: parent
        value: pageModel.state
        skipError: true
        loadingBuilder: Component {
            ExerciseContentPickerSkeleton {
                width: parent ? parent.width : 0
                height: parent ? parent.height : 0
                exerciseType: pageModel.exerciseType
            }
        }
        dataBuilder: content
        retryAction: function() { return new Promise(resolve => pageModel.retry(resolve)) }
        transitionView: FadeSwitcher { duration: 300 }
    }

    Component {
        id: content

        ExerciseContentPickerUnitNote {
            objectName: "pickerContent"
            width: parent ? parent.width : 0
            height: parent ? parent.height : 0
            units: pageModel.units
            leading: Component {
                ExerciseContentPickerWordsNote {
                    collectNum: page.shown.userCollectNum || 0
                    wrongNum: page.shown.userWrongNum || 0
                    exerciseType: pageModel.exerciseType
                    collectAction: function() { pageModel.openOrder(1) }
                    wrongAction: function() { pageModel.openOrder(2) }
                    photoAction: function() { pageModel.openWordImport() }
                }
            }
            expandAction: function(unit) { pageModel.toggleExpand(unit) }
            markUnitAction: function(unit) { pageModel.toggleUnit(unit) }
            markWordAction: function(unit, word) { pageModel.toggleWord(unit, word) }
        }
    }
}
