import QtQuick
import Movra.Core.Theme
import Movra.Features.Account.Login

// The page of "/login": the bar, and the layout with the form and the
// submit button. A tap on the body that no control takes removes the
// keyboard focus.
Rectangle {
    id: page
    objectName: "loginPage"

    // The location asked for before the login, from the route's query.
    property string from

    color: Theme.colors.pageBackground

    LoginPageLogic {
        id: logic
        from: page.from
        onFocusCodeRequested: form.focusCode()
    }

    function unfocus() {
        form.clearFocus()
        page.forceActiveFocus()
    }
    function submit() {
        unfocus()
        logic.submit()
    }

    TapHandler { onTapped: page.unfocus() }

    LoginNavBar {
        id: bar
        anchors.top: parent.top
        width: parent.width
        logic: logic
    }

    LoginPageLayout {
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        logic: logic
        onDragged: page.unfocus()
        form: LoginForm {
            id: form
            logic: logic
            onSubmitted: page.submit()
        }
        submitButton: LoginSubmitButton {
            logic: logic
            onTap: page.submit()
        }
    }
}
