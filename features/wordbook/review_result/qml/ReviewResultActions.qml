import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing

// The invitation to spell: three spelling modes (tabs 0, 1, 2 of the
// spelling exercise) and "暂不拼写". The buttons are always enabled.
Column {
    id: actions

    signal spellTapped(int tab)
    signal skipTapped()

    readonly property var modes: ["拆分拼写", "自然拼读拼写", "字母拼写"]

    spacing: Sizing.dw(24, 12, 12)

    Text {
        width: actions.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: "立即拼写可以强化加深记忆哦!"
        textFormat: Text.PlainText
        color: Theme.colors.textHint
        font.family: Theme.fontFamily
        font.pixelSize: Sizing.dw(26, 14, 15)
    }
    Text {
        width: actions.width
        horizontalAlignment: Text.AlignHCenter
        text: "选择拼写模式"
        textFormat: Text.PlainText
        color: Theme.colors.textTitle
        font.family: Theme.fontFamily
        font.pixelSize: Sizing.dw(32, 17, 18)
        font.weight: Font.DemiBold
    }
    Repeater {
        model: actions.modes
        ReviewResultSpellButton {
            required property int index
            required property string modelData
            objectName: "reviewResultSpell" + index
            x: (actions.width - width) / 2
            width: Math.min(actions.width * 0.8, 420)
            height: Sizing.dw(84, 44, 44)
            text: modelData
            onTap: actions.spellTapped(index)
        }
    }
    Text {
        objectName: "reviewResultSkip"
        anchors.horizontalCenter: parent.horizontalCenter
        topPadding: Sizing.dw(8, 4, 4)
        text: "暂不拼写"
        textFormat: Text.PlainText
        color: Theme.colors.textHint
        font.family: Theme.fontFamily
        font.pixelSize: Sizing.dw(28, 15, 16)
        font.underline: true

        MouseArea {
            anchors.fill: parent
            anchors.margins: -10
            onClicked: actions.skipTapped()
        }
    }
}
