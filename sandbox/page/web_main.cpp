/*
 * Parses the flags, loads the settings and sets up the device, then asks the sandbox over HTTP for
 * an account's launch data. The reply's handler opens the page, plays it into the device's page
 * script and only then constructs the application, all from inside the main loop. The handler
 * shares main's locals by reference and leaves its failures as text, which main throws once the
 * loop has ended.
 */
#include "app/application.hpp"
#include "app/screen_size.hpp"
#include "game/core/logger.hpp"
#include "platform/display/text/bitmap_font.hpp"
#include "platform/html/html_web_view.hpp"
#include "platform/runtime/desktop/desktop_device.hpp"
#include "platform/runtime/http.hpp"
#include "platform/runtime/runtime.hpp"
#include "sandbox/page/network_page.hpp"

#include <CLI/CLI.hpp>

#include <csignal>
#include <iostream>

// The client as it runs in a social network's web page: the device build's main, with the sandbox's page of that
// network in its device. The page comes from the sandbox's launch of an account, then the client starts in it.

namespace {

using namespace qm;

// Written by the signal handler and polled by the frame hook; a handler may do little more than
// set a flag of this type.
volatile std::sig_atomic_t interrupted = 0;

// With the error code passed, a link that cannot be read gives an empty path instead of an
// exception.
std::filesystem::path programDirectory() {
    std::error_code ignored;
    return std::filesystem::read_symlink("/proc/self/exe", ignored).parent_path();
}

} // namespace

int main(int argc, char** argv) {
    RuntimeOptions options{.window = {.title = "Quillmoor"}};
    std::filesystem::path settingsFile = "sandbox/client-settings.json";
    std::string configUrl;
    std::string network;
    int user = 1;
    std::string size;
    bool verbose = false;

    CLI::App flags("Quillmoor in a social network's page, played by the sandbox.", "quillmoor-web");
    flags.add_option("--web", network, "The network: vk, mr, odnoklassniki or facebook")
        ->required()
        ->check(CLI::IsMember({"vk", "mr", "odnoklassniki", "facebook"}));
    flags.add_option("--web-user", user, "The network's account, from 1")->capture_default_str();
    flags.add_option("--settings", settingsFile, "The installation's settings")
        ->type_name("FILE")
        ->capture_default_str();
    flags.add_option("--config-url", configUrl, "The sandbox's address")->required()->type_name("ADDRESS");
    flags.add_option("--data-dir", options.dataDirectory, "Where content and the player's identity are kept")
        ->required()
        ->type_name("DIR");
    flags.add_option("--size", size, "The screen in pixels")->type_name("WxH");
    flags.add_flag("--verbose", verbose, "Copies the log to standard error");
    // Returns from main by itself on bad flags or after printing the help, before anything is set
    // up.
    CLI11_PARSE(flags, argc, argv);

    try {
        if (!size.empty()) options.window.size = parseScreenSize(size);
        if (verbose) Logger::setDebugOutput(stderr);
        options.applicationDirectory = programDirectory();
        const SettingsFile settings = SettingsFile::load(settingsFile, true, {"configUrl=" + configUrl});
        options.makeDevice = [&] {
            auto device = std::make_unique<DesktopDevice>(DesktopOptions{.manufacturer = settings.manufacturer});
            device->makeWebView = [] { return std::make_unique<HtmlWebView>(); };
            return device;
        };
        for (const int signal : {SIGINT, SIGTERM}) std::signal(signal, [](int) { interrupted = 1; });

        // The first frame's title needs the font sheet.
        BitmapFont::unpackBuiltInSheet();
        // Declared ahead of the page, the application and the scope, so it is destroyed after
        // them, also when an exception leaves the block.
        const Runtime runtime(options);
        const std::string shortName = sandbox::pageNetworkOf(network);
        std::unique_ptr<sandbox::ScriptPage> page;
        std::optional<Application> application;
        std::string failure;
        Scope scope;
        const std::string base = settings.configUrl;
        // No slash is added between the base and "network/", so the base must already end in one.
        Http::get(base + "network/" + shortName + "/launch?user=" + std::to_string(user),
                  {scope, [&](const HttpReply& reply) {
                       // A failed request and a body that is not JSON both give nullopt, and share
                       // one message with JSON that is not an object.
                       const auto launch = reply.ok() ? Json::tryParse(reply.text()) : std::nullopt;
                       if (!launch || !launch->isObject()) {
                           failure = "the sandbox has no such account: " + std::string(reply.text()).substr(0, 80);
                           return mainLoop().quit();
                       }
                       // Caught here so that the exception does not travel out through the main
                       // loop.
                       try {
                           page = sandbox::openNetworkPage(base, shortName, *launch);
                       } catch (const std::exception& error) {
                           failure = error.what();
                           return mainLoop().quit();
                       }
                       // The page goes in first, so the client finds it from its first call. The
                       // cast holds because makeDevice above builds a DesktopDevice.
                       page->playInto(static_cast<DesktopDevice&>(device()).pageScript());
                       application.emplace(settings);
                   }});
        mainLoop().exitFrame.connect(scope, [] {
            if (interrupted) mainLoop().quit();
        });
        mainLoop().run();
        // The client goes before the page it calls into, and both go before a failure is thrown.
        application.reset();
        page.reset();
        if (!failure.empty()) throw std::runtime_error(failure);
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "quillmoor-web: " << error.what() << '\n';
        return 1;
    }
}
