import QtQuick
import Movra.Features.Account.Login

// The agreement row wired to the page: the tick toggles the agreement, the
// links open the privacy policy (id 2) and the user agreement (id 1).
LoginAgreement {
    id: section
    objectName: "loginAgreement"

    property LoginPageLogic logic

    ticked: logic ? logic.agreement : false
    onTick: if (logic) logic.toggleAgreement()
    onOpenPrivacyPolicy: if (logic) logic.openAgreement(2)
    onOpenUserAgreement: if (logic) logic.openAgreement(1)
}
