#pragma once

#include "platform/router/router.h"

#include <QString>
#include <QVariant>

#include <qcoro/qcorotask.h>

#include <optional>

namespace movra::router {

// How a feature navigates.
enum class NavMode { push, replace, go };

// push: the page goes on top; completes with the value it is popped with
// (an invalid QVariant for none). replace: the page takes the top page's
// place; go: the stack becomes what the location matches. Both complete at
// once with no value. Every navigation passes the router's redirect.
QCoro::Task<QVariant> navigate(platform::Router &router, NavMode mode, const QString &location,
                               const QVariant &extra = {});

// The text itself when it begins with "/" but not "//"; otherwise none.
std::optional<QString> validFromLocation(const std::optional<QString> &location);

} // namespace movra::router
