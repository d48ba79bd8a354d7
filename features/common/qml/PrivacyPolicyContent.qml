import QtQuick

// The first consent dialog, or with secondConfirm the second confirmation.
PrivacyDialogFrame {
    id: content

    property bool secondConfirm: false

    signal refuse()
    signal accept()
    signal exitApp()
    signal openAgreement(int id)

    readonly property string userLink: "<a href=\"1\">《用户服务协议》</a>"
    readonly property string privacyLink: "<a href=\"2\">《隐私政策》</a>"

    title: secondConfirm ? "确认提示" : "服务协议和隐私政策"
    body: secondConfirm
          ? "进入应用前，你需先同意" + userLink + "和" + privacyLink + "，否则将退出应用。"
          : "（1）《隐私政策》中关于个人设备用户信息的收集和使用说明。<br>"
            + "（2）《用户服务协议》中与第三方SDK类服务上数据共享、相关信息收集和使用说明。<br>"
            + "阅读完整的" + userLink + "和" + privacyLink
            + "了解详细信息。如果你同意，请点击下面按钮开始接受我们的服务。"
    leftLabel: secondConfirm ? "退出应用" : "暂不同意"
    rightLabel: secondConfirm ? "同意并继续" : "同意并接受"

    onLeftTapped: secondConfirm ? content.exitApp() : content.refuse()
    onRightTapped: content.accept()
    onLinkActivated: function(link) { content.openAgreement(parseInt(link)) }
}
