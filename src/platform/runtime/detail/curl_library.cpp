/*
 * Finds libcurl's functions at run time and keeps them in one static `CurlLibrary`, filled by
 * whichever thread asks first. `Loader` has a thread that sleeps until the first request, loads
 * the library without holding its lock, and then runs the calls queued meanwhile. The `ready` flag
 * links the two: it shows whether loading is over without waiting for it.
 */
#include "platform/runtime/detail/curl_library.hpp"

#include "platform/runtime/detail/loaded_library.hpp"

#include <fmt/format.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace qm {
namespace {

constexpr const char* CURL_LIBRARY = "libcurl.so.4";

// Goes from false to true once and stays so, after a failed load as well; whoever needs the
// library still has to look at `failure`.
std::atomic<bool> ready = false;

/// The thread that loads the library beside the loop, and the calls that wait for it.
class Loader {
public:
    // The thread may use the mutex and the queue at once, which is fine because `_thread` is
    // declared last and so is started last.
    Loader() : _thread([this](const std::stop_token& stop) { run(stop); }) {}
    Loader(const Loader&) = delete;

    void load(const void* owner, std::function<void()> then) {
        {
            const std::lock_guard lock(_mutex);
            // Read under the lock, since the thread calls what waits under it only once the library is loaded.
            if (!curlLibraryLoaded()) {
                _calls.emplace_back(owner, std::move(then));
                _asked = true;
                _wake.notify_one();
                return;
            }
        }
        // Runs after the lock is released, so here `then` may itself call `load` or `forget`.
        then();
    }

    // Waits while the thread is running queued calls, so on return no call of this owner is still
    // under way.
    void forget(const void* owner) {
        const std::lock_guard lock(_mutex);
        std::erase_if(_calls, [owner](const auto& call) { return call.first == owner; });
    }

private:
    void run(const std::stop_token& stop) {
        {
            std::unique_lock lock(_mutex);
            // False means that a stop came before any request: the program can end without loading
            // the library.
            if (!_wake.wait(lock, stop, [this] { return _asked; })) return;
        }
        // Loaded without the lock, so that `load` and `forget` need not wait. A call queued
        // meanwhile is picked up below, and one that takes the lock later finds `ready` set.
        curlLibrary();
        const std::lock_guard lock(_mutex);
        // These run with the lock held, which `forget` relies on. They must not call `load` or
        // `forget`, which would lock the same mutex again, nor throw, which would end the program.
        for (auto& [owner, then] : std::exchange(_calls, {})) then();
    }

    std::mutex _mutex;
    // The `_any` form is the one whose wait takes a stop token.
    std::condition_variable_any _wake;
    bool _asked = false;
    std::vector<std::pair<const void*, std::function<void()>>> _calls;
    std::jthread _thread; ///< last, to be joined before the rest goes
};

Loader& loader() {
    static Loader made;
    return made;
}

} // namespace

const CurlLibrary& curlLibrary() {
    // The language makes initialization of a local static happen once and has other threads wait
    // for it.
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
        // `globalInit` may be null if anything was not found, so the failure is tested first. The
        // set-up belongs in this initializer because it has to precede other use of libcurl.
        if (library.failure.empty() && globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            library.failure = fmt::format("{} could not be set up", CURL_LIBRARY);
        }
        return library;
    }();
    // Set only after the static is complete, so whoever sees it true gets the library without a
    // wait.
    ready = true;
    return loaded;
}

bool curlLibraryLoaded() {
    return ready;
}

void makeCurlLibraryLoader() {
    loader();
}

void loadCurlLibraryBeside(const void* owner, std::function<void()> then) {
    loader().load(owner, std::move(then));
}

void forgetCurlLibraryCalls(const void* owner) {
    loader().forget(owner);
}

} // namespace qm
