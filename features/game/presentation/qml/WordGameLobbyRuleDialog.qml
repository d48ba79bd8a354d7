import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets

// The PK rules: the server's HTML drawn as a rule text in a scrolling area
// and the button "我知道了" that closes the dialog.
Rectangle {
    id: ruleDialog
    objectName: "wordGameLobbyRuleDialog"

    property string rulesText
    readonly property QtObject dialogHandle: typeof dialog !== "undefined" ? dialog : null

    anchors.centerIn: parent
    width: Math.min(Sizing.windowWidth * 0.8, 560)
    height: column.height + 40
    radius: 12
    color: Theme.colors.surface

    Column {
        id: column
        x: 20
        y: 20
        width: parent.width - 40
        spacing: Sizing.rpx(30)

        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: "规则说明"
            textFormat: Text.PlainText
            color: Theme.textStyles.dialogTitle.color
            font.family: Theme.fontFamily
            font.pixelSize: Theme.textStyles.dialogTitle.size
            font.weight: Font.Bold
        }
        Flickable {
            objectName: "wordGameLobbyRuleScroll"
            width: parent.width
            height: Math.min(ruleText.height, Sizing.windowHeight * 0.5)
            contentHeight: ruleText.height
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            RuleRichText {
                id: ruleText
                width: parent.width
                html: ruleDialog.rulesText
            }
        }
        CapsuleButton {
            objectName: "wordGameLobbyRuleConfirm"
            anchors.horizontalCenter: parent.horizontalCenter
            width: parent.width * 0.7
            height: 40
            variant: "gradient"
            text: "我知道了"
            onTap: if (ruleDialog.dialogHandle) ruleDialog.dialogHandle.close()
        }
    }
}
