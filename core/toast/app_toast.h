#pragma once

// The one way to show a short message over the current page. Requests go
// synchronously to every started AppToastHost; while none is started they
// are kept and replayed, in order, to the first host that starts. An empty
// message is dropped. UI thread only.

#include "core/toast/toast_request.h"

#include <QList>

namespace movra::core {

class AppToastHost;

class AppToast
{
public:
    AppToast() = delete;

    // A normal toast.
    static void show(const QString &message, ToastGravity gravity = ToastGravity::center);
    // An error-style toast, centred.
    static void error(const QString &message);

    // Requests kept while no host is started.
    static QList<ToastRequest> pending();
    // Drops kept requests and hosts, for tests.
    static void resetForTests();

private:
    friend class AppToastHost;

    static void emitRequest(const ToastRequest &request);
    // Adds the host and hands it the kept requests, which are cleared.
    static QList<ToastRequest> subscribe(AppToastHost *host);
    static void unsubscribe(AppToastHost *host);
};

} // namespace movra::core
