import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Features.Common
import Movra.Shared.Widgets
import Movra.Features.Account.Deletion

// "/account/logout": the reason, the rights that are lost, and "同意注销".
Rectangle {
    id: page
    objectName: "accountDeletionPage"

    color: Theme.colors.pageBackground

    AccountDeletionPageModel { id: model }

    CommonNavBar {
        id: bar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        title: "注销"
    }

    Flickable {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        contentHeight: column.height + Sizing.rpx(64)
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: column
            x: Sizing.rpx(32)
            y: Sizing.rpx(24)
            width: parent.width - 2 * x
            spacing: Sizing.rpx(24)

            AccountDeletionSectionLabel { text: "请选择注销原因" }

            AccountDeletionReasonList {
                width: parent.width
                reasons: model.reasons
                selectReason: model.selectReason
                onChosen: (reason) => model.changeReason(reason)
            }

            AccountDeletionSectionLabel { text: "注销后，您将放弃以下权益:" }

            AccountDeletionRightsCard { width: parent.width }

            Item { width: 1; height: Sizing.rpx(24) }

            PrimarySubmitButton {
                objectName: "accountDeletionSubmit"
                width: parent.width
                height: Sizing.rpx(92)
                radius: height / 2
                text: "同意注销"
                fontSize: Sizing.rpx(32)
                submitting: model.isSubmitting
                onTap: model.handleSubmit()
            }
        }
    }
}
