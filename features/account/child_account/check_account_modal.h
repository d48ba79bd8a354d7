#pragma once

#include "features/account/data/account_beans.h"

#include <qcoro/qcorotask.h>

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <vector>

namespace movra::features::account {

// The choice of an account of the family, behind the view
// CheckAccountModal.qml: nothing is selected at first; "确定" enters the
// selected account through the switch action and closes the modal. UI
// thread only.
class CheckAccountModal : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString topText READ topText CONSTANT)
    Q_PROPERTY(QVariantList userList READ userListForView CONSTANT)
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY stateChanged)
    Q_PROPERTY(bool submitting READ isSubmitting NOTIFY stateChanged)

public:
    using SwitchAction = std::function<QCoro::Task<bool>(UserAccountBean account)>;
    using Selected = std::function<void()>;

    CheckAccountModal(QString topText, std::vector<UserAccountBean> userList, SwitchAction switchTo,
                      Selected onSelected, QObject *parent = nullptr);
    ~CheckAccountModal() override;

    // Shows the modal as a dialog that a tap outside dismisses; completes
    // when it closes. Nothing is shown when `context` is gone.
    static QCoro::Task<void> show(QObject *context, Selected onSelected, SwitchAction switchTo,
                                  QString topText, std::vector<UserAccountBean> userList);

    QString topText() const { return topText_; }
    // One map per account: avatarUrl, nickName, devices [{device, time}].
    QVariantList userListForView() const;
    // -1 while nothing is selected.
    int selectedIndex() const { return selectedIndex_; }
    bool isSubmitting() const { return submitting_; }
    bool isOpen() const { return open_; }

    // A tap on row `index`: selects it, unless a switch is under way.
    Q_INVOKABLE void tapAccount(int index);
    // A tap on "确定".
    Q_INVOKABLE void submit();
    QCoro::Task<void> submitNow();

    // The view went away; nothing is shown or closed from then on.
    void markClosed();

signals:
    void stateChanged();
    // The view closes the dialog.
    void closeRequested();

private:
    void setSubmitting(bool submitting);

    QString topText_;
    std::vector<UserAccountBean> userList_;
    SwitchAction switchTo_;
    Selected onSelected_;
    int selectedIndex_ = -1;
    bool submitting_ = false;
    bool open_ = true;
};

} // namespace movra::features::account
