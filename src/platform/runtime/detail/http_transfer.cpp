/*
 * Answers one request from a local file or through libcurl. `start` picks the way: a URL with a
 * local path is read in a later turn, while the others wait for libcurl to load, have their
 * address checked and join the host's pool. From there libcurl drives `onData` and `onProgress`,
 * and `onFinished` sorts the result into success or a kind of failure. Both ends meet in `finish`,
 * which retires the transfer before it hands over the reply; an abandoned request goes through
 * `retire` alone.
 */
#include "platform/runtime/detail/http_transfer.hpp"

#include "platform/base/text.hpp"
#include "platform/runtime/detail/curl_pool.hpp"
#include "platform/runtime/detail/files.hpp"
#include "platform/runtime/detail/network_host.hpp"
#include "platform/runtime/storage.hpp"

namespace qm {
namespace {

constexpr long MAX_REDIRECTS = 8;
constexpr const char* TOO_LARGE_TEXT = "the content is too large";

/// The host of an http or https address, and nothing for any other.
std::optional<std::string> webHost(const std::string& url) {
    const std::string start = text::toLower(url.substr(0, 8));
    if (!start.starts_with("http://") && !start.starts_with("https://")) return std::nullopt;
    // `c_str` ends at the first zero, so libcurl would see a shorter address than the string that
    // was given.
    if (url.find('\0') != std::string::npos) return std::nullopt;

    const std::unique_ptr<CURLU, decltype(curlLibrary().urlCleanup)> parsed(curlLibrary().url(),
                                                                            curlLibrary().urlCleanup);
    char* host = nullptr;
    if (curlLibrary().urlSet(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return std::nullopt;
    if (curlLibrary().urlGet(parsed.get(), CURLUPART_HOST, &host, 0) != CURLUE_OK) return std::nullopt;
    const std::unique_ptr<char, decltype(curlLibrary().free)> owner(host, curlLibrary().free);
    return host;
}

} // namespace

HttpTransfer::HttpTransfer(HttpRequest request, Callback<HttpReply> done, Callback<HttpProgress> progress)
    : _request(std::move(request)),
      _done(std::move(done)),
      _progress(std::move(progress)),
      _silence(_scope, _request.timeout, Timer::ONCE, [this] { fail(HttpError::TIMEOUT, "timed out"); }) {}

HttpTransfer::~HttpTransfer() {
    // Done before the members go, so the handle leaves the pool before it is cleaned up. `_pool`
    // is null for a file, and for a request that ended before it was added.
    if (_pool) _pool->remove(_handle.get());
}

void HttpTransfer::start() {
    // Held weakly, so that the callback does not keep alive a transfer that the host has dropped.
    _done.onCancel([weak = weak_from_this()] {
        if (const auto self = weak.lock()) self->retire();
    });
    if (const auto path = storage().localPath(_request.url); path && !_request.body && !_request.upload) {
        soon(_scope, [this, path] { readFile(*path); });
        return;
    }
    networkHost().whenCurlLoaded({_scope, [this] { startLoaded(); }});
}

void HttpTransfer::startLoaded() {
    if (const std::string& failure = curlLibrary().failure; !failure.empty()) {
        soon(_scope, [this, failure] { fail(HttpError::IO, failure); });
        return;
    }
    _request.url = text::replaceAll(_request.url, " ", "%20");
    if (const auto host = webHost(_request.url)) return startRemote(host == "127.0.0.1" || host == "localhost");
    soon(_scope, [this] { fail(HttpError::FORBIDDEN, "not an address that may be loaded"); });
}

void HttpTransfer::readFile(const std::filesystem::path& path) {
    std::error_code error;
    // On an error `file_size` gives the largest number there is, which would pass for too large;
    // the read below reports the failure instead.
    if (std::filesystem::file_size(path, error) > _request.maxSize && !error) {
        return fail(HttpError::TOO_LARGE, TOO_LARGE_TEXT);
    }
    auto content = files::read(path);
    if (!content) return fail(HttpError::IO, "cannot read the file");
    _reply.body = std::move(*content);
    succeed();
}

void HttpTransfer::startRemote(bool loopback) {
    CurlPool& pool = networkHost().curl();
    _handle.reset(curlLibrary().easyInit());
    CURL* handle = _handle.get();
    curlLibrary().easySetopt(handle, CURLOPT_PRIVATE, this);
    curlLibrary().easySetopt(handle, CURLOPT_URL, _request.url.c_str());
    curlLibrary().easySetopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curlLibrary().easySetopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curlLibrary().easySetopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    curlLibrary().easySetopt(handle, CURLOPT_MAXREDIRS, MAX_REDIRECTS);
    curlLibrary().easySetopt(handle, CURLOPT_ACCEPT_ENCODING, "");
    curlLibrary().easySetopt(handle, CURLOPT_NOSIGNAL, 1L);
    // Abandoning a request must not wait for its name's look-up.
    curlLibrary().easySetopt(handle, CURLOPT_QUICK_EXIT, 1L);
    // Refuses by the announced length. `onData` counts what arrives, for a length that is missing
    // or is that of compressed content.
    curlLibrary().easySetopt(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(_request.maxSize));
    curlLibrary().easySetopt(handle, CURLOPT_WRITEFUNCTION, &HttpTransfer::onData);
    curlLibrary().easySetopt(handle, CURLOPT_WRITEDATA, this);
    curlLibrary().easySetopt(handle, CURLOPT_XFERINFOFUNCTION, &HttpTransfer::onProgress);
    curlLibrary().easySetopt(handle, CURLOPT_XFERINFODATA, this);
    curlLibrary().easySetopt(handle, CURLOPT_NOPROGRESS, 0L);
    // Keeps a proxy from the environment out of the way of a local server. For other hosts the
    // option stays unset, since it would replace the environment's own exceptions.
    if (loopback) curlLibrary().easySetopt(handle, CURLOPT_NOPROXY, "127.0.0.1,localhost");
    attachBody();

    _silence.start();
    _pool = &pool;
    pool.add(handle);
}

void HttpTransfer::attachBody() {
    _headers.reset(curlLibrary().slistAppend(nullptr, "Expect:"));
    if (const auto& upload = _request.upload) {
        _form.reset(curlLibrary().mimeInit(_handle.get()));
        curl_mimepart* part = curlLibrary().mimeAddpart(_form.get());
        curlLibrary().mimeName(part, upload->field.c_str());
        curlLibrary().mimeFilename(part, upload->fileName.c_str());
        curlLibrary().mimeType(part, upload->contentType.c_str());
        curlLibrary().mimeData(part, asText(upload->data).data(), upload->data.size());
        curlLibrary().easySetopt(_handle.get(), CURLOPT_MIMEPOST, _form.get());
    } else if (const auto& body = _request.body) {
        // Appending to a list that has an entry keeps its head, so `_headers` still owns the
        // whole.
        curlLibrary().slistAppend(_headers.get(), ("Content-Type: " + _request.contentType).c_str());
        // The size is given because the body may hold zero bytes. libcurl does not copy the body,
        // so `_request` has to keep it unchanged while the transfer runs.
        curlLibrary().easySetopt(_handle.get(), CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body->size()));
        curlLibrary().easySetopt(_handle.get(), CURLOPT_POSTFIELDS, body->data());
    }
    curlLibrary().easySetopt(_handle.get(), CURLOPT_HTTPHEADER, _headers.get());
}

std::size_t HttpTransfer::onData(char* data, std::size_t size, std::size_t count, void* transfer) {
    auto& self = *static_cast<HttpTransfer*>(transfer);
    // With 90 bytes held and a limit of 100, a piece of 20 makes 110: nothing of it is kept, and
    // the 0 returned makes libcurl end the transfer with a write error.
    self._overflowed = self._reply.body.size() + size * count > self._request.maxSize;
    if (self._overflowed) return 0;
    append(self._reply.body, std::string_view(data, size * count));
    return size * count;
}

int HttpTransfer::onProgress(void* transfer, curl_off_t toLoad, curl_off_t loaded, curl_off_t, curl_off_t sent) {
    auto& self = *static_cast<HttpTransfer*>(transfer);
    self._announcedSize = static_cast<std::size_t>(toLoad);
    // Either nothing new has moved, or a report is already waiting and will read the sizes when
    // its turn comes.
    if (std::exchange(self._moved, loaded + sent) == loaded + sent || self._progressCall.active()) return 0;
    // Later, because the listener may abandon the request, which libcurl forbids inside its own callbacks.
    self._progressCall = soon(self._scope, [&self] {
        self._silence.restart();
        self._progress({self._reply.body.size(), self._announcedSize});
    });
    return 0;
}

void HttpTransfer::onFinished(CURL* handle, CURLcode result) {
    char* transfer = nullptr;
    long status = 0;
    curlLibrary().easyGetinfo(handle, CURLINFO_PRIVATE, &transfer);
    curlLibrary().easyGetinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    auto& self = *reinterpret_cast<HttpTransfer*>(transfer);
    self._reply.status = static_cast<int>(status);

    // Comes first, because a refused piece ends as a write error, which would otherwise count as
    // IO.
    if (self._overflowed || result == CURLE_FILESIZE_EXCEEDED) return self.fail(HttpError::TOO_LARGE, TOO_LARGE_TEXT);
    if (result == CURLE_UNSUPPORTED_PROTOCOL)
        return self.fail(HttpError::FORBIDDEN, curlLibrary().easyStrerror(result));
    if (result != CURLE_OK) return self.fail(HttpError::IO, curlLibrary().easyStrerror(result));
    // 204 / 100 is 2 and passes; 304 / 100 is 3 and fails.
    if (status / 100 != 2) return self.fail(HttpError::STATUS, "HTTP status " + std::to_string(status));
    self.succeed();
}

void HttpTransfer::succeed() {
    // The listener may abandon the request, which drops the host's reference while this still
    // runs.
    const auto keepAlive = shared_from_this();
    _progress({_reply.body.size(), _reply.body.size()});
    finish();
}

void HttpTransfer::fail(HttpError error, std::string text) {
    // A failed reply loses its body but keeps the status received so far.
    _reply = {.error = error, .errorText = std::move(text), .status = _reply.status};
    finish();
}

void HttpTransfer::finish() {
    // The host's may be the last reference, and `retire` gives it up before `_done` is called.
    const auto keepAlive = shared_from_this();
    retire();
    _done.finish(std::move(_reply));
}

void HttpTransfer::retire() {
    _scope.close();
    std::erase(networkHost().transfers, shared_from_this());
}

} // namespace qm
