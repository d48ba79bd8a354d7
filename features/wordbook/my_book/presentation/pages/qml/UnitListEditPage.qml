import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Core.Layout
import Movra.Router
import Movra.Shared.Widgets
import Movra.VantoImage
import Movra.Features.Wordbook.WordKit
import Movra.Features.Wordbook.MyBook

// "/wordbook/unit-list-edit": the header of a pupil's book (cover, name,
// creation time) and its units, each renamed in place, moved up or down,
// or slid aside and deleted; "新增单元" adds one. Closing the on-screen
// keyboard takes the focus, which saves a name being edited.
BackgroundScaffold {
    id: page
    objectName: "unitListEditPage"

    property var routeParams

    readonly property alias model: pageModel
    readonly property bool hasData: pageModel.body === "content"
    readonly property var units: pageModel.units
    property bool covered: false
    property bool keyboardWasVisible: false

    backgroundImage: "qrc:/" + Sizing.otherBgAsset
    backgroundFit: "fitWidth"

    // Takes the focus from the input that has it.
    function dropFocus() {
        focusSink.forceActiveFocus()
    }
    function keyboardChanged() {
        const visible = pageModel.keyboardVisible(page)
        const closed = page.keyboardWasVisible && !visible
        page.keyboardWasVisible = visible
        if (closed && page.Window.window) {
            page.Window.window.frameSwapped.connect(page.afterKeyboardClosed)
            page.Window.window.update()
        }
    }
    function afterKeyboardClosed() {
        page.Window.window.frameSwapped.disconnect(page.afterKeyboardClosed)
        if (!pageModel.keyboardVisible(page) && !page.covered)
            page.dropFocus()
    }

    UnitListEditPageModel {
        id: pageModel
        routeParams: page.routeParams
    }
    RouteVisibleAware {
        onRouteHidden: page.covered = true
        onRouteVisible: page.covered = false
    }
    WindowInsets.onKeyboardChanged: page.keyboardChanged()

    appBar: CommonNavBar {
        objectName: "unitListEditNavBar"
        title: "编辑目录"
    }

    Item {
        id: focusSink
        objectName: "unitListEditFocusSink"
        focus: false
    }

    PageLoading {
        objectName: "unitListEditLoading"
        visible: pageModel.body === "loading"
        anchors.centerIn: parent
    }
    AppErrorState {
        objectName: "unitListEditError"
        visible: pageModel.body === "error"
        anchors.fill: parent
        error: pageModel.loadError
        retryAction: function() { pageModel.retry() }
    }

    Flickable {
        id: scroller
        objectName: "unitListEditContent"
        visible: page.hasData
        anchors.fill: parent
        anchors.leftMargin: Sizing.rpx(60)
        anchors.rightMargin: Sizing.rpx(60)
        contentHeight: column.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        TapHandler {
            onTapped: page.dropFocus()
        }

        Column {
            id: column
            width: scroller.width
            spacing: Sizing.rpx(24)

            Item { width: 1; height: Sizing.rpx(10) }

            // The header.
            Row {
                objectName: "unitListEditHeader"
                width: parent.width
                spacing: Sizing.rpx(30)

                Item {
                    id: coverBox
                    objectName: "unitListEditCover"
                    width: Sizing.rpx(150)
                    height: Sizing.rpx(200)
                    Rectangle {
                        anchors.fill: parent
                        radius: Sizing.rpx(10)
                        color: Theme.colors.divider
                    }
                    AppImage {
                        objectName: "unitListEditCoverImage"
                        anchors.fill: parent
                        visible: pageModel.bookCover !== ""
                        url: pageModel.bookCover
                        imageWidth: width
                        imageHeight: height
                        fit: "cover"
                    }
                    Rectangle {
                        anchors.bottom: parent.bottom
                        width: parent.width
                        height: Sizing.rpx(44)
                        color: Theme.colors.mask
                        Row {
                            anchors.centerIn: parent
                            spacing: Sizing.rpx(6)
                            AppImage {
                                anchors.verticalCenter: parent.verticalCenter
                                asset: "assets/image/word-book/cover.png"
                                imageWidth: Sizing.rpx(24)
                                imageHeight: Sizing.rpx(24)
                                fit: "contain"
                            }
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                text: "修改封面"
                                color: Theme.colors.white
                                font.family: Theme.fontFamily
                                font.pixelSize: Sizing.rpx(22)
                            }
                        }
                    }
                    TapHandler {
                        gesturePolicy: TapHandler.WithinBounds
                        onTapped: pageModel.changeCover()
                    }
                }

                Column {
                    width: parent.width - coverBox.width - parent.spacing
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: Sizing.rpx(16)

                    Item {
                        width: parent.width
                        height: Sizing.rpx(56)
                        Row {
                            objectName: "unitListEditNameLine"
                            visible: !pageModel.editingName
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: Sizing.rpx(10)
                            Text {
                                objectName: "unitListEditName"
                                anchors.verticalCenter: parent.verticalCenter
                                text: pageModel.bookName
                                textFormat: Text.PlainText
                                font.family: Theme.fontFamily
                                font.pixelSize: Sizing.rpx(34)
                                font.weight: Font.Bold
                                color: Theme.colors.textTitle
                            }
                            StudyIcon {
                                anchors.verticalCenter: parent.verticalCenter
                                glyph: "edit"
                                width: Sizing.rpx(30)
                                height: Sizing.rpx(30)
                            }
                            TapHandler {
                                gesturePolicy: TapHandler.WithinBounds
                                onTapped: {
                                    if (pageModel.startEditName()) {
                                        nameField.text = pageModel.bookName
                                        nameField.cursorPosition = nameField.text.length
                                        nameField.forceActiveFocus()
                                    }
                                }
                            }
                        }
                        Rectangle {
                            visible: pageModel.editingName
                            anchors.fill: parent
                            radius: Sizing.rpx(8)
                            color: Theme.colors.surface
                            border.width: 1
                            border.color: Theme.colors.brandOrange
                            TextInput {
                                id: nameField
                                objectName: "unitListEditNameField"
                                anchors.fill: parent
                                anchors.leftMargin: Sizing.rpx(12)
                                anchors.rightMargin: Sizing.rpx(12)
                                verticalAlignment: TextInput.AlignVCenter
                                maximumLength: 8
                                clip: true
                                color: Theme.colors.textTitle
                                font.family: Theme.fontFamily
                                font.pixelSize: Sizing.rpx(32)
                                font.weight: Font.Bold
                                onAccepted: page.dropFocus()
                                onActiveFocusChanged: if (!activeFocus) pageModel.submitName(text)
                            }
                        }
                    }
                    Text {
                        objectName: "unitListEditCreateTime"
                        text: pageModel.createTimeStr
                        textFormat: Text.PlainText
                        font.family: Theme.fontFamily
                        font.pixelSize: Sizing.rpx(24)
                        color: Theme.colors.textHint
                    }
                }
            }

            Rectangle {
                width: parent.width
                height: 1
                color: Theme.colors.divider
            }

            // The units.
            Item {
                width: parent.width
                height: Sizing.rpx(60)
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "单元列表"
                    font.family: Theme.fontFamily
                    font.pixelSize: Sizing.rpx(32)
                    font.weight: Font.DemiBold
                    color: Theme.colors.textTitle
                }
                CapsuleButton {
                    objectName: "unitListEditAdd"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    text: "新增单元"
                    variant: "outlined"
                    onTap: pageModel.showAddUnitDialog()
                }
            }

            Item {
                visible: page.units.length === 0
                width: parent.width
                height: 135 + empty.height
                AppEmptyState {
                    id: empty
                    objectName: "unitListEditEmpty"
                    y: 135
                    width: parent.width
                    height: 180
                    image: "assets/image/word-book/word-upload.png"
                    imageWidth: 100
                    imageHeight: 100
                    message: "课本内容校对中..."
                }
            }

            Repeater {
                model: page.units
                EditUnitItem {
                    required property var modelData
                    required property int index
                    objectName: "unit-" + modelData.courseId
                    width: column.width
                    courseName: modelData.courseName
                    canMoveUp: modelData.canMoveUp
                    canMoveDown: modelData.canMoveDown
                    maxLength: 10
                    saving: pageModel.savingUnits.indexOf(modelData.courseId) >= 0
                    saveAction: text => pageModel.saveUnitName(index, text)
                    moveUpAction: () => { page.dropFocus(); pageModel.moveUnit(index, 1) }
                    moveDownAction: () => { page.dropFocus(); pageModel.moveUnit(index, 2) }
                    deleteAction: () => { page.dropFocus(); pageModel.confirmDeleteUnit(index) }
                }
            }

            Item { width: 1; height: Sizing.rpx(110) }
        }
    }
}
