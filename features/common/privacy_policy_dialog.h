#pragma once

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

#include <functional>

namespace movra::features::common {

class PrivacyDialogHost;

// The consent dialog of the first start, or (secondConfirm) its second
// confirmation after a refusal. It cannot be dismissed: the pupil agrees,
// refuses (first dialog: the second confirmation follows) or leaves the
// application (second confirmation). One object per shown dialog; it
// deletes itself once closed. QML binds to it through PrivacyDialogHost.
class PrivacyPolicyDialog : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("shown with PrivacyPolicyDialog::show")
    Q_PROPERTY(bool secondConfirm READ secondConfirm CONSTANT)
    Q_PROPERTY(bool accepting READ accepting NOTIFY acceptingChanged)

public:
    using AgreeCallback = std::function<QCoro::Task<void>()>;

    // Shows a dialog on `host`; completes when this dialog is closed (after
    // the agree callback finished, or at a refusal). An error of the agree
    // callback closes the dialog and goes to the host's error sink.
    static QCoro::Task<void> show(PrivacyDialogHost &host, AgreeCallback onAgreed, bool secondConfirm = false);

    bool secondConfirm() const { return secondConfirm_; }
    // True from the first accept on; the view then takes no input.
    bool accepting() const { return accepting_; }
    bool isClosed() const { return closed_; }

    // "同意并接受" / "同意并继续": runs the agree callback once, then closes.
    Q_INVOKABLE void accept();
    // "暂不同意": closes this dialog and shows the second confirmation.
    Q_INVOKABLE void refuse();
    // "退出应用": asks the platform to close the application; stores nothing.
    Q_INVOKABLE void exitApp();
    // A link: opens agreement `id` (2 the privacy policy, else the user
    // agreement) in the system browser; a failure shows the toast
    // "无法打开协议，请稍后重试" and the dialog stays.
    Q_INVOKABLE void openAgreement(int id);

signals:
    void acceptingChanged();
    void closed();

private:
    friend class PrivacyDialogHost;

    PrivacyPolicyDialog(PrivacyDialogHost &host, AgreeCallback onAgreed, bool secondConfirm);

    QCoro::Task<void> runAccept();
    QCoro::Task<void> runOpenAgreement(int id);
    // Called by the host when the dialog leaves the screen.
    void markClosed();

    QPointer<PrivacyDialogHost> host_;
    AgreeCallback onAgreed_;
    bool secondConfirm_ = false;
    bool accepting_ = false;
    bool closed_ = false;
};

} // namespace movra::features::common
