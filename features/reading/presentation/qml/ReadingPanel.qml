import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.Features.Reading

// The active module's panel over its pointed background: module 0 the
// textbook toolbar (always, so that a grade or kind without books can be
// changed back), another module its stage chips when it has more than one
// stage; then the books, their loading view or the error with its retry.
Item {
    id: panel
    objectName: "readingPanel"

    property var tab: ({})
    property var books: ({ isLoading: true })
    property var actions: ({})

    readonly property bool landscape: Sizing.isPadLandscape
    readonly property int moduleCount: (tab.modules || []).length
    readonly property int activeIndex: tab.activeModuleIndex || 0
    readonly property var stages: tab.stages || []
    readonly property real pointerHeight: Sizing.landscapeRpx(22)
    readonly property real pointerWidth: Sizing.landscapeRpx(100)
    readonly property real inset: Sizing.dw(14, 10, 14)

    implicitHeight: body.height + pointerHeight
    height: implicitHeight

    ReadingPanelBackground {
        id: background
        objectName: "readingPanelBackground"
        anchors.fill: parent
        pointerWidth: panel.pointerWidth
        pointerHeight: panel.pointerHeight
        pointerDepth: Sizing.landscapeRpx(30)
        pointerLeft: width * background.pointerFraction(panel.activeIndex, panel.moduleCount, panel.landscape)
                     - panel.pointerWidth / 2
        radius: Sizing.rpx(38)
        // The painter takes any colour as set, so the plain layouts give
        // their fill as a one-colour gradient and border.
        fill: Theme.colors.surface
        gradientTop: panel.landscape ? "#FFFFFFFF" : Theme.colors.surface
        gradientBottom: panel.landscape ? "#FFFFF5EA" : Theme.colors.surface
        border: panel.landscape ? "#FFFFE0C2" : Theme.colors.surface
        borderWidth: panel.landscape ? Sizing.rpx(2) : 0
        shadow: panel.landscape ? "#33FF9A3D" : (Sizing.isPadPortrait ? "#14000000" : "transparent")
        shadowBlur: panel.landscape ? Sizing.rpx(12) : Sizing.rpx(20)
        shadowOffset: panel.landscape ? Sizing.rpx(8) : Sizing.rpx(16)
    }

    Column {
        id: body
        y: panel.pointerHeight
        x: panel.inset
        width: panel.width - 2 * panel.inset
        topPadding: panel.inset
        bottomPadding: panel.inset
        spacing: Sizing.dw(10, 8, 10)

        ReadingTextbookToolbar {
            visible: panel.activeIndex === 0
            width: body.width
            gradeBook: panel.tab.currentGradeBook || ""
            gradeLabel: panel.tab.currentGradeLabel || ""
            gradeBookAction: panel.actions.gradeBookSheet
            gradeAction: panel.actions.gradeSheet
        }

        ReadingFilterChips {
            visible: panel.activeIndex !== 0 && panel.stages.length > 1
            width: body.width
            stages: panel.stages
            selectedIndex: panel.tab.menuIndex || 0
            selectAction: panel.actions.menu
        }

        Loader {
            width: body.width
            sourceComponent: panel.books.hasError ? errorView : (panel.books.hasValue ? gridView : loadingView)
        }
    }

    Component {
        id: loadingView
        PageLoading { objectName: "readingPanelLoading"; width: body.width; height: Sizing.dw(200, 160, 200) }
    }
    Component {
        id: errorView
        AppErrorState {
            objectName: "readingPanelError"
            width: body.width
            height: Sizing.dw(220, 180, 220)
            error: panel.books.error
            retryAction: function() { if (typeof panel.actions.retryPanel === "function") panel.actions.retryPanel() }
        }
    }
    Component {
        id: gridView
        ReadingBookGrid {
            width: body.width
            books: panel.books.value || []
            volumeName: panel.activeIndex === 0 && panel.tab.currentGradeBook === "全部教材"
            bookAction: panel.actions.book
        }
    }
}
