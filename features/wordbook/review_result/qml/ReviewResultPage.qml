import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Router
import Movra.Shared.Widgets
import Movra.Features.Wordbook.ReviewResult

// "/wordbook/review-result": how many words the deep review went through
// and the way on to spelling exactly those words. One scrolling column:
// the background picture under a bar with only the back button, the
// title ribbon, the count card and the spelling choices.
BackgroundScaffold {
    id: page
    objectName: "reviewResultPage"

    // A router::ReviewResultParams.
    property var routeParams
    readonly property alias model: pageModel
    readonly property bool landscape: Sizing.isPadLandscape

    backgroundColor: Theme.colors.white

    ReviewResultPageModel {
        id: pageModel
        routeParams: page.routeParams
    }

    Flickable {
        id: scroll
        objectName: "reviewResultScroll"
        anchors.fill: parent
        contentWidth: width
        contentHeight: Math.max(height, content.y + content.height + Sizing.dw(60, 30, 30))
        boundsBehavior: Flickable.StopAtBounds

        ReviewResultPicture {
            objectName: "reviewResultBackground"
            width: scroll.width
            height: aspect > 0 ? width / aspect : 0
            asset: page.landscape ? "assets/image/word-book/review/result-title-bg-landscape.png"
                                  : "assets/image/word-book/review/result-title-bg-portrait.png"
        }

        CommonNavBar {
            id: navBar
            width: scroll.width
            barHeight: 44
        }

        Column {
            id: content
            y: navBar.height + Sizing.dw(40, 20, 16)
            width: scroll.width
            spacing: Sizing.dw(40, 22, 20)

            ReviewResultTitle {
                anchors.horizontalCenter: parent.horizontalCenter
                count: pageModel.count
            }
            ReviewResultCard {
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(scroll.width * 0.9, page.landscape ? 640 : scroll.width)
                count: pageModel.count
            }
            ReviewResultActions {
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(scroll.width * 0.9, page.landscape ? 640 : scroll.width)
                onSpellTapped: tab => pageModel.spell(tab)
                onSkipTapped: {
                    if (typeof router !== "undefined" && router)
                        router.pop()
                }
            }
        }
    }
}
