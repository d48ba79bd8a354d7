#pragma once

#include <qcoro/qcorotask.h>

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace movra::features::account {

// The consent dialog of a login without the agreement ticked: "友情提示"
// with the two agreement links, "取消" and "同意并继续"; a tap outside
// closes it. The view is AgreePrivacyDialog.qml.
class AgreePrivacyDialog : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS

public:
    using Action = std::function<void()>;

    AgreePrivacyDialog(Action openPrivacyPolicy, Action openUserAgreement, QObject *parent = nullptr);

    // Completes when the dialog closes; runs `agree` when "同意并继续"
    // closed it. The links run their actions and leave the dialog open.
    // Nothing is shown when `context` is gone.
    static QCoro::Task<void> show(QObject *context, Action agree, Action openPrivacyPolicy,
                                  Action openUserAgreement);
    // show() for the login page: true when the pupil agreed; the links open
    // the agreement with its id (2 the privacy policy, 1 the user agreement).
    static QCoro::Task<bool> ask(QObject *context, std::function<void(int id)> openAgreement);

    // The links of the view.
    Q_INVOKABLE void openPrivacyPolicy() const;
    Q_INVOKABLE void openUserAgreement() const;

private:
    Action openPrivacyPolicy_;
    Action openUserAgreement_;
};

} // namespace movra::features::account
