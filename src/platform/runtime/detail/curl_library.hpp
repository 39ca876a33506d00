#pragma once

#include <curl/curl.h>

#include <functional>
#include <string>

namespace qm {

/// libcurl, loaded on first use rather than with the program: with its TLS, name and compression libraries it is some
/// twenty libraries, whose loading, relocation and set-up would otherwise all come before a start could begin.
struct CurlLibrary {
    decltype(&curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
    decltype(&curl_easy_init) easyInit = nullptr;
    decltype(&curl_easy_setopt) easySetopt = nullptr;
    decltype(&curl_easy_strerror) easyStrerror = nullptr;
    decltype(&curl_free) free = nullptr;
    decltype(&curl_mime_addpart) mimeAddpart = nullptr;
    decltype(&curl_mime_data) mimeData = nullptr;
    decltype(&curl_mime_filename) mimeFilename = nullptr;
    decltype(&curl_mime_free) mimeFree = nullptr;
    decltype(&curl_mime_init) mimeInit = nullptr;
    decltype(&curl_mime_name) mimeName = nullptr;
    decltype(&curl_mime_type) mimeType = nullptr;
    decltype(&curl_multi_add_handle) multiAddHandle = nullptr;
    decltype(&curl_multi_cleanup) multiCleanup = nullptr;
    decltype(&curl_multi_info_read) multiInfoRead = nullptr;
    decltype(&curl_multi_init) multiInit = nullptr;
    decltype(&curl_multi_remove_handle) multiRemoveHandle = nullptr;
    decltype(&curl_multi_setopt) multiSetopt = nullptr;
    decltype(&curl_multi_socket_action) multiSocketAction = nullptr;
    decltype(&curl_slist_append) slistAppend = nullptr;
    decltype(&curl_slist_free_all) slistFreeAll = nullptr;
    decltype(&curl_url) url = nullptr;
    decltype(&curl_url_cleanup) urlCleanup = nullptr;
    decltype(&curl_url_get) urlGet = nullptr;
    decltype(&curl_url_set) urlSet = nullptr;
    std::string failure; ///< why it is not there; empty once it is loaded, whole and set up
};

/// Loads and sets up the library on the first call, from any thread; a call meanwhile on another thread waits for it.
/// It stays loaded. Its functions may be called only where `failure` is empty.
const CurlLibrary& curlLibrary();

/// Whether `curlLibrary()` returns at once: the library is loaded, or could not be.
bool curlLibraryLoaded();

/// Makes, once, the thread on which `loadCurlLibraryBeside` loads the library, and returns at once; until asked, the
/// thread only waits. A load holds the dynamic loader's locks throughout, and whatever takes them meanwhile waits for
/// all of it: a new thread, a thread's first thread-local object, another library's load. Made early, the thread
/// spares the first request a wait for a library that another thread is loading.
void makeCurlLibraryLoader();

/// Has that thread load the library, making it if need be, and calls `then` there once the library is loaded, or
/// could not be; where it is so already, calls `then` at once on the calling thread. `owner` is the caller's, for
/// `forgetCurlLibraryCalls`.
void loadCurlLibraryBeside(const void* owner, std::function<void()> then);

/// Takes back what `owner` asked of `loadCurlLibraryBeside` and is not yet called: once this returns, none of it is.
void forgetCurlLibraryCalls(const void* owner);

} // namespace qm
