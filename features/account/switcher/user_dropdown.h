#pragma once

#include "features/account/data/account_beans.h"
#include "features/account/switcher/user_dropdown_placement.h"

#include <qcoro/qcorotask.h>

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <vector>

class QQuickItem;

namespace movra::features::account {

// The accounts of the family in a dropdown below the profile picture, behind
// the view UserDropdown.qml. A tap on another account switches to it; the
// pupil stays on the page. UI thread only.
class UserDropdown : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(qreal left READ left CONSTANT)
    Q_PROPERTY(qreal top READ top CONSTANT)
    Q_PROPERTY(qreal width READ width CONSTANT)
    Q_PROPERTY(QVariantList userList READ userListForView CONSTANT)
    Q_PROPERTY(bool switching READ isSwitching NOTIFY switchingChanged)

public:
    using Close = std::function<void()>;
    using Select = std::function<QCoro::Task<bool>(UserAccountBean account)>;

    UserDropdown(std::vector<UserAccountBean> userList, UserDropdownPlacement placement, Close onClose,
                 Select onSelect, QObject *parent = nullptr);
    ~UserDropdown() override;

    // Shows the dropdown over a barrier at opacity 0.4, hung below `anchor`,
    // and completes when it is closed (barrier tap, a tap on an account);
    // then `onClose` runs, once.
    static QCoro::Task<void> show(std::vector<UserAccountBean> userList, QQuickItem *anchor, Close onClose,
                                  Select onSelect);

    // The anchor point (landscapeRpx 63, 90) of `anchor` in window
    // coordinates; the origin without an anchor.
    static QPointF anchorPoint(QQuickItem *anchor);

    qreal left() const { return placement_.left; }
    qreal top() const { return placement_.top; }
    qreal width() const { return placement_.width; }
    // One map per account: avatarUrl, nickName, isCurrent, isMain, device,
    // time (the first device; empty without one), hasDevice.
    QVariantList userListForView() const;
    bool isSwitching() const { return switching_; }
    bool isOpen() const { return open_; }

    // A tap on row `index`. Ignored while a switch runs.
    Q_INVOKABLE void accountClick(int index);
    QCoro::Task<void> accountClickNow(int index);

    // The one close action: the view closes the dialog, then onClose runs.
    // Does nothing the second time.
    Q_INVOKABLE void close();
    // The dialog has gone (however it was closed).
    void markClosed();

signals:
    void switchingChanged();
    // The view closes the dialog.
    void closeRequested();

private:
    void setSwitching(bool switching);

    std::vector<UserAccountBean> userList_;
    UserDropdownPlacement placement_;
    Close onClose_;
    Select onSelect_;
    bool switching_ = false;
    bool open_ = true;
};

} // namespace movra::features::account
