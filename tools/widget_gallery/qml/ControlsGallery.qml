import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets

// Adaptive layout, buttons and small icons, text and progress bars, the
// word on its writing-guide frame.
Column {
    id: controls

    readonly property bool settled: true
    readonly property var glyphs: [
        "coverAll", "coverChinese", "coverEnglish", "coverNone", "edit", "exerciseDictation", "exerciseFill",
        "exercisePaper", "exerciseRead", "exerciseRecite", "exerciseWrite", "hint", "keyboardCustom",
        "keyboardHandwrite", "keyboardSystem", "loopAb", "loopOrder", "loopRandom", "loopSentence", "loopSingle",
        "phoneStudyExportBackground", "phoneStudyWordbookBackground", "recorder", "recorderIdentifying", "slowPlay",
        "speed05", "speed08", "speed10", "speed12", "speed125", "speed15", "speed20", "studyCourseBackground",
        "studyCourseGo", "studyExportBackground", "studyWordbookBackground", "successClock", "successIntoTarget",
        "successLighting", "successNext", "successRestart", "switchTextbook", "tabMy", "tabMySelected", "tabReading",
        "tabReadingSelected", "tabSpoken", "tabSpokenSelected", "tabWordbook", "tabWordbookSelected", "textSize",
        "tips", "videoPlay", "videoPlaying"]
    readonly property int mode: Sizing.isPadLandscape ? 2 : Sizing.isPad ? 1 : 0

    spacing: 14

    GallerySection {
        title: "CapsuleButton"
        CapsuleButton { text: "custom"; borderColor: Theme.colors.borderLight }
        CapsuleButton { text: "gradient"; variant: "gradient" }
        CapsuleButton { text: "outlined"; variant: "outlined" }
        CapsuleButton { text: "plain"; variant: "plain" }
        CapsuleButton {
            text: "开始学习"; variant: "gradient"; pressedOpacity: 0.9
            icon: StudyIcon { glyph: "edit"; color: "white"; width: 16; height: 16 }
            trailing: StudyIcon { glyph: "successNext"; width: 16; height: 16 }
        }
        CapsuleButton { text: "ink"; variant: "plain"; inkFeedback: true; width: 120; height: 36 }
        CapsuleButton { text: "shadow"; variant: "outlined"; boxShadow: Theme.gradients.bottomBarShadows }
    }

    GallerySection {
        title: "TapFeedback, SettingsSwitch, SettingsButton"
        InkTapFeedback {
            color: Theme.colors.orangeTintBackground; borderRadius: 8
            Text { padding: 8; text: "ink feedback"; font.family: Theme.fontFamily; color: Theme.colors.textTitle }
        }
        TintTapFeedback {
            pressed: true
            Text { padding: 8; text: "tint (pressed)"; font.family: Theme.fontFamily; color: Theme.colors.textTitle }
        }
        SettingsSwitch { value: true }
        SettingsSwitch { value: false }
        SettingsButton { size: 28; insets: 6 }
    }

    GallerySection {
        title: "Asset buttons, SelectIcon, CollectStarIcon"
        DialogCloseButton {}
        PopupCloseButton { Rectangle { z: -1; anchors.fill: parent; color: Theme.colors.mask; radius: width / 2 } }
        PanelCloseButton {}
        StoreCloseButton {}
        ChapterMenuButton {}
        UndoIconButton {}
        PreviousSentenceButton {}
        NextSentenceButton {}
        SelectIcon { selected: false }
        SelectIcon { selected: true }
        SelectIcon { halfSelected: true }
        CollectStarIcon { size: 24; collected: true }
        CollectStarIcon { size: 24; collected: false }
        CollectStarIcon { size: 40; collected: true }
    }

    GallerySection {
        title: "StudyIcon (all glyphs; tinted ones grey, the first row active)"
        Repeater {
            model: controls.glyphs
            Column {
                required property string modelData
                required property int index
                width: 76
                spacing: 2
                StudyIcon {
                    anchors.horizontalCenter: parent.horizontalCenter
                    glyph: parent.modelData
                    active: parent.index < 8
                    width: 32; height: 32
                }
                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    elide: Text.ElideRight
                    text: parent.modelData
                    font.family: Theme.fontFamily
                    font.pixelSize: 9
                    color: Theme.colors.textHint
                }
            }
        }
    }

    GallerySection {
        title: "SpeedIcon"
        Repeater {
            model: [0.5, 0.8, 1.0, 1.2, 1.25, 1.5, 2.0, 0.75, 3]
            SpeedIcon { required property real modelData; speed: modelData; size: 36; active: modelData === 1.0 }
        }
    }

    GallerySection {
        title: "EnText, LineProgress"
        EnText { text: "Apple 苹果 — I like apples."; baseFont: Qt.font({ family: Theme.fontFamily, pixelSize: 18 }) }
        EnText { text: "Bold text: Banana 香蕉"; baseFont: Qt.font({ family: Theme.fontFamily, pixelSize: 18, weight: Font.Bold }) }
        LineProgress { width: controls.width; total: 100; learned: 80; mastered: 30 }
        LineProgress { width: controls.width; total: 0; learned: 0; mastered: 0 }
        LineProgress { width: controls.width; total: 3; learned: 2; mastered: 1 }
    }

    GallerySection {
        title: "StudyControlBar, FadeSwitcher"
        Rectangle {
            width: Math.min(420, controls.width); height: bar.height + 20
            color: Theme.colors.pageBackground
            StudyControlBar {
                id: bar
                y: 20
                width: parent.width
                barHeight: 64
                horizontalInset: width * 0.05
                alignment: "spaceAround"
                StudyControlButton { action: () => {}; buttonWidth: 56; SpeedIcon { speed: 1.0; size: 40 } }
                StudyControlButton { action: () => {}; buttonWidth: 56; StudyIcon { glyph: "loopOrder"; width: 32; height: 32 } }
                StudyControlButton { action: () => {}; buttonWidth: 56; StudyIcon { glyph: "recorder"; active: true; width: 32; height: 32 } }
                StudyControlButton { StudyIcon { glyph: "coverChinese"; width: 32; height: 32 } }
            }
        }
        FadeSwitcher {
            width: 160; height: 40
            key: "loaded"
            sourceComponent: CapsuleButton { text: "faded in"; variant: "outlined" }
        }
    }

    GallerySection {
        title: "AdaptiveStructural, AdaptiveLayoutSlots, AdaptiveGrid (this window's mode)"
        AdaptiveStructural {
            width: Math.min(360, controls.width); height: 44
            phone: Rectangle { color: Theme.colors.orangeTintBackground; Text { anchors.centerIn: parent; text: "phone structure" } }
            portrait: Rectangle { color: Theme.colors.menuHighlight; Text { anchors.centerIn: parent; text: "tablet portrait structure" } }
            landscape: Rectangle { color: Theme.colors.orangePale; Text { anchors.centerIn: parent; text: "tablet landscape structure" } }
        }
        AdaptiveLayoutSlots {
            id: slotsDemo
            width: Math.min(480, controls.width); height: controls.mode === 0 ? 120 : 60
            property Component playerPart: Rectangle { color: Theme.colors.brandOrange; radius: 6; Text { anchors.centerIn: parent; text: "player"; color: "white" } }
            property Component listPart: Rectangle { color: Theme.colors.progressGreen; radius: 6; Text { anchors.centerIn: parent; text: "list"; color: "white" } }
            slots: ({ player: playerPart, list: listPart })
            layout: controls.mode === 0 ? stacked : sideBySide
            property Component stacked: Column {
                spacing: 4
                AdaptiveSlot { key: "player"; width: slotsDemo.width; height: 58 }
                AdaptiveSlot { key: "list"; width: slotsDemo.width; height: 58 }
            }
            property Component sideBySide: Row {
                spacing: 4
                AdaptiveSlot { key: "list"; width: slotsDemo.width * 0.35; height: 60 }
                AdaptiveSlot { key: "player"; width: slotsDemo.width * 0.65 - 4; height: 60 }
            }
        }
        AdaptiveGrid {
            width: controls.width
            shrinkWrap: true
            phoneColumns: 2; portraitColumns: 3; landscapeColumns: 5
            phoneAspectRatio: 2.4; portraitAspectRatio: 2.4
            mainAxisSpacing: 8; crossAxisSpacing: 8
            itemCount: 10
            delegate: Rectangle {
                required property int index
                radius: 6
                color: Theme.colors.surface
                border.color: Theme.colors.borderLight
                Text { anchors.centerIn: parent; text: "cell " + parent.index; font.family: Theme.fontFamily }
            }
        }
    }
    GallerySection {
        title: "WordWithBg, WordWithBgFrame"
        Column {
            spacing: 6
            WordWithBg { word: "cat" }
            WordWithBg { word: "international" }
            WordWithBg { word: "" }
        }
        WordWithBgFrame {
            leftPadding: 16; rightPadding: 16; topPadding: 4; bottomPadding: 8
            guideLineColor: Theme.colors.brandOrange
            Row {
                spacing: 4
                Repeater {
                    model: ["b", "", "g"]
                    Rectangle {
                        width: 36; height: 44; radius: 6
                        color: "transparent"; border.color: Theme.colors.brandOrange
                        Text { anchors.centerIn: parent; text: modelData; font.pixelSize: 28; color: Theme.colors.textTitle }
                    }
                }
            }
        }
    }
}
