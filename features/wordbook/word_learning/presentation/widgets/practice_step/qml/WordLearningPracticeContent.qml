import QtQuick
import Movra.Core.Sizing
import Movra.Core.Theme
import Movra.Features.Wordbook.WordKit
import Movra.Features.Wordbook.WordLearning

// The practise step's page: the word's whole-word study at the top and its
// answer cards at the bottom, the free space between them, scrolling when
// taller than the view. A marked card takes no taps.
// Properties: word (the word's bean map), options ([{ text, mark }], mark
// 0 plain, 1 right, 2 wrong). Signal optionTapped(index).
Item {
    id: content
    objectName: "wordLearningPracticeContent"

    property var word: null
    property var options: []

    signal optionTapped(int index)

    Flickable {
        id: scroller
        anchors.fill: parent
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        contentWidth: width
        contentHeight: page.height

        Item {
            id: page
            width: scroller.width
            // At least as tall as the viewport.
            height: Math.max(scroller.height, study.implicitHeight + cards.implicitHeight + Sizing.rpx(40))

            WordLearningStudyContent {
                id: study
                objectName: "practiceStudyContent"
                anchors.top: parent.top
                anchors.left: parent.left
                anchors.right: parent.right
                mode: "practice"
                word: content.word
                sessionGiven: false
            }

            Column {
                id: cards
                objectName: "practiceOptionCards"
                anchors.bottom: parent.bottom
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.leftMargin: Sizing.landscapeRpx(40)
                anchors.rightMargin: Sizing.landscapeRpx(40)

                Repeater {
                    model: content.options
                    delegate: Item {
                        required property int index
                        required property var modelData
                        width: cards.width
                        height: card.height + Sizing.landscapeRpx(24)
                        ChoiceOptionCard {
                            id: card
                            objectName: "practiceOption" + index
                            width: parent.width
                            text: modelData.text
                            state: modelData.mark
                            lockAfterAnswer: true
                            colorTextByState: true
                            textAlignment: Text.AlignHCenter
                            fontSize: Theme.metrics.v(Sizing.landscapeRpx(30), Sizing.landscapeRpx(36))
                            padding: Sizing.landscapeRpx(24)
                            radius: Sizing.landscapeRpx(16)
                            markSize: Sizing.landscapeRpx(36)
                            onTap: content.optionTapped(index)
                        }
                    }
                }
            }
        }
    }
}
