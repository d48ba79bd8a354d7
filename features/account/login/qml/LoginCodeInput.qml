import QtQuick
import Movra.Features.Account.Login
import Movra.Core.Theme
import Movra.Core.Sizing

// The SMS-code field: digits only, at most 6, "done" submits; trailing a
// thin divider and the send-code button.
UnderlineTextField {
    id: codeField
    objectName: "codeField"

    property LoginPageLogic logic

    signal sendCode()

    hint: "请输入验证码"
    inputMethodHints: Qt.ImhDigitsOnly
    enterKeyType: Qt.EnterKeyDone
    filter: function(text) { return text.replace(/[^0-9]/g, "").slice(0, 6) }

    trailing: Row {
        spacing: Sizing.rpx(20)

        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 1
            height: Sizing.rpx(40)
            color: Theme.colors.divider
        }
        SendCodeButton {
            sending: codeField.logic ? codeField.logic.isSendingCode : false
            countingDown: codeField.logic ? codeField.logic.isCountingDown : false
            countdown: codeField.logic ? codeField.logic.countdown : 60
            hasSent: codeField.logic ? codeField.logic.hasSentVerificationCode : false
            onTap: codeField.sendCode()
        }
    }
}
