/*
 * Turns the command line into a `ServerOptions`, builds a `SandboxServer` on one `io_context` and
 * runs that context on the main thread until SIGINT or SIGTERM stops it. An exception from the
 * server's construction or from a handler in the loop ends the process with code 1.
 */
#include "sandbox/server/sandbox_server.hpp"

#include <CLI/CLI.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/signal_set.hpp>

#include <iostream>

int main(int argc, char** argv) {
    using namespace qm::sandbox;

    ServerOptions options;
    std::string player = "new";
    CLI::App app("A local realm for the Quillmoor client. Its first line of output is the client's --config-url.");
    app.add_option("--pack", options.pack, "The folder that quillmoor-pack wrote")->required();
    app.add_option("--state", options.stateFile, "Keeps the realm in this file");
    app.add_option("--player", player, "What an unknown player starts as")->check(CLI::IsMember({"new", "veteran"}));
    app.add_option("--port", options.port, "The web server's port; any free one by default")
        ->check(CLI::Range(0, 65535));
    app.add_option("--type", options.serverType, "1 development, 2 QA, 3 release")->check(CLI::Range(1, 3));
    app.add_option("--settings", options.settingsFile, "The client's settings, for the secrets that both ends know");
    app.add_option("--seed", options.seed, "Of a new realm's dice and world");
    // Returns from `main` on a bad option or on --help, so nothing below runs then.
    CLI11_PARSE(app, argc, argv);
    options.player = player == "veteran" ? PlayerKind::VETERAN : PlayerKind::NEW;

    try {
        boost::asio::io_context io;
        boost::asio::signal_set signals(io, SIGINT, SIGTERM);
        signals.async_wait([&](const auto&, int) { io.stop(); });
        const SandboxServer server(io, std::move(options));
        // `endl` flushes, so that a process reading this through a pipe has the address before
        // `run` blocks.
        std::cout << server.configUrl() << std::endl;
        io.run();
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "quillmoor-sandbox: " << error.what() << '\n';
        return 1;
    }
}
