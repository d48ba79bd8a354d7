#pragma once

#include <qcoro/qcorotask.h>

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace movra::platform {
class Container;
}

namespace movra::features::account {

// The choice of a family account that finishes a phone login whose number
// has child accounts. One per login page, disposed with it.
class ChildAccountSelection
{
public:
    using Factory = std::function<std::unique_ptr<ChildAccountSelection>(platform::Container &container)>;

    virtual ~ChildAccountSelection() = default;

    // True only when an account was entered and `viewContext` is still
    // alive. `loginToken` is the phone login's token (nothing is stored yet).
    virtual QCoro::Task<bool> selectAccount(QObject *viewContext, QString domainId, QString loginToken) = 0;
    virtual void dispose() = 0;

    // The family's account choice of the application.
    static std::unique_ptr<ChildAccountSelection> make(platform::Container &container);
};

} // namespace movra::features::account
