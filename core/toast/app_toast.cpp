/*
 * Passes toast requests to the subscribed hosts, or queues them while there are none. The host
 * list and the queue live in one process-wide state; subscribing empties the queue into the new
 * host's hands.
 */
#include "core/toast/app_toast.h"

#include "core/logger/app_log.h"
#include "core/toast/app_toast_host.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace movra::core {

namespace {

struct ToastState
{
    std::vector<AppToastHost *> hosts;
    QList<ToastRequest> pending;
};

ToastState &state()
{
    // Built on first use, so it does not depend on the order of static initialisation.
    static ToastState value;
    return value;
}

} // namespace

void AppToast::show(const QString &message, ToastGravity gravity)
{
    emitRequest({message, gravity, false});
}

void AppToast::error(const QString &message)
{
    emitRequest({message, ToastGravity::center, true});
}

QList<ToastRequest> AppToast::pending()
{
    return state().pending;
}

void AppToast::resetForTests()
{
    state().pending.clear();
    state().hosts.clear();
}

void AppToast::emitRequest(const ToastRequest &request)
{
    if (request.message.isEmpty())
        return;
    // Develop builds log what the pupil was told, for program scripts and bug reports.
    AppLog::debug(QStringLiteral("toast: ") + request.message);
    auto &s = state();
    if (s.hosts.empty()) {
        s.pending.append(request);
        return;
    }
    // A copy: a host may go away while it shows the request.
    const auto hosts = s.hosts;
    for (AppToastHost *host : hosts) {
        // Showing the request to one host may have unsubscribed another; its copied pointer may
        // then dangle, so it is only compared, not followed.
        if (std::find(s.hosts.begin(), s.hosts.end(), host) != s.hosts.end())
            host->showRequest(request);
    }
}

QList<ToastRequest> AppToast::subscribe(AppToastHost *host)
{
    auto &s = state();
    if (std::find(s.hosts.begin(), s.hosts.end(), host) == s.hosts.end())
        s.hosts.push_back(host);
    // Empties the queue while returning it, so a second host does not replay the same toasts.
    return std::exchange(s.pending, {});
}

void AppToast::unsubscribe(AppToastHost *host)
{
    auto &s = state();
    // Does nothing for a host that was never added, which the host's destructor relies on.
    s.hosts.erase(std::remove(s.hosts.begin(), s.hosts.end(), host), s.hosts.end());
}

} // namespace movra::core
