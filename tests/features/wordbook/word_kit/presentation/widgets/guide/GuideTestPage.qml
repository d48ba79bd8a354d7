import QtQuick
import Movra.Shared.Widgets
import Movra.Features.Wordbook.WordKit

// A page with the three home anchors; each can be left unbuilt, and the
// review anchor can sit in a skeleton placeholder first.
FirstUseGuide {
    id: page
    objectName: "guidePage"

    property bool textbookBuilt: true
    property bool studyBuilt: true
    property bool reviewBuilt: true
    property bool reviewInSkeleton: false

    kind: "home"
    width: 390
    height: 844

    Flickable {
        objectName: "guidePageList"
        contentHeight: 2000

        Loader {
            y: 40
            active: page.textbookBuilt
            sourceComponent: WordbookGuideAnchor {
                objectName: "textbookAnchor"
                target: "textbook"
                Rectangle { implicitWidth: 120; implicitHeight: 44; color: "orange" }
            }
        }
        Loader {
            y: 300
            active: page.studyBuilt
            sourceComponent: WordbookGuideAnchor {
                objectName: "studyAnchor"
                target: "study"
                Rectangle { implicitWidth: 160; implicitHeight: 48; color: "steelblue" }
            }
        }
        Loader {
            y: 1400
            active: page.reviewBuilt && !page.reviewInSkeleton
            sourceComponent: WordbookGuideAnchor {
                objectName: "reviewAnchor"
                target: "review"
                Rectangle { implicitWidth: 160; implicitHeight: 48; color: "seagreen" }
            }
        }
        ContentSkeleton {
            y: 1400
            visible: page.reviewInSkeleton
            WordbookGuideAnchor {
                objectName: "skeletonReviewAnchor"
                target: "review"
                Rectangle { implicitWidth: 160; implicitHeight: 48; color: "grey" }
            }
        }
    }
}
