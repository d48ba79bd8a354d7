#pragma once

// libmpv, loaded on first use rather than at start: the library and the
// media libraries under it are large, and most starts play nothing. Only
// the functions MpvCore and the video frames call are looked up.

#include <mpv/client.h>
#include <mpv/render.h>
#include <mpv/stream_cb.h>

namespace movra::core {

struct MpvLibrary
{
    decltype(&mpv_create) create = nullptr;
    decltype(&mpv_initialize) initialize = nullptr;
    decltype(&mpv_terminate_destroy) terminateDestroy = nullptr;
    decltype(&mpv_set_option_string) setOptionString = nullptr;
    decltype(&mpv_error_string) errorString = nullptr;
    decltype(&mpv_command_async) commandAsync = nullptr;
    decltype(&mpv_set_property_async) setPropertyAsync = nullptr;
    decltype(&mpv_observe_property) observeProperty = nullptr;
    decltype(&mpv_unobserve_property) unobserveProperty = nullptr;
    decltype(&mpv_wait_event) waitEvent = nullptr;
    decltype(&mpv_request_event) requestEvent = nullptr;
    decltype(&mpv_set_wakeup_callback) setWakeupCallback = nullptr;
    decltype(&mpv_stream_cb_add_ro) streamCbAddRo = nullptr;
    // The render API, for drawing video frames into our own surfaces.
    decltype(&mpv_render_context_create) renderContextCreate = nullptr;
    decltype(&mpv_render_context_free) renderContextFree = nullptr;
    decltype(&mpv_render_context_render) renderContextRender = nullptr;
    decltype(&mpv_render_context_set_update_callback) renderContextSetUpdateCallback = nullptr;
    decltype(&mpv_render_context_update) renderContextUpdate = nullptr;

    // Loads libmpv once (later calls return the same table). Throws
    // MpvError when the library or one of its functions is missing.
    static const MpvLibrary &get();
    // Whether libmpv is loaded in this process yet.
    static bool isLoaded();
};

} // namespace movra::core
