#pragma once

#include <mpv/client.h>
#include <mpv/render.h>

#include <chrono>
#include <cstdint>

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
    decltype(&mpv_set_property_string) setPropertyString;
    decltype(&mpv_get_property_string) getPropertyString;
    decltype(&mpv_free) free;
    decltype(&mpv_command_async) commandAsync;
    decltype(&mpv_observe_property) observeProperty;
    decltype(&mpv_wait_event) waitEvent;
    decltype(&mpv_hook_add) hookAdd;
    decltype(&mpv_hook_continue) hookContinue;
    decltype(&mpv_get_time_us) getTimeUs;
    /// Present from libmpv 0.37 on, which Debian 12's headers predate.
    std::int64_t (*getTimeNs)(mpv_handle*);
    decltype(&mpv_set_wakeup_callback) setWakeupCallback;
    decltype(&mpv_render_context_create) renderContextCreate;
    decltype(&mpv_render_context_set_update_callback) renderContextSetUpdateCallback;
    decltype(&mpv_render_context_update) renderContextUpdate;
    decltype(&mpv_render_context_get_info) renderContextGetInfo;
    decltype(&mpv_render_context_render) renderContextRender;
    decltype(&mpv_render_context_free) renderContextFree;

    /// The time of `MPV_RENDER_PARAM_NEXT_FRAME_INFO`'s `target_time`, in the loaded library's
    /// own unit: microseconds up to 0.36 and nanoseconds from 0.37 on, though render.h still says
    /// microseconds. `mpv_get_time_ns` came in the same release as the change.
    std::chrono::nanoseconds frameTime(std::int64_t target) const;
    /// Now, on the clock of `frameTime`.
    std::chrono::nanoseconds now(mpv_handle* handle) const;
};

} // namespace signage
