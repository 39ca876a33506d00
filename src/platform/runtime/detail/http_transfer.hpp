/*
 * Keeps what one request needs while it runs: the reply as it grows, libcurl's objects and the
 * scope of its deferred calls. The object must be held by a `shared_ptr` before `start`, since it
 * takes references to itself. libcurl's callbacks are static and find their transfer through a
 * pointer, so it must not move.
 */
#pragma once

#include "platform/runtime/http.hpp"
#include "platform/runtime/timer.hpp"

#include "platform/runtime/detail/curl_library.hpp"

#include <filesystem>

namespace qm {

class CurlPool;

/// One request, from `start` until it is answered or abandoned; the network host holds it meanwhile.
class HttpTransfer : public std::enable_shared_from_this<HttpTransfer> {
public:
    HttpTransfer(HttpRequest request, Callback<HttpReply> done, Callback<HttpProgress> progress);
    ~HttpTransfer();

    const std::string& url() const { return _request.url; }
    void start();

    static void onFinished(CURL* handle, CURLcode result);

private:
    static std::size_t onData(char* data, std::size_t size, std::size_t count, void* transfer);
    static int onProgress(void* transfer, curl_off_t toLoad, curl_off_t loaded, curl_off_t toSend, curl_off_t sent);

    void startLoaded();
    void readFile(const std::filesystem::path& path);
    void startRemote(bool loopback);
    void attachBody();
    void succeed();
    void fail(HttpError error, std::string text);
    void finish();
    void retire();

    HttpRequest _request;
    Callback<HttpReply> _done;
    Callback<HttpProgress> _progress;
    HttpReply _reply;
    // Tells a reply cut off at the limit from other write errors.
    bool _overflowed = false;
    // Bytes received and sent together, as last seen; a change restarts the silence timer.
    curl_off_t _moved = 0;
    std::size_t _announcedSize = 0;

    // Null until the handle joins the pool.
    CurlPool* _pool = nullptr;
    struct FreeHeaders {
        void operator()(curl_slist* headers) const { curlLibrary().slistFreeAll(headers); }
    };
    struct FreeForm {
        void operator()(curl_mime* form) const { curlLibrary().mimeFree(form); }
    };
    struct FreeHandle {
        void operator()(CURL* handle) const { curlLibrary().easyCleanup(handle); }
    };
    std::unique_ptr<curl_slist, FreeHeaders> _headers;
    std::unique_ptr<curl_mime, FreeForm> _form;
    // Declared after the headers and the form, so that it is freed before them: it points to both.
    std::unique_ptr<CURL, FreeHandle> _handle;

    Scope _scope;
    Token _progressCall;
    Timer _silence;
};

} // namespace qm
