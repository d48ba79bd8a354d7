#pragma once

#include <qcoro/qcorotask.h>

class QObject;

namespace movra::features::account {

// The login prompt of features that need an account: "登录提示" with
// "取消" and "去登录" (a tap outside does not close it); "去登录" opens the
// login page when the calling view is still there. The caller does not
// learn whether a login followed.
class LoginModal
{
public:
    LoginModal() = delete;

    static QCoro::Task<void> show(QObject *viewContext);
};

} // namespace movra::features::account
