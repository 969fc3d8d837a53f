#include "engine/desktop/AlsaMessages.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>

#include <dlfcn.h>

namespace engine::desktop {
namespace {

// snd_lib_error_handler_t and snd_lib_error_set_handler as asoundlib.h declares them; the
// library is looked up at run time, as SDL loads it, so the build needs no ALSA headers.
using ErrorHandler = void (*)(const char* file, int line, const char* function, int error, const char* format, ...);
using SetErrorHandler = int (*)(ErrorHandler handler);

struct Caught {
    std::mutex Mutex;
    std::string Last;
};

Caught& State() {
    static Caught state;
    return state;
}

// Called on whichever thread ALSA runs, SDL's device scan too.
void Catch(const char*, int, const char*, int error, const char* format, ...) {
    char text[512];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    std::string message(text);
    if (error != 0) {
        message += ": ";
        message += std::strerror(error);
    }
    std::lock_guard lock(State().Mutex);
    State().Last = std::move(message);
}

// Null when the library is not installed. It stays loaded, as SDL keeps it while audio runs.
SetErrorHandler HookSetter() {
    static const SetErrorHandler setter = [] {
        void* library = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
        return library == nullptr ? nullptr
                                  : reinterpret_cast<SetErrorHandler>(dlsym(library, "snd_lib_error_set_handler"));
    }();
    return setter;
}

} // namespace

AlsaMessages::AlsaMessages() {
    if (const SetErrorHandler set = HookSetter()) {
        set(&Catch);
    }
}

AlsaMessages::~AlsaMessages() {
    if (const SetErrorHandler set = HookSetter()) {
        set(nullptr); // ALSA's default handler
    }
    std::lock_guard lock(State().Mutex);
    State().Last.clear();
}

std::string AlsaMessages::Last() const {
    std::lock_guard lock(State().Mutex);
    return State().Last;
}

} // namespace engine::desktop
