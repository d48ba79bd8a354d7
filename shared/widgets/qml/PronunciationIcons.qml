pragma Singleton
import QtQml

// The four captions, glyphs and styles of the pronunciation buttons.
QtObject {
    readonly property var standardBrand: ({ label: "标准发音", glyph: "standard", style: "brand" })
    readonly property var mineBrand: ({ label: "我的发音", glyph: "mine", style: "brand" })
    readonly property var standardNeutral: ({ label: "标准发音", glyph: "standard", style: "neutral" })
    readonly property var mineNeutral: ({ label: "我的发音", glyph: "mine", style: "neutral" })
}
