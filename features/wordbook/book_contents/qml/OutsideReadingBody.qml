import QtQuick
import Movra.Core.Theme
import Movra.Core.Layout
import Movra.Core.Sizing

// An outside-reading book: the compact header, the catalogue panel with its
// curved top corners filling the rest, and the bookshelf button, always
// shown (status 0 when unknown).
Item {
    id: body
    objectName: "outsideReadingBody"

    property QtObject pageModel: null
    readonly property var header: pageModel ? pageModel.header : ({})

    BookHeader {
        id: bookHeader
        outsideReading: true
        coverUrl: body.header.bookCover || ""
        name: body.header.bookName || ""
        uploadDesc: body.header.uploadDesc || ""
        chapterNum: body.header.chapterNum === undefined ? null : body.header.chapterNum
    }
    Rectangle {
        objectName: "cataloguePanel"
        anchors.top: bookHeader.bottom
        anchors.bottom: shelf.top
        anchors.bottomMargin: Sizing.dw(10, 8)
        width: parent.width
        radius: Sizing.dw(20, 16)
        color: Theme.colors.surface
        // Only the top corners are curved.
        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: parent.radius; color: parent.color }
        CatalogueView {
            anchors.fill: parent
            anchors.topMargin: Sizing.dw(6, 4)
            pageModel: body.pageModel
            coverUrl: body.header.bookCover || ""
            name: body.header.bookName || ""
            description: body.header.uploadDesc || ""
            chapterNum: body.header.chapterNum
            startNum: body.header.startNum
            wordNum: body.header.wordNum
            clickNum: body.header.clickNum
            hasMore: body.header.hasMore === true
            loadingMore: body.header.loadingMore === true
        }
    }
    BookshelfButton {
        id: shelf
        anchors.bottom: parent.bottom
        anchors.bottomMargin: WindowInsets.bottomSafeHeight + Sizing.dw(12, 10)
        width: parent.width
        status: body.header.collectStatus === 1 ? 1 : 0
        tapAction: function() { body.pageModel.toggleCollect() }
    }
}
