import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing

// The login kind above the form.
Text {
    objectName: "loginTypeLabel"
    text: "手机验证码登录"
    font.family: Theme.fontFamily
    font.pixelSize: Sizing.rpx(40)
    font.weight: Font.Bold
    color: Theme.colors.textTitle
}
