import QtQuick
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.VantoImage
import Movra.Features.Wordbook.WordKit
import Movra.Features.Wordbook.Home

// The sections of the phone and tablet-portrait home in one pull-to-refresh
// list: the book, the exercises, the game banner (when shown), the plan,
// then the tablet's study cards or the phone's course banner and word-book
// row. Tablets have the logo in a layer beneath.
Item {
    id: content
    objectName: "wordbookHomePortraitContent"

    required property var home
    required property var actions
    // The book slot: the section, the select-book card or the skeleton.
    property Component bookView: null
    property bool showGameBanner: true
    property var refreshAction: null
    readonly property bool phone: !Sizing.isPad
    readonly property Item sections: refresh.flickable ? refresh.flickable.contentItem.children[0] : null
    // The lists the page scrolls.
    readonly property var scrollViews: [refresh.flickable]

    AppImage {
        visible: !content.phone
        anchors.right: parent.right
        y: -93
        asset: "assets/image/word-book/home_logo.png"
        imageWidth: 144
        imageHeight: 120
        fit: "contain"
    }

    AppRefresh {
        id: refresh
        anchors.fill: parent
        refreshAction: content.refreshAction
        builder: Component {
            Flickable {
                contentWidth: width
                contentHeight: column.implicitHeight
                Column {
                    id: column
                    objectName: "wordbookHomeSections"
                    width: parent.width

                    Loader {
                        objectName: "wordbookSection_book"
                        width: column.width
                        height: item ? item.implicitHeight : 0
                        sourceComponent: content.bookView
                    }
                    Item {
                        objectName: "wordbookSection_exercise"
                        width: column.width
                        height: Sizing.dw(24, 14, 24) + exercises.implicitHeight
                        WordbookExerciseSection {
                            id: exercises
                            y: Sizing.dw(24, 14, 24)
                            width: parent.width
                            openExercise: function(id) { content.actions.exerciseItemClick(id) }
                        }
                    }
                    Item {
                        objectName: "wordbookSection_game"
                        visible: content.showGameBanner
                        width: column.width
                        height: visible ? Sizing.dw(15, 10, 15) + game.implicitHeight : 0
                        WordbookGameBanner {
                            id: game
                            y: Sizing.dw(15, 10, 15)
                            width: parent.width
                            tapAction: function() { content.actions.openGameLobby() }
                        }
                    }
                    Item {
                        objectName: "wordbookSection_plan"
                        width: column.width
                        height: Sizing.dw(15, 10, 15) + plan.implicitHeight
                        WordbookPlanSection {
                            id: plan
                            y: Sizing.dw(15, 10, 15)
                            width: parent.width
                            home: content.home
                            openAction: function() { content.actions.openStudyPlan() }
                        }
                    }
                    Item {
                        objectName: "wordbookSection_study"
                        visible: !content.phone
                        width: column.width
                        height: visible ? 15 + study.implicitHeight : 0
                        WordbookLandscapeStudySection {
                            id: study
                            y: 15
                            width: parent.width
                            home: content.home
                            actions: content.actions
                        }
                    }
                    WordbookCourseStudySection {
                        objectName: "wordbookSection_course"
                        visible: content.phone
                        width: column.width
                        height: visible ? implicitHeight : 0
                        home: content.home
                        actions: content.actions
                    }
                    Item {
                        objectName: "wordbookSection_wordBookRow"
                        visible: content.phone
                        width: column.width
                        height: visible ? 10 + row.implicitHeight : 0
                        WordbookWordBookRow {
                            id: row
                            y: 10
                            width: parent.width
                            wordBooksAction: function() { content.actions.openFavorites() }
                            exportAction: function() { content.actions.openExport() }
                        }
                    }
                }
            }
        }
    }
}
