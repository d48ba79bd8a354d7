import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing

// The two-line title of a banner, left aligned.
// Properties: title (semi-bold, #333333), subtitle (grey #999999).
// Sizes by layout: title 16 / 24 / 20 and subtitle 12 / 21 / 18 units
// (phone / tablet portrait / tablet landscape), 8 / 12 / 12 between them.
Column {
    id: column
    objectName: "wordbookBannerTitle"

    property string title
    property string subtitle

    spacing: Sizing.dw(12, 8)

    Text {
        objectName: "bannerTitle"
        text: column.title
        textFormat: Text.PlainText
        color: Theme.colors.textPrimary
        font.family: Theme.fontFamily
        font.pixelSize: Sizing.dw(24, 16, 20)
        font.weight: Font.DemiBold
    }
    Text {
        objectName: "bannerSubtitle"
        text: column.subtitle
        textFormat: Text.PlainText
        color: Theme.colors.textHint
        font.family: Theme.fontFamily
        font.pixelSize: Sizing.dw(21, 12, 18)
    }
}
