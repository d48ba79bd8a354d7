import QtQuick
import Movra.Core.Sizing
import Movra.VantoImage

// The learn step in tablet landscape: the study card (60 % of the width)
// and, 2 % further, the media card with the word picture (when
// `pictureUrl` is set, at `pictureWidthFactor` of the card's width) and
// the further views of `media` (components), inset by 1.9 % of the width;
// a view with a `maxHeight` gets the room the others leave in the card.
Item {
    id: layout

    property var leftInsets: ({ left: Sizing.rpx(30), top: Sizing.rpx(30), right: Sizing.rpx(30), bottom: Sizing.rpx(30) })
    property var rightInsets: ({ left: 0, top: Sizing.rpx(10), right: 0, bottom: Sizing.rpx(10) })
    property real pictureWidthFactor: 0.7
    property Component studySection: null
    property Component studyTypeToggle: null
    property string pictureUrl: ""
    property var media: []

    LearnStepCardFrame {
        id: left
        objectName: "landscapeStudyCard"
        width: layout.width * 0.6
        height: layout.height

        Flickable {
            anchors.fill: parent
            anchors.leftMargin: layout.leftInsets.left
            anchors.topMargin: layout.leftInsets.top
            anchors.rightMargin: layout.leftInsets.right
            anchors.bottomMargin: layout.leftInsets.bottom
            contentHeight: leftColumn.height
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            Column {
                id: leftColumn
                width: parent.width
                Loader { width: parent.width; sourceComponent: layout.studySection }
                Loader { width: parent.width; sourceComponent: layout.studyTypeToggle }
            }
        }
    }

    LearnStepCardFrame {
        objectName: "landscapeMediaCard"
        x: left.width + layout.width * 0.02
        width: layout.width - x
        height: layout.height

        Flickable {
            id: right
            anchors.fill: parent
            anchors.leftMargin: layout.rightInsets.left
            anchors.topMargin: layout.rightInsets.top
            anchors.rightMargin: layout.rightInsets.right
            anchors.bottomMargin: layout.rightInsets.bottom
            contentHeight: rightColumn.height
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            Column {
                id: rightColumn
                width: parent.width
                Item {
                    id: pictureBlock
                    visible: layout.pictureUrl !== ""
                    width: parent.width
                    height: visible ? picture.height + 2 * Sizing.rpx(20) : 0
                    AppImage {
                        id: picture
                        objectName: "landscapeWordPicture"
                        y: Sizing.rpx(20)
                        anchors.horizontalCenter: parent.horizontalCenter
                        url: layout.pictureUrl
                        imageWidth: parent.width * layout.pictureWidthFactor
                        imageHeight: NaN
                        fit: "fitWidth"
                        borderRadius: Sizing.rpx(20)
                    }
                }
                Column {
                    id: mediaColumn
                    x: layout.width * 0.019
                    width: parent.width - 2 * x
                    topPadding: Sizing.rpx(30)
                    bottomPadding: Sizing.rpx(30)
                    // The height the views may take without scrolling the card.
                    readonly property real room: right.height - pictureBlock.height - topPadding - bottomPadding
                    // The heights of every view but the one at `index`.
                    function othersHeight(index) {
                        let sum = 0
                        for (let i = 0; i < mediaViews.count; ++i) {
                            const view = mediaViews.itemAt(i)
                            if (i !== index && view)
                                sum += view.height
                        }
                        return sum
                    }
                    Repeater {
                        id: mediaViews
                        model: layout.media
                        // A view with a `maxHeight` (the scene) is offered
                        // the room the others leave.
                        Loader {
                            id: mediaView
                            required property var modelData
                            required property int index
                            width: parent.width
                            sourceComponent: modelData
                            Binding {
                                when: mediaView.item !== null && mediaView.item.maxHeight !== undefined
                                target: mediaView.item
                                property: "maxHeight"
                                value: mediaColumn.room - mediaColumn.othersHeight(mediaView.index)
                            }
                        }
                    }
                }
            }
        }
    }
}
