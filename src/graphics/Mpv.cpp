/*
 * Loads libmpv at the first call of `Mpv::library` and looks up its functions by name, so that
 * callers reach them through one shared table.
 */
#include "graphics/Mpv.h"

#include <QLibrary>

#include <stdexcept>

namespace signage {
namespace {

Mpv load() {
    // The upper 16 bits of the API version are its major number, which selects the library whose
    // interface matches the headers. The library stays loaded when this object goes, so the
    // pointers remain valid.
    QLibrary library("mpv", int(MPV_CLIENT_API_VERSION >> 16));
    const auto bind = [&]<typename Function>(Function& function, const char* name) {
        function = reinterpret_cast<Function>(library.resolve(name));
        if (!function)
            throw std::runtime_error(library.errorString().toStdString());
    };
    Mpv mpv{};
    bind(mpv.create, "mpv_create");
    bind(mpv.initialize, "mpv_initialize");
    bind(mpv.terminateDestroy, "mpv_terminate_destroy");
    bind(mpv.errorString, "mpv_error_string");
    bind(mpv.setOptionString, "mpv_set_option_string");
    bind(mpv.commandAsync, "mpv_command_async");
    bind(mpv.observeProperty, "mpv_observe_property");
    bind(mpv.waitEvent, "mpv_wait_event");
    bind(mpv.setWakeupCallback, "mpv_set_wakeup_callback");
    bind(mpv.renderContextCreate, "mpv_render_context_create");
    bind(mpv.renderContextSetUpdateCallback, "mpv_render_context_set_update_callback");
    bind(mpv.renderContextUpdate, "mpv_render_context_update");
    bind(mpv.renderContextGetInfo, "mpv_render_context_get_info");
    bind(mpv.renderContextRender, "mpv_render_context_render");
    bind(mpv.renderContextFree, "mpv_render_context_free");
    return mpv;
}

} // namespace

const Mpv& Mpv::library() {
    // Initialised once, even with several threads calling. If `load` throws, the next call tries
    // again.
    static const Mpv mpv = load();
    return mpv;
}

} // namespace signage
