import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Core.Layout
import Movra.Router
import Movra.Shared.Widgets
import Movra.Features.Wordbook.PhotoReadingLibrary

// "/wordbook/learn-sentences": the pupil's photographed textbooks. The
// upload card (when another book may be added), the section title with the
// edit toggle, then the books; pull to refresh, and a silent refresh when
// the page is shown again.
BackgroundScaffold {
    id: page
    objectName: "photoReadingLibraryPage"

    property string disclaimer: ""
    readonly property alias model: pageModel

    backgroundImage: "qrc:/" + Sizing.otherBgAsset
    backgroundFit: "fitWidth"
    appBar: CommonNavBar { title: "拍照阅读" }

    PhotoReadingLibraryPageModel {
        id: pageModel
        disclaimer: page.disclaimer
        view: page
    }

    RouteVisibleAware {
        onRouteVisible: pageModel.routeVisible()
    }

    readonly property real horizontalInset: Sizing.dw(16, 12, 16)

    AsyncContent {
        anchors.fill: parent
        value: pageModel.state
        retryAction: function() { pageModel.retry() }
        loadingBuilder: Component {
            PhotoReadingLibrarySkeleton { width: parent.width; height: parent.height; horizontalInset: page.horizontalInset }
        }
        dataBuilder: Component {
            AppRefresh {
                objectName: "photoReadingLibraryRefresh"
                width: parent.width
                height: parent.height
                refreshAction: function() {
                    return new Promise(function(resolve, reject) {
                        pageModel.refresh(function(refreshed) { refreshed ? resolve() : reject("刷新失败") })
                    })
                }
                builder: Component {
                    Flickable {
                        objectName: "photoReadingLibraryList"
                        flickableDirection: Flickable.VerticalFlick
                        contentWidth: width
                        contentHeight: body.height + WindowInsets.bottomSafeHeight
                        Column {
                            id: body
                            width: parent.width
                            topPadding: Sizing.dw(12, 10, 12)
                            spacing: Sizing.dw(4, 4, 4)

                            UploadEntryCard {
                                visible: pageModel.canAddBook
                                x: page.horizontalInset
                                width: body.width - 2 * page.horizontalInset
                                height: visible ? implicitHeight : 0
                                tapAction: function() { pageModel.addBook() }
                            }
                            SectionTitleRow {
                                x: page.horizontalInset
                                width: body.width - 2 * page.horizontalInset
                                hasBooks: pageModel.books.length > 0
                                editMode: pageModel.editMode
                                toggleAction: function() { pageModel.toggleEditMode() }
                            }
                            EmptyTextbooksView {
                                visible: pageModel.books.length === 0
                                width: body.width
                                height: visible ? implicitHeight : 0
                                pictureUrl: pageModel.emptyPictureUrl
                            }
                            LibraryBookGrid {
                                visible: pageModel.books.length > 0
                                width: body.width
                                horizontalInset: page.horizontalInset
                                books: pageModel.books
                                editMode: pageModel.editMode
                                slideStart: function(index, columns) { return pageModel.slideStartOffset(index, columns) }
                                actions: ({
                                    startStudy: function(index) { pageModel.startStudy(index) },
                                    moveUp: function(index) { pageModel.moveUp(index) },
                                    rename: function(index) { pageModel.rename(index) },
                                    remove: function(index) { pageModel.remove(index) }
                                })
                            }
                        }
                    }
                }
            }
        }
    }
}
