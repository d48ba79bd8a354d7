#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace movra::shared {

// The reporting rule of the filter menu (WordSelectMenu.qml): a pick in the
// open menu is only kept; when the menu opens or closes the kept pick is
// taken, the state change is reported, and after a close the pick follows
// (also when it is the label already selected).
class MenuPickState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool menuOpen READ menuOpen NOTIFY menuStateChanged)

public:
    using QObject::QObject;

    bool menuOpen() const { return menuOpen_; }

    Q_INVOKABLE void pick(int index) { pending_ = index; }
    // The menu opened (true) or closed (false).
    Q_INVOKABLE void setMenuOpen(bool open);

signals:
    void menuStateChanged(bool open);
    void changed(int index);

private:
    bool menuOpen_ = false;
    std::optional<int> pending_;
};

} // namespace movra::shared
