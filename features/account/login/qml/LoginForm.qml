import QtQuick
import Movra.Features.Account.Login
import Movra.Core.Sizing

// The phone field and the code field, 30 apart, with 40 at either side.
// The phone field's "next" moves into the code field; the code field's
// "done" submits.
Item {
    id: form
    objectName: "loginForm"

    property LoginPageLogic logic

    signal submitted()

    function focusCode() { codeField.focusField() }
    function clearFocus() {
        phoneField.inputItem.focus = false
        codeField.inputItem.focus = false
    }

    implicitHeight: column.implicitHeight

    Column {
        id: column
        x: Sizing.rpx(40)
        width: form.width - 2 * Sizing.rpx(40)
        topPadding: Sizing.rpx(30)
        spacing: Sizing.rpx(30)

        UnderlineTextField {
            id: phoneField
            objectName: "phoneField"
            width: parent.width
            hint: "请输入手机号码"
            inputMethodHints: Qt.ImhDialableCharactersOnly
            maximumLength: 11
            enterKeyType: Qt.EnterKeyNext
            errorText: form.logic ? form.logic.phoneError : ""
            onEdited: function(text) { if (form.logic) form.logic.editPhone(text) }
            onSubmitted: codeField.focusField()
        }

        LoginCodeInput {
            id: codeField
            width: parent.width
            logic: form.logic
            errorText: form.logic ? form.logic.codeError : ""
            onEdited: function(text) { if (form.logic) form.logic.editCode(text) }
            onSendCode: if (form.logic) form.logic.sendCode()
            onSubmitted: form.submitted()
        }
    }
}
