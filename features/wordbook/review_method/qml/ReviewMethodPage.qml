import QtQuick
import Movra.Core.Theme
import Movra.Router
import Movra.Shared.Widgets
import Movra.VantoImage
import Movra.Features.Wordbook.ReviewMethod

// "/wordbook/aibhs-show": the bar "复习逻辑" and a scrolling column of the
// two pictures that explain the review schedule, each at the page's width.
// Without a static host the column is empty.
BackgroundScaffold {
    id: page
    objectName: "reviewMethodPage"

    readonly property alias model: pageModel

    backgroundColor: Theme.colors.white

    ReviewMethodPageModel {
        id: pageModel
    }

    appBar: CommonNavBar {
        width: page.width
        title: "复习逻辑"
        backgroundColor: Theme.colors.white
    }

    Flickable {
        objectName: "reviewMethodScroll"
        anchors.fill: parent
        clip: true
        contentWidth: width
        contentHeight: pictures.height
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: pictures
            width: parent.width

            Repeater {
                model: pageModel.pictures
                AppImage {
                    objectName: "reviewMethodPicture"
                    required property string modelData
                    width: pictures.width
                    height: implicitHeight
                    url: modelData
                    imageWidth: pictures.width
                    fit: "fitWidth"
                }
            }
        }
    }
}
