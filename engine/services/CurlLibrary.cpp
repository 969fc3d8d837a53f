/*
 * Loads libcurl at run time and fills a table of function pointers from it. Get runs Open on its
 * first call and keeps the outcome, so later calls return the same table or the same null, and a
 * failed load is not tried again. Open succeeds only when the library and each symbol it lists are
 * found; Bind looks up one symbol and logs it when absent.
 */
#include "engine/services/CurlLibrary.h"

#include "engine/core/Log.h"

#include <dlfcn.h>

#include <optional>
#include <string>

namespace engine {
namespace {

// The soname of libcurl's ABI, unchanged since libcurl 7.16.
constexpr const char* LibraryName = "libcurl.so.4";

template <class Function>
bool Bind(void* library, const char* symbol, Function& function) {
    // The cast takes its type from the field passed in and nothing checks it against the library,
    // so each field's signature must match libcurl's own.
    function = reinterpret_cast<Function>(dlsym(library, symbol));
    if (function == nullptr) {
        LogError(std::string("HTTP: ") + LibraryName + " has no " + symbol + "; web requests fail");
    }
    return function != nullptr;
}

std::optional<CurlLibrary> Open() {
    // Kept loaded to the end: libcurl's threads and global state do not survive an unload.
    void* library = dlopen(LibraryName, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        // Reading dlerror clears it, so the text is fetched once; it may be null, which
        // std::string must not be given.
        const char* why = dlerror();
        LogError(std::string("HTTP: ") + LibraryName + " could not be loaded (" + (why ? why : "unknown") +
                 "); web requests fail");
        return std::nullopt;
    }
    CurlLibrary curl{};
    // The chain stops at the first missing symbol, so one error is logged, not sixteen. A field
    // added to CurlLibrary needs a Bind here, or it stays null.
    const bool bound = Bind(library, "curl_global_init", curl.GlobalInit) &&
                       Bind(library, "curl_global_cleanup", curl.GlobalCleanup) &&
                       Bind(library, "curl_easy_init", curl.EasyInit) &&
                       Bind(library, "curl_easy_cleanup", curl.EasyCleanup) &&
                       Bind(library, "curl_easy_setopt", curl.EasySetopt) &&
                       Bind(library, "curl_easy_getinfo", curl.EasyGetinfo) &&
                       Bind(library, "curl_easy_strerror", curl.EasyStrerror) &&
                       Bind(library, "curl_multi_init", curl.MultiInit) &&
                       Bind(library, "curl_multi_cleanup", curl.MultiCleanup) &&
                       Bind(library, "curl_multi_add_handle", curl.MultiAddHandle) &&
                       Bind(library, "curl_multi_remove_handle", curl.MultiRemoveHandle) &&
                       Bind(library, "curl_multi_perform", curl.MultiPerform) &&
                       Bind(library, "curl_multi_poll", curl.MultiPoll) &&
                       Bind(library, "curl_multi_info_read", curl.MultiInfoRead) &&
                       Bind(library, "curl_slist_append", curl.SlistAppend) &&
                       Bind(library, "curl_slist_free_all", curl.SlistFreeAll);
    if (!bound) {
        return std::nullopt;
    }
    return curl;
}

} // namespace

const CurlLibrary* CurlLibrary::Get() {
    static const std::optional<CurlLibrary> library = Open();
    return library ? &*library : nullptr;
}

} // namespace engine
