import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets

// The audio glyphs, still and playing, and the record button's states.
Column {
    id: glyphs

    readonly property bool settled: true
    readonly property var rings: [
        { size: Sizing.rpx(150), opacity: 38 / 255 },
        { size: Sizing.rpx(110), opacity: 128 / 255 },
        { size: Sizing.rpx(70), opacity: 1 }]

    spacing: 14

    GallerySection {
        title: "PronunciationPlayButton (still, playing, disabled)"
        PronunciationPlayButton { icon: PronunciationIcons.standardBrand }
        PronunciationPlayButton { icon: PronunciationIcons.mineBrand }
        PronunciationPlayButton { icon: PronunciationIcons.mineBrand; isPlaying: true }
        PronunciationPlayButton { icon: PronunciationIcons.standardNeutral }
        PronunciationPlayButton { icon: PronunciationIcons.standardNeutral; isPlaying: true }
        PronunciationPlayButton { icon: PronunciationIcons.mineNeutral }
        PronunciationPlayButton { icon: PronunciationIcons.mineNeutral; enabled: false }
    }

    GallerySection {
        title: "SoundPlayIcon, SlowPlayIcon, ChatPlayGlyph (still, playing)"
        SoundPlayIcon { width: Sizing.landscapeRpx(70); height: Sizing.landscapeRpx(61) }
        SoundPlayIcon { width: Sizing.landscapeRpx(70); height: Sizing.landscapeRpx(61); isPlaying: true }
        SoundPlayIcon { width: Sizing.landscapeRpx(140); height: Sizing.landscapeRpx(61) }
        SlowPlayIcon { width: Sizing.rpx(40); height: Sizing.rpx(40) }
        SlowPlayIcon { width: Sizing.rpx(40); height: Sizing.rpx(40); isPlaying: true }
        ChatPlayGlyph { size: Sizing.rpx(48) }
        ChatPlayGlyph { size: Sizing.rpx(48); isPlaying: true; color: Theme.colors.brandOrange }
    }

    GallerySection {
        title: "RecordButton (idle, preparing, recording, identifying)"
        Repeater {
            model: ["idle", "preparing", "recording", "identifying"]
            RecordButton {
                required property string modelData
                recordState: modelData
                iconSize: Sizing.rpx(100)
                labelGap: Sizing.rpx(12)
                labelFontSize: Sizing.rpx(24)
                rings: glyphs.rings
                breathingScale: 0.1
            }
        }
    }
}
