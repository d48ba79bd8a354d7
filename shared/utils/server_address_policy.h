#pragma once

#include <QUrl>

namespace movra::shared {

// Addresses that the server hands out (upload hosts, downloads, outside
// services) are used only when they are https with a host and no user info;
// a loopback host (localhost, 127.x.x.x, [::1]), over http or https, only
// when `allowLoopbackHttp` is set.
bool isAllowedServerAddress(const QUrl &url, bool allowLoopbackHttp);

// Whether this build accepts plain http to loopback: develop builds only.
bool buildAllowsLoopbackHttp();

} // namespace movra::shared
