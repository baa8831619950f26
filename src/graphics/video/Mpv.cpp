/*
 * Loads libmpv at run time, fills one table of its functions for the whole process, and reads its
 * times in whichever unit the loaded library uses. The first call of `library` does the loading.
 * `frameTime` and `now` both go by whether `getTimeNs` was found, so that their results can be
 * subtracted from each other.
 */
#include "graphics/video/Mpv.h"

#include <QLibrary>

#include <stdexcept>

namespace signage {
namespace {

// The cast checks nothing, so `Result` and `Argument` must match the C function's real signature.
// On Linux a lookup through libmpv's handle also searches the libraries it depends on.
template <typename Result, typename Argument>
void callIfPresent(QLibrary& library, const char* name, Argument argument) {
    if (const auto function = library.resolve(name))
        reinterpret_cast<Result (*)(Argument)>(function)(argument);
}

void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

/// On a machine without a sound card or a GPU, the libraries behind libmpv would each write their
/// complaints to stderr at every video.
void silenceDependencies(QLibrary& library) {
    constexpr int ffmpegQuiet = -8;
    constexpr int pipeWireQuiet = 0;
    callIfPresent<void>(library, "av_log_set_level", ffmpegQuiet);
    callIfPresent<void>(library, "pw_log_set_level", pipeWireQuiet);
    callIfPresent<int>(library, "snd_lib_error_set_handler", &ignoreAlsaError);
}

Mpv load() {
    // The upper 16 bits hold the major version: 2.1 is 0x20001 and gives 2, hence libmpv.so.2.
    // QLibrary's destructor does not unload, so the pointers outlive this object.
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
    bind(mpv.setPropertyString, "mpv_set_property_string");
    bind(mpv.getPropertyString, "mpv_get_property_string");
    bind(mpv.free, "mpv_free");
    bind(mpv.commandAsync, "mpv_command_async");
    bind(mpv.observeProperty, "mpv_observe_property");
    bind(mpv.waitEvent, "mpv_wait_event");
    bind(mpv.hookAdd, "mpv_hook_add");
    bind(mpv.hookContinue, "mpv_hook_continue");
    bind(mpv.getTimeUs, "mpv_get_time_us");
    // Looked up without `bind`, which would throw where the function is absent; null selects
    // microseconds.
    mpv.getTimeNs = reinterpret_cast<decltype(mpv.getTimeNs)>(library.resolve("mpv_get_time_ns"));
    bind(mpv.setWakeupCallback, "mpv_set_wakeup_callback");
    bind(mpv.renderContextCreate, "mpv_render_context_create");
    bind(mpv.renderContextSetUpdateCallback, "mpv_render_context_set_update_callback");
    bind(mpv.renderContextUpdate, "mpv_render_context_update");
    bind(mpv.renderContextGetInfo, "mpv_render_context_get_info");
    bind(mpv.renderContextRender, "mpv_render_context_render");
    bind(mpv.renderContextFree, "mpv_render_context_free");
    silenceDependencies(library);
    return mpv;
}

} // namespace

std::chrono::nanoseconds Mpv::frameTime(std::int64_t target) const {
    if (getTimeNs)
        return std::chrono::nanoseconds(target);
    // The conversion to nanoseconds multiplies by 1000: a target of 5000 becomes 5000000.
    return std::chrono::microseconds(target);
}

std::chrono::nanoseconds Mpv::now(mpv_handle* handle) const {
    if (getTimeNs)
        return std::chrono::nanoseconds(getTimeNs(handle));
    return std::chrono::microseconds(getTimeUs(handle));
}

const Mpv& Mpv::library() {
    // Threads that come here together wait for one load. If it throws, nothing is stored and the
    // next call tries again.
    static const Mpv mpv = load();
    return mpv;
}

} // namespace signage
