/*
 * Plays the game off screen for whoever writes commands to standard input. The options fill one
 * DriverOptions, a Driver is built from it and started, and then the loop takes a line at a time,
 * hands it to runCommand and writes the answer as JSON to standard output. The end of the input
 * ends the run with 0.
 */
#include "app/screen_size.hpp"
#include "game/core/logger.hpp"
#include "platform/base/text.hpp"
#include "sandbox/driver/commands.hpp"
#include "sandbox/page/network_page.hpp"

#include <CLI/CLI.hpp>

#include <iostream>

int main(int argc, char** argv) {
    using namespace qm;
    using namespace qm::sandbox;

    DriverOptions options;
    std::string player = "veteran";
    std::string size = "768x1024";
    bool verbose = false;
    CLI::App flags("Plays Quillmoor off screen by the commands on standard input; see docs/sandbox.md.");
    flags.add_option("--player", player, "Who plays")->check(CLI::IsMember({"new", "veteran"}))->capture_default_str();
    flags.add_option("--size", size, "The screen in pixels")->type_name("WxH")->capture_default_str();
    flags.add_option("--seed", options.seed, "Of the client's, the server's and the monkey's dice");
    flags.add_option("--pack", options.pack, "Another pack than this build's");
    flags.add_flag("--verbose", verbose, "Copies the client's log to standard error");
    std::string web;
    flags.add_option("--web", web, "The client runs in a network's page: vk, mr, odnoklassniki or facebook")
        ->check(CLI::IsMember({"vk", "mr", "odnoklassniki", "facebook"}));
    flags.add_option("--web-user", options.webUser, "The network's account that plays, from 1")->capture_default_str();
    // Returns from main on a bad option or on --help, so these end the program with CLI11's own
    // text and exit code, not with JSON.
    CLI11_PARSE(flags, argc, argv);

    try {
        options.player = player == "new" ? PlayerKind::NEW : PlayerKind::VETERAN;
        options.size = parseScreenSize(size);
        options.web = pageNetworkOf(web);
        Driver driver(options);
        if (verbose) Logger::setDebugOutput(stderr);
        driver.start();
        for (std::string line; std::getline(std::cin, line);) {
            if (text::trim(line).empty()) continue;
            // No handler stands inside the loop: an exception that leaves a command ends the run
            // with the later lines unread.
            Json answer = runCommand(driver, text::trim(line));
            if (const auto faults = driver.takeFaults(); !faults.empty()) answer.set("faults", Json::arrayOf(faults));
            // The flush matters: a program that waits at the other end of a pipe for this answer
            // would otherwise hang.
            std::cout << answer << std::endl;
        }
        return 0;
    } catch (const std::exception& error) {
        std::cout << Json::object({{"error", error.what()}}) << std::endl;
        return 1;
    }
}
