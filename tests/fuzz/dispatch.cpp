#include "game/core/logger.hpp"
#include "game/core/new_error.hpp"
#include "game/protocol/server.hpp"

#include <cstdlib>
#include <iostream>

namespace {

using namespace qm;

/// One command of each decoder, and those that have a handler of their own.
constexpr std::string_view COMMANDS[] = {
    "aln.add", "arm.add", "prp.add", "bld.add", "rss.upd", "dqt.add", "fbc.apa", "rtn.rtw", "evn.add", "itm.add",
    "mal.add", "mrq.add", "xch.add", "gnr.add", "pup.add", "qst.add", "rsc.add", "run.add", "evv.add", "unt.upd",
    "usr.mny", "tcc.add", "wld.upd", "scl.atn", "usr.upd", "dof.add", "usr.chb", "tut.upd", "alm.rct", "mal.opn",
};

Ref<Server> startServer() {
    // As on a release server: a decoder goes on after an unknown key, and nothing at all may throw.
    NewError::debugMode = false;
    setFaultSink([](std::string_view what) {
        std::cerr << what << '\n';
        std::abort();
    });
    auto server = make<Server>(ServerHooks{
        .armorSlot = [](int id) { return id % 2 ? std::optional(id % 5) : std::nullopt; },
    });
    server->initialize();
    return server;
}

} // namespace

/// The input is a frame's body. A lone object is also offered to every decoder, so that one mutation reaches them all.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const auto* const server = new Ref<Server>(startServer());
    const auto body = asText({data, size});

    (*server)->setRouletteRunning(size % 2 == 0);
    (*server)->receive(body);
    if (auto message = Json::tryParse(body); message && message->isObject()) {
        Json frame = Json::array();
        for (auto command : COMMANDS) frame.push(message->set(Server::CMD, command));
        (*server)->receive(frame.dump());
    }
    (*server)->setRouletteRunning(false);
    // What the log keeps from one input to the next would look like a leak, and the search for one is slow.
    Logger::reset();
    return 0;
}
