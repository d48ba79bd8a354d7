import QtQuick
import Movra.Features.Account.Login
import Movra.Core.Sizing
import Movra.Shared.Widgets

// "提交": full width, 90 high with round ends; a spinner while logging in,
// and taps then do nothing.
PrimarySubmitButton {
    id: button
    objectName: "loginSubmit"

    property LoginPageLogic logic

    text: "提交"
    implicitHeight: Sizing.rpx(90)
    radius: height / 2
    fontSize: Sizing.rpx(34)
    fontWeight: Font.Medium
    submitting: logic ? logic.isLogging : false
}
