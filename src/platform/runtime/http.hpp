#pragma once

#include "platform/base/bytes.hpp"
#include "platform/base/scope.hpp"
#include "platform/runtime/clock.hpp"

#include <optional>
#include <string>

namespace qm {

/// One file of a multipart form.
struct HttpUpload {
    std::string field;
    std::string fileName;
    std::string contentType;
    Bytes data;
};

struct HttpRequest {
    /// An http or https address, or one that begins with the `address()` of one of the storage's directories.
    std::string url;
    /// Either of these makes it a POST.
    std::optional<std::string> body{};
    std::optional<HttpUpload> upload{};
    std::string contentType = "application/x-www-form-urlencoded";
    /// How long nothing may move, in either direction.
    Milliseconds timeout = 30s;
    std::size_t maxSize = 64 << 20;
};

enum class HttpError {
    NONE,
    /// The address, or one that it redirected to, is not of a kind that may be loaded.
    FORBIDDEN,
    /// No connection, a broken one, a bad certificate, or a local file that cannot be read.
    IO,
    /// The server's status was not one of success.
    STATUS,
    TIMEOUT,
    TOO_LARGE,
};

struct HttpReply {
    HttpError error = HttpError::NONE;
    std::string errorText{};
    /// 0 without an answer from a server.
    int status = 0;
    /// Empty after an error.
    Bytes body{};

    bool ok() const { return error == HttpError::NONE; }
    std::string_view text() const { return asText(body); }
};

struct HttpProgress {
    std::size_t loaded = 0;
    /// 0 while unknown.
    std::size_t total = 0;
};

/// `done` is called once, and never inside the call that makes the request. Cancelling the token, or the end of the
/// callback's scope, abandons the request.
///
///     Http::get(address, {scope(), [this](const HttpReply& reply) { ... }});
namespace Http {

Token send(HttpRequest request, Callback<HttpReply> done, Callback<HttpProgress> progress = {});
Token get(std::string url, Callback<HttpReply> done);
Token post(std::string url, std::string body, Callback<HttpReply> done);

/// Makes the thread on which the HTTP library loads, beside the loop, once the first request needs it, and returns at
/// once; the loop never waits for that load, and the requests made meanwhile go once it is done. A program calls it
/// before it makes other threads or loads other libraries: without it, the first request makes that thread, which
/// waits for any library that another thread is loading.
void prepare();

} // namespace Http

} // namespace qm
