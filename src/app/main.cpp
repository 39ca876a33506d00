#include "app/application.hpp"
#include "app/screen_size.hpp"
#include "app/start/start_load_data_manager.hpp"
#include "game/core/logger.hpp"
#include "platform/display/picture_memory.hpp"
#include "platform/display/text/bitmap_font.hpp"
#include "platform/display/texture_store.hpp"
#include "platform/html/html_web_view.hpp"
#include "platform/runtime/desktop/desktop_device.hpp"
#include "platform/runtime/http.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/runtime/window.hpp"
#include "view/scenes/city/pictures_ahead.hpp"

#include <CLI/CLI.hpp>

#include <csignal>
#include <iostream>
#include <thread>

namespace {

using namespace qm;

constexpr std::string_view NAME = "quillmoor";

volatile std::sig_atomic_t interrupted = 0;

/// What ships with the program lies beside it.
std::filesystem::path programDirectory() {
    std::error_code ignored;
    return std::filesystem::read_symlink("/proc/self/exe", ignored).parent_path();
}

void play(RuntimeOptions options, const SettingsFile& settings) {
    for (const int signal : {SIGINT, SIGTERM}) std::signal(signal, [](int) { interrupted = 1; });
    options.makeDevice = [&] {
        auto device = std::make_unique<DesktopDevice>(DesktopOptions{.manufacturer = settings.manufacturer});
        device->makeWebView = [] { return std::make_unique<HtmlWebView>(); };
        return device;
    };
    // The first frame's title needs the font sheet, which a spare core unpacks while the window and its driver come up.
    std::jthread unpacking(BitmapFont::unpackBuiltInSheet);
    // Another reads the preloader's picture as the last start drew it, which spares the first frame drawing it anew.
    const auto preloaderPicture = std::make_shared<PictureFile>(options.dataDirectory / "preloader.picture");
    preloaderPicture->readAhead();
    // And a third the content index and the rules and texts that the last start read, which spares the loop reading
    // them after the first frame, where the start asks for the same files.
    const auto startFiles = std::make_shared<StartFilesAhead>(options.dataDirectory / "start.files");
    startFiles->readAhead();
    // Two more decode the pictures that the city showed last, its ground first, which it waits for before its
    // buildings.
    const auto cityPictures = std::make_shared<CityPicturesAhead::Decoded>(options.dataDirectory / "city.pictures");
    cityPictures->decodeAhead();
    const Runtime runtime(options);
    unpacking.join();
    const Application application(settings, preloaderPicture, startFiles, cityPictures);
    Scope scope;
    mainLoop().exitFrame.connect(scope, [] {
        if (interrupted) mainLoop().quit();
    });
    mainLoop().run();
}

} // namespace

int main(int argc, char** argv) {
    // The HTTP library and its twenty-odd libraries load on a thread of their own once the first request needs them,
    // and the loop goes on meanwhile. That thread is made here, before any other, since a thread made while a library
    // loads waits for the whole load. Their set-up reads the environment, so what the window would set in it is set
    // before. So is the thread that frees large pictures made here: the first frame, during that load, frees one.
    chooseDriverThreads();
    Http::prepare();
    makeFreeingThread();
    RuntimeOptions options{.dataDirectory = userDataDirectory(NAME),
                           .applicationDirectory = programDirectory(),
                           .window = {.title = "Quillmoor"}};
    std::filesystem::path settingsFile = userConfigDirectory(NAME) / "settings.json";
    std::string configUrl;
    std::string size;
    bool verbose = false;

    CLI::App flags("Quillmoor, an online strategy game.", std::string(NAME));
    flags.set_version_flag("--version", std::string(NAME) + " " QM_VERSION);
    const auto* settingsFlag = flags.add_option("--settings", settingsFile, "The installation's settings")
                                   ->type_name("FILE")
                                   ->capture_default_str();
    flags.add_option("--config-url", configUrl, "The base address of the configuration")->type_name("ADDRESS");
    flags.add_option("--data-dir", options.dataDirectory, "Where content and the player's identity are kept")
        ->type_name("DIR")
        ->capture_default_str();
    flags.add_option("--size", size, "The screen in pixels; by default 3:4, fitting the desktop")->type_name("WxH");
    flags.add_flag("--verbose", verbose, "Copies the log to standard error");
    CLI11_PARSE(flags, argc, argv);

    try {
        if (!size.empty()) options.window.size = parseScreenSize(size);
        std::vector<std::string> overrides;
        if (!configUrl.empty()) overrides.push_back("configUrl=" + configUrl);
        if (verbose) Logger::setDebugOutput(stderr);
        play(options, SettingsFile::load(settingsFile, settingsFlag->count() > 0, overrides));
        return 0;
    } catch (const std::exception& error) {
        std::cerr << NAME << ": " << error.what() << '\n';
        return 1;
    }
}
