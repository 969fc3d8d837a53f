#pragma once

#include <curl/curl.h>

namespace engine {

// libcurl's entry points, taken from the shared library on first use rather than linked: the
// connectivity check is its only caller and no shipped variant runs it, so a start maps none of
// libcurl's libraries and pays nothing for them.
struct CurlLibrary {
    // Null, after one logged error, when the library or one of its entry points is missing.
    static const CurlLibrary* Get();

    CURLcode (*GlobalInit)(long flags);
    void (*GlobalCleanup)();
    CURL* (*EasyInit)();
    void (*EasyCleanup)(CURL* easy);
    CURLcode (*EasySetopt)(CURL* easy, CURLoption option, ...);
    CURLcode (*EasyGetinfo)(CURL* easy, CURLINFO info, ...);
    const char* (*EasyStrerror)(CURLcode code);
    CURLM* (*MultiInit)();
    CURLMcode (*MultiCleanup)(CURLM* multi);
    CURLMcode (*MultiAddHandle)(CURLM* multi, CURL* easy);
    CURLMcode (*MultiRemoveHandle)(CURLM* multi, CURL* easy);
    CURLMcode (*MultiPerform)(CURLM* multi, int* running);
    CURLMcode (*MultiPoll)(CURLM* multi, curl_waitfd extra[], unsigned int extraCount, int timeoutMs, int* ready);
    CURLMsg* (*MultiInfoRead)(CURLM* multi, int* left);
    curl_slist* (*SlistAppend)(curl_slist* list, const char* text);
    void (*SlistFreeAll)(curl_slist* list);
};

} // namespace engine
