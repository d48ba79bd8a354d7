import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets

// A rules text the server wrote in HTML, in the rule text style (primary
// text colour, rpx 28, line height 24/14). Only Qt's rich-text subset is
// drawn; pictures are dropped and nothing is fetched (RuleHtml); a link
// opens in the system only when it is http, https or mailto.
Text {
    id: rule
    objectName: "ruleRichText"

    property string html

    width: parent ? parent.width : implicitWidth
    wrapMode: Text.Wrap
    textFormat: Text.RichText
    text: RuleHtml.sanitize(html)
    color: Theme.colors.textTitle
    font.family: Theme.fontFamily
    font.pixelSize: Sizing.rpx(28)
    lineHeightMode: Text.ProportionalHeight
    lineHeight: 24 / 14
    linkColor: Theme.colors.linkBlue
    onLinkActivated: function(link) { RuleHtml.openLink(link) }
}
