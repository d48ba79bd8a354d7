import QtQuick
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.VantoImage
import Movra.Features.Wordbook.WordKit
import Movra.Features.Wordbook.Home

// The tablet-landscape home: two columns at 700 : 24 : 408, each its own
// pull-to-refresh list with a top inset of 24; the book and the study cards
// on the left, the plan card, the exercise grid and the game banner (always
// shown here) on the right; the logo over the page at the top right.
Item {
    id: content
    objectName: "wordbookHomeLandscapeContent"

    required property var home
    required property var actions
    property Component bookView: null
    property var refreshAction: null

    readonly property real unit: width / (700 + 24 + 408)
    // The lists the page scrolls.
    readonly property var scrollViews: [left.flickable, right.flickable]

    Row {
        anchors.fill: parent

        AppRefresh {
            id: left
            objectName: "wordbookLandscapeLeft"
            width: 700 * content.unit
            height: parent.height
            refreshAction: content.refreshAction
            builder: Component {
                Flickable {
                    contentWidth: width
                    contentHeight: leftColumn.implicitHeight + 24
                    Column {
                        id: leftColumn
                        objectName: "wordbookHomeSectionsLeft"
                        y: 24
                        width: parent.width
                        Loader {
                            objectName: "wordbookSection_book"
                            width: leftColumn.width
                            height: item ? item.implicitHeight : 0
                            sourceComponent: content.bookView
                        }
                        WordbookLandscapeStudySection {
                            objectName: "wordbookSection_study"
                            width: leftColumn.width
                            height: implicitHeight
                            home: content.home
                            actions: content.actions
                        }
                    }
                }
            }
        }
        Item { width: 24 * content.unit; height: 1 }
        AppRefresh {
            id: right
            objectName: "wordbookLandscapeRight"
            width: 408 * content.unit
            height: parent.height
            refreshAction: content.refreshAction
            builder: Component {
                Flickable {
                    contentWidth: width
                    contentHeight: rightColumn.implicitHeight + 24
                    Column {
                        id: rightColumn
                        objectName: "wordbookHomeSectionsRight"
                        y: 24
                        width: parent.width
                        spacing: 16
                        WordbookPlanSection {
                            objectName: "wordbookSection_plan"
                            width: rightColumn.width
                            height: implicitHeight
                            landscape: true
                            home: content.home
                            openAction: function() { content.actions.openStudyPlan() }
                        }
                        WordbookExerciseGrid {
                            objectName: "wordbookSection_exercise"
                            width: rightColumn.width
                            height: implicitHeight
                            openExercise: function(id) { content.actions.exerciseItemClick(id) }
                        }
                        WordbookGameBanner {
                            objectName: "wordbookSection_game"
                            width: rightColumn.width
                            height: implicitHeight
                            tapAction: function() { content.actions.openGameLobby() }
                        }
                    }
                }
            }
        }
    }

    AppImage {
        anchors.right: parent.right
        anchors.rightMargin: -2
        y: -96
        asset: "assets/image/word-book/home_logo.png"
        imageWidth: 144
        imageHeight: 120
        fit: "fill"
    }
}
