#pragma once

// The disk caches that a sign-out empties besides the preference keys: the
// audio runtime's downloaded audio and the default cache of downloaded
// network files (pictures). Their owners register a clearer at start-up;
// a cache nobody registered is skipped. UI thread only.

#include <qcoro/qcorotask.h>

#include <QString>
#include <QStringList>

#include <functional>

namespace movra::core {

class DiskCacheRegistry
{
public:
    DiskCacheRegistry() = delete;

    // The names the application's two caches register under.
    static constexpr const char *kAudioCache = "audio";
    static constexpr const char *kNetworkFileCache = "network-files";

    using Clearer = std::function<QCoro::Task<void>()>;

    // Registers (or replaces) the clearer of `name`; an empty clearer
    // removes it.
    static void set(const QString &name, Clearer clearer);
    static QStringList names();

    // Starts every clearer together and awaits them all. A clearer that
    // fails is logged and does not stop the others or the caller.
    static QCoro::Task<void> clearAll();

    static void resetForTests();
};

} // namespace movra::core
