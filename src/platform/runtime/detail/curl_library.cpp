#include "platform/runtime/detail/curl_library.hpp"

#include "platform/runtime/detail/loaded_library.hpp"

#include <fmt/format.h>

namespace qm {
namespace {

constexpr const char* CURL_LIBRARY = "libcurl.so.4";

} // namespace

const CurlLibrary& curlLibrary() {
    static const CurlLibrary loaded = [] {
        CurlLibrary library;
        LoadedLibrary handle(CURL_LIBRARY);
        decltype(&curl_global_init) globalInit = nullptr;
        handle.find(globalInit, "curl_global_init");
        handle.find(library.easyCleanup, "curl_easy_cleanup");
        handle.find(library.easyGetinfo, "curl_easy_getinfo");
        handle.find(library.easyInit, "curl_easy_init");
        handle.find(library.easySetopt, "curl_easy_setopt");
        handle.find(library.easyStrerror, "curl_easy_strerror");
        handle.find(library.free, "curl_free");
        handle.find(library.mimeAddpart, "curl_mime_addpart");
        handle.find(library.mimeData, "curl_mime_data");
        handle.find(library.mimeFilename, "curl_mime_filename");
        handle.find(library.mimeFree, "curl_mime_free");
        handle.find(library.mimeInit, "curl_mime_init");
        handle.find(library.mimeName, "curl_mime_name");
        handle.find(library.mimeType, "curl_mime_type");
        handle.find(library.multiAddHandle, "curl_multi_add_handle");
        handle.find(library.multiCleanup, "curl_multi_cleanup");
        handle.find(library.multiInfoRead, "curl_multi_info_read");
        handle.find(library.multiInit, "curl_multi_init");
        handle.find(library.multiRemoveHandle, "curl_multi_remove_handle");
        handle.find(library.multiSetopt, "curl_multi_setopt");
        handle.find(library.multiSocketAction, "curl_multi_socket_action");
        handle.find(library.slistAppend, "curl_slist_append");
        handle.find(library.slistFreeAll, "curl_slist_free_all");
        handle.find(library.url, "curl_url");
        handle.find(library.urlCleanup, "curl_url_cleanup");
        handle.find(library.urlGet, "curl_url_get");
        handle.find(library.urlSet, "curl_url_set");
        library.failure = handle.failure();
        if (library.failure.empty() && globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            library.failure = fmt::format("{} could not be set up", CURL_LIBRARY);
        }
        return library;
    }();
    return loaded;
}

} // namespace qm
