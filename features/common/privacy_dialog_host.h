#pragma once

#include "features/common/privacy_policy_dialog.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <exception>
#include <functional>

namespace movra::features::common {

// Where consent dialogs appear: the view (PrivacyDialogLayer.qml) shows the
// dialog of `dialog`, one at a time, modal, without animation. The host also
// carries what a dialog hands on: the request to close the application and
// errors of the agree action. UI thread only.
class PrivacyDialogHost : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made in C++")
    Q_PROPERTY(movra::features::common::PrivacyPolicyDialog *dialog READ dialog NOTIFY dialogChanged)

public:
    using ExitHandler = std::function<void()>;
    using ErrorSink = std::function<void(std::exception_ptr)>;

    explicit PrivacyDialogHost(QObject *parent = nullptr);
    ~PrivacyDialogHost() override;

    PrivacyPolicyDialog *dialog() const { return dialog_; }

    // Shows `dialog` (replacing one shown before, which is closed).
    void present(PrivacyPolicyDialog *dialog);
    // Closes `dialog` when it is the one shown; true when it was.
    bool dismiss(PrivacyPolicyDialog *dialog);

    // Closes the application (QCoreApplication::quit() on the next turn)
    // unless replaced.
    void requestExit() const;
    void setExitHandler(ExitHandler handler) { exit_ = std::move(handler); }
    // Receives an error of an agree action; logged unless replaced.
    void reportError(std::exception_ptr error) const;
    void setErrorSink(ErrorSink sink) { errors_ = std::move(sink); }

signals:
    void dialogChanged();

private:
    QPointer<PrivacyPolicyDialog> dialog_;
    ExitHandler exit_;
    ErrorSink errors_;
};

} // namespace movra::features::common
