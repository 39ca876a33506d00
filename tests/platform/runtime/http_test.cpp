/*
 * Sends requests through `Http` to a local peer and checks the replies, the errors and the moments
 * at which callbacks may run. Most tests go through `fetch`, which starts a request, lets the loop
 * settle and hands back the stored reply; those about time or cancelling call `start` and move the
 * clock themselves. Callbacks belong to a scope, and clearing that scope or relaunching must
 * silence them. Several tests make requests before the HTTP library has loaded, when they have to
 * wait in order.
 */
#include "platform/runtime/detail/curl_library.hpp"
#include "platform/runtime/http.hpp"
#include "platform/runtime/network.hpp"
#include "support/runtime/runtime_test.hpp"

#include <gmock/gmock.h>

#include <chrono>
#include <thread>

namespace qm {
namespace {

using test::HttpPeer;
using testing::HasSubstr;
using Fault = HttpPeer::Fault;

class HttpTest : public test::RuntimeTest {
protected:
    // Forgets the former reply, so that one found afterwards belongs to this request. `_progress`
    // is not reset and keeps the last report of whichever request made one.
    Token start(HttpRequest request) {
        _reply.reset();
        return Http::send(std::move(request), {scope(), [this](HttpReply reply) { _reply = std::move(reply); }},
                          {scope(), [this](HttpProgress progress) { _progress = progress; }});
    }

    HttpReply fetch(HttpRequest request) {
        start(std::move(request));
        // A reply must never come from inside `send`, even for an address that is refused at once.
        EXPECT_FALSE(_reply);
        settle();
        // Throws if the request is still unanswered after settling, so a stalled one needs `start`
        // and `advance` instead.
        return _reply.value();
    }

    HttpPeer _peer;
    std::optional<HttpReply> _reply;
    HttpProgress _progress;
};

TEST_F(HttpTest, GetsThroughARedirect) {
    const std::string large(3'000'000, 'x');
    _peer.reply("/old", {.status = 302, .headers = {{"Location", "/new?v=2"}}});
    _peer.serve("/new", large);
    // Compared inside `EXPECT_TRUE`, since `EXPECT_EQ` would print both texts of three million
    // characters on a mismatch.
    EXPECT_TRUE(fetch({_peer.url("/old")}).text() == large);
    EXPECT_EQ(_peer.requests().back().query, "v=2");
    EXPECT_EQ(_progress.loaded, large.size());
}

TEST_F(HttpTest, PostsABodyOrAFile) {
    _peer.on("/echo", [](const HttpPeer::Request& request) { return HttpPeer::Reply{request.body}; });
    // The length is given because the text holds a null byte, at which a plain C string would end:
    // five characters, the null, a space, "1" and "}" make nine.
    const std::string body("{\"a\":\0 1}", 9);
    EXPECT_EQ(fetch({_peer.url("/echo"), body}).text(), body);
    EXPECT_EQ(_peer.requests().back().method, "POST");

    // With `upload` in place of a body the request goes out as a multipart form, each part with
    // its field name, file name and type.
    const auto reply = fetch({.url = _peer.url("/echo"), .upload = {{"photo", "a.png", "image/png", toBytes("PIX")}}});
    EXPECT_THAT(reply.text(),
                HasSubstr("name=\"photo\"; filename=\"a.png\"\r\nContent-Type: image/png\r\n\r\nPIX\r\n"));
}

TEST_F(HttpTest, TellsEachFailure) {
    const std::string large(2000, 'x');
    // The limit below is 1000 bytes, and the 2000-byte body breaks it twice: once with its length
    // announced and once without, where only counting the arriving bytes can tell. The redirect to
    // "/" leads back to itself and has to end as an error rather than go round for ever. A
    // redirect to a file address is refused just as a direct request for one is.
    const std::pair<HttpPeer::Reply, HttpError> cases[] = {
        {{.body = "gone", .status = 404}, HttpError::STATUS},
        {{.fault = Fault::DROP}, HttpError::IO},
        {{.body = "half of this", .fault = Fault::CUT_SHORT}, HttpError::IO},
        {{.body = large}, HttpError::TOO_LARGE},
        {{.body = large, .fault = Fault::NO_LENGTH}, HttpError::TOO_LARGE},
        {{.status = 302, .headers = {{"Location", "/"}}}, HttpError::IO},
        {{.status = 302, .headers = {{"Location", "file:///etc/hostname"}}}, HttpError::FORBIDDEN},
    };
    for (const auto& [answer, error] : cases) {
        _peer.reply("/", answer);
        const auto reply = fetch({.url = _peer.url(), .maxSize = 1000});
        EXPECT_EQ(reply.error, error) << reply.errorText;
        // A failed reply carries no body, not even the "gone" that came with the 404 or the part
        // that arrived before the connection was cut.
        EXPECT_TRUE(reply.body.empty());
    }
    EXPECT_EQ(fetch({"http://127.0.0.1:" + std::to_string(test::TcpPeer::refusingPort())}).error, HttpError::IO);
}

TEST_F(HttpTest, AStalledRequestTimesOutOnTheVirtualClock) {
    _peer.reply("/", {.fault = Fault::STALL});
    start({.url = _peer.url(), .timeout = 5s});
    // At 4.9 of the 5 seconds the request is still listed as active; the next 100 ms bring it
    // exactly to its limit.
    advance(4900ms);
    EXPECT_THAT(networkActivity().requests, testing::ElementsAre(_peer.url()));
    advance(100ms);
    EXPECT_EQ(_reply.value().error, HttpError::TIMEOUT);
}

TEST_F(HttpTest, NeverCallsBackOnceCancelledOrOwnerless) {
    _peer.reply("/", {.body = "late", .fault = Fault::STALL});
    // Three ways to lose interest: cancelling the token, clearing the scope that owns the
    // callbacks, and ending the whole runtime.
    const std::function<void(Token)> endings[] = {
        [](Token token) { token.cancel(); },
        [this](Token) { scope().clear(); },
        [this](Token) { relaunch(); },
    };
    for (const auto& end : endings) {
        const Token token = start({_peer.url()});
        settle();
        end(token);
        EXPECT_TRUE(networkActivity().requests.empty());
        // The peer answers only now, after the request was given up, and the minute that follows
        // leaves time for a late reply to show itself.
        _peer.release();
        advance(60s);
        EXPECT_FALSE(_reply);
    }
}

// The HTTP library loads beside the loop, and the requests made meanwhile go once it is in; one whose owner goes, or
// whose runtime ends, before then is never answered.
TEST_F(HttpTest, RequestsMadeWhileTheLibraryLoadsGoOnceItIsIn) {
    _peer.serve("/a", "first");
    _peer.serve("/b", "second");
    std::vector<std::string> answers;
    const auto keep = [&answers](const HttpReply& reply) { answers.emplace_back(reply.text()); };
    Scope gone;
    Http::get(_peer.url("/gone"), {gone, [](const HttpReply&) { FAIL(); }});
    Http::get(_peer.url("/a"), {scope(), keep});
    Http::get(_peer.url("/b"), {scope(), keep});
    // The owner goes before the loop has run, so its request is still waiting for the library.
    gone.clear();
    settle();
    // Two transfers run side by side and may finish in either order.
    EXPECT_THAT(answers, testing::UnorderedElementsAre("first", "second"));
    // The abandoned request was not merely left unanswered; it never reached the peer.
    EXPECT_EQ(_peer.requests().size(), 2u);
}

// The library may be in before the loop has heard of it: a request made then goes after those that were waiting, as
// their answers show, which come in the order in which the requests went.
TEST_F(HttpTest, ARequestMadeAsTheLibraryComesInGoesAfterThoseThatWaited) {
    using namespace std::chrono_literals;
    std::vector<std::string> answered;
    const auto request = [&](std::string name) {
        // The scheme is refused without any transfer, so network speed cannot change the order of
        // the answers.
        Http::get("gopher://" + name + "/", {scope(), [&answered, name](const HttpReply& reply) {
                                                 EXPECT_EQ(reply.error, HttpError::FORBIDDEN);
                                                 answered.push_back(name);
                                             }});
    };
    request("first");
    request("second");
    // The loop is not polled meanwhile, and so has not heard of the load.
    for (const auto begin = std::chrono::steady_clock::now();
         !curlLibraryLoaded() && std::chrono::steady_clock::now() - begin < 10s;) {
        std::this_thread::sleep_for(1ms);
    }
    // Without this the wait above could run out unnoticed, and the third request would simply
    // queue behind the others, proving nothing about the case in question.
    ASSERT_TRUE(curlLibraryLoaded());
    request("third");
    settle();
    EXPECT_THAT(answered, testing::ElementsAre("first", "second", "third"));
}

TEST_F(HttpTest, ARuntimeMayEndWhileTheLibraryLoads) {
    _peer.serve("/", "answered");
    Http::get(_peer.url(), {scope(), [](const HttpReply&) { FAIL(); }});
    relaunch();
    EXPECT_EQ(fetch({_peer.url()}).text(), "answered");
    // Only the second runtime's request arrives; the one that was waiting went with the first
    // runtime.
    EXPECT_EQ(_peer.requests().size(), 1u);
}

TEST_F(HttpTest, AProgressListenerMayAbandonTheRequest) {
    _peer.serve("/", std::string(3'000'000, 'x'));
    // The listener destroys the scope that owns it while it is being called, and the reply
    // callback must then stay silent.
    Http::send({_peer.url()}, {scope(), [](const HttpReply&) { FAIL(); }},
               {scope(), [this](HttpProgress) { scope().clear(); }});
    settle();
}

TEST_F(HttpTest, ReadsTheDiskOnlyThroughADirectorysOwnAddress) {
    const Directory& files = storage().files();
    ASSERT_TRUE(files.write("a/b.txt", "stored"));
    test::writeFile(applicationDirectory() / "c.txt", "shipped");
    test::writeFile(dataDirectory() / "outside", "secret");

    // A query is ignored when the file is looked up, so "?0.5" still finds b.txt.
    EXPECT_EQ(fetch({files.address() + "a/b.txt?0.5"}).text(), "stored");
    EXPECT_EQ(fetch({storage().application().address() + "c.txt"}).text(), "shipped");
    // A folder is inside the allowed area but cannot be read as a file, hence an I/O error and not
    // a refusal.
    EXPECT_EQ(fetch({files.address() + "a"}).error, HttpError::IO);
    // The size limit holds for local files too: "stored" is six bytes against two.
    EXPECT_EQ(fetch({.url = files.address() + "a/b.txt", .maxSize = 2}).error, HttpError::TOO_LARGE);

    const std::string path = (files.root() / "a/b.txt").string();
    // Knowing a file's real path gives no access to it, whether bare, as a file address or
    // appended to the directory's own address. Climbing out with "..", a relative name, another
    // scheme and an empty address are refused likewise.
    for (const std::string& url : {files.address() + "../outside", files.address() + path, path, "file://" + path,
                                   std::string("storage://0000000000000000/a/b.txt"), std::string("a/b.txt"),
                                   std::string("ftp://127.0.0.1/a"), std::string()}) {
        EXPECT_EQ(fetch({url}).error, HttpError::FORBIDDEN) << url;
    }
}

} // namespace
} // namespace qm
