/*
 * Resolves the libmpv functions into one process-wide table of pointers that callers reach through
 * get(). The first call takes a mutex, loads the library and fills the table; later calls see an
 * atomic flag and skip the mutex. The flag is raised only after the table is complete, so a thread
 * that sees it set can read the pointers without locking.
 */
#include "core/mpv/mpv_library.h"

#include "core/mpv/mpv_core.h"

#include <QLibrary>

#include <atomic>
#include <mutex>

namespace movra::core {

namespace {

std::atomic_bool mpvLoaded{false};

template<typename Function>
void resolveMpv(QLibrary &library, Function &slot, const char *name)
{
    // The cast checks nothing, so the name must belong to the function whose type the slot has.
    slot = reinterpret_cast<Function>(library.resolve(name));
    if (!slot)
        throw MpvError(std::string("libmpv has no ") + name);
}

MpvLibrary loadMpv()
{
    // Never unloaded: handles may live until the process ends.
    static QLibrary library(QStringLiteral("mpv"), MPV_CLIENT_API_VERSION >> 16);
    // The version asked for is the upper 16 bits of the header's API version, its major number:
    // 0x20003 gives 2.
    if (!library.load())
        throw MpvError("libmpv could not be loaded: " + library.errorString().toStdString());
    MpvLibrary api;
    resolveMpv(library, api.create, "mpv_create");
    resolveMpv(library, api.initialize, "mpv_initialize");
    resolveMpv(library, api.terminateDestroy, "mpv_terminate_destroy");
    resolveMpv(library, api.setOptionString, "mpv_set_option_string");
    resolveMpv(library, api.errorString, "mpv_error_string");
    resolveMpv(library, api.commandAsync, "mpv_command_async");
    resolveMpv(library, api.setPropertyAsync, "mpv_set_property_async");
    resolveMpv(library, api.observeProperty, "mpv_observe_property");
    resolveMpv(library, api.unobserveProperty, "mpv_unobserve_property");
    resolveMpv(library, api.waitEvent, "mpv_wait_event");
    resolveMpv(library, api.requestEvent, "mpv_request_event");
    resolveMpv(library, api.setWakeupCallback, "mpv_set_wakeup_callback");
    resolveMpv(library, api.streamCbAddRo, "mpv_stream_cb_add_ro");
    resolveMpv(library, api.renderContextCreate, "mpv_render_context_create");
    resolveMpv(library, api.renderContextFree, "mpv_render_context_free");
    resolveMpv(library, api.renderContextRender, "mpv_render_context_render");
    resolveMpv(library, api.renderContextSetUpdateCallback, "mpv_render_context_set_update_callback");
    resolveMpv(library, api.renderContextUpdate, "mpv_render_context_update");
    return api;
}

} // namespace

const MpvLibrary &MpvLibrary::get()
{
    static std::mutex lock;
    static MpvLibrary api;
    if (mpvLoaded.load(std::memory_order_acquire))
        return api;
    const std::lock_guard guard(lock);
    // Another thread may have filled the table while this one waited for the mutex.
    if (!api.create) {
        // A throw from loadMpv() skips the assignment, so the table stays empty and the next call
        // tries again.
        api = loadMpv();
        mpvLoaded.store(true, std::memory_order_release);
    }
    return api;
}

bool MpvLibrary::isLoaded()
{
    return mpvLoaded;
}

} // namespace movra::core
