#pragma once

#include <mpv/client.h>
#include <mpv/render.h>

namespace signage {

/// The functions of libmpv that are used. The library and the codecs behind it take tens of
/// megabytes and a noticeable time to load, so that is put off until there is a video to play.
struct Mpv {
    /// Raises `std::runtime_error` when the library cannot be loaded.
    static const Mpv& library();

    decltype(&mpv_create) create;
    decltype(&mpv_initialize) initialize;
    decltype(&mpv_terminate_destroy) terminateDestroy;
    decltype(&mpv_error_string) errorString;
    decltype(&mpv_set_option_string) setOptionString;
    decltype(&mpv_command_async) commandAsync;
    decltype(&mpv_observe_property) observeProperty;
    decltype(&mpv_wait_event) waitEvent;
    decltype(&mpv_get_time_us) getTimeUs;
    decltype(&mpv_set_wakeup_callback) setWakeupCallback;
    decltype(&mpv_render_context_create) renderContextCreate;
    decltype(&mpv_render_context_set_update_callback) renderContextSetUpdateCallback;
    decltype(&mpv_render_context_update) renderContextUpdate;
    decltype(&mpv_render_context_get_info) renderContextGetInfo;
    decltype(&mpv_render_context_render) renderContextRender;
    decltype(&mpv_render_context_free) renderContextFree;
};

} // namespace signage
