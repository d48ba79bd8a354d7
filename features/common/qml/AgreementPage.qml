import QtQuick
import Movra.Features.Common

// The agreement page: the privacy policy for id 2, else the user agreement.
WebViewPage {
    property int agreementId: 1

    readonly property var agreement: CommonPages.agreementParams(agreementId)

    title: agreement.title
    webviewUrl: agreement.webviewUrl
    callback: agreement.callback
}
