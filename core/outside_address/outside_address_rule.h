#pragma once

// The one rule for addresses the server hands out. Service addresses
// (uploads, evaluation, recognition, AI endpoints) must be https; media
// addresses (audio, pictures, video) are fetched as https when the server
// names http, and any other scheme is refused. Plain http stays only for
// loopback hosts when `allowLoopbackHttp` is set (develop builds).

#include <QUrl>

#include <optional>

namespace movra::core {

// https with a host and no user info; a loopback host (localhost,
// 127.x.x.x, [::1]), over http or https, only with `allowLoopbackHttp`.
bool isAllowedServerAddress(const QUrl &url, bool allowLoopbackHttp);

// The address a media file is fetched from: https as given, http turned
// into https, a loopback host kept as given only with `allowLoopbackHttp`;
// none for anything else (other schemes, no host, user info).
std::optional<QUrl> mediaFetchAddress(const QUrl &url, bool allowLoopbackHttp);

// Whether this build accepts plain http to loopback: develop builds only.
bool buildAllowsLoopbackHttp();

} // namespace movra::core
