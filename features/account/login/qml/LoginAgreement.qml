import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets

// The agreement row: the check icon, "已阅读并同意", the privacy-policy
// link, "和" and the user-agreement link, centred.
Item {
    id: agreement

    property bool ticked: false

    signal tick()
    signal openPrivacyPolicy()
    signal openUserAgreement()

    implicitHeight: row.implicitHeight

    Row {
        id: row
        anchors.horizontalCenter: parent.horizontalCenter

        Item {
            objectName: "agreementTick"
            width: icon.width + 2 * Sizing.rpx(10)
            height: icon.height + 2 * Sizing.rpx(10)

            SelectIcon {
                id: icon
                anchors.centerIn: parent
                size: Sizing.rpx(30)
                selected: agreement.ticked
            }
            TapHandler { onTapped: agreement.tick() }
        }

        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: "已阅读并同意"
            font.family: Theme.fontFamily
            font.pixelSize: Sizing.rpx(24)
            color: Theme.colors.textHint
        }
        Text {
            objectName: "privacyPolicyLink"
            anchors.verticalCenter: parent.verticalCenter
            text: "隐私政策"
            font.family: Theme.fontFamily
            font.pixelSize: Sizing.rpx(24)
            color: Theme.primary
            TapHandler { onTapped: agreement.openPrivacyPolicy() }
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: "和"
            font.family: Theme.fontFamily
            font.pixelSize: Sizing.rpx(24)
            color: Theme.colors.textHint
        }
        Text {
            objectName: "userAgreementLink"
            anchors.verticalCenter: parent.verticalCenter
            text: "用户服务协议"
            font.family: Theme.fontFamily
            font.pixelSize: Sizing.rpx(24)
            color: Theme.primary
            TapHandler { onTapped: agreement.openUserAgreement() }
        }
    }
}
