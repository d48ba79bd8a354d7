import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets
import Movra.Features.Wordbook.BookContents

// "/wordbook/lecture-text": the contents of one book in the layout of its
// kind (0 catalogue textbook, 1 self-created, 2 outside reading), under a
// bar with the title and, for the textbook kinds, the disclaimer bubble.
BackgroundScaffold {
    id: page
    objectName: "bookContentsPage"

    property int bookId: 0
    property int dataType: 0
    property string name: "听课文"
    property string disclaimer: "免责声明"
    property var pathRouter: null

    backgroundImage: "qrc:/" + Sizing.readDetailBgAsset
    backgroundFit: "cover"
    appBar: CommonNavBar {
        objectName: "bookContentsNavBar"
        title: page.name
        actions: [
            DisclaimerBubble {
                objectName: "disclaimerBubble"
                visible: contentsModel.showsDisclaimer
                label: page.disclaimer
                tapAction: function() { contentsModel.openDisclaimer() }
            }
        ]
    }

    BookContentsPageModel {
        id: contentsModel
        bookId: page.bookId
        dataType: page.dataType
        name: page.name
        disclaimer: page.disclaimer
        pathRouter: page.pathRouter
        view: page
    }

    AsyncContent {
        anchors.fill: parent
        value: contentsModel.state
        retryAction: function() { contentsModel.retry() }
        dataBuilder: page.dataType === 2 ? outsideBody : page.dataType === 1 ? selfBody : textbookBody
    }

    Component {
        id: textbookBody
        TextbookBody {
            width: parent.width
            height: parent.height
            pageModel: contentsModel
        }
    }
    Component {
        id: outsideBody
        OutsideReadingBody {
            width: parent.width
            height: parent.height
            pageModel: contentsModel
        }
    }
    Component {
        id: selfBody
        SelfTextbookBody {
            width: parent.width
            height: parent.height
            pageModel: contentsModel
        }
    }
}
