#pragma once

#include "game/core/settings_file.hpp"
#include "platform/display/display.hpp"

namespace qm {

class LogConsoleView;
class MainMobile;
class PictureMemory;
class StartFilesAhead;
class WindowManager;
namespace CityPicturesAhead {
class Decoded;
}

/// The whole client, from launch to exit, on the installed `Runtime`. Making it begins the start-up; destroying it
/// leaves every process-wide facade as it was at launch, so that another can follow in the same process.
class Application {
public:
    /// The preloader's picture is kept in `preloaderPicture`, if given, from one start to the next, and what the start
    /// reads of its files in `startFiles`, and the pictures that the city showed in `cityPictures`.
    explicit Application(const SettingsFile& settings, std::shared_ptr<PictureMemory> preloaderPicture = nullptr,
                         std::shared_ptr<StartFilesAhead> startFiles = nullptr,
                         std::shared_ptr<CityPicturesAhead::Decoded> cityPictures = nullptr);
    ~Application();

    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    MainMobile& entry() const { return *_entry; }
    WindowManager& windows() const { return *_windows; }

private:
    TextSink _formerFaultSink;
    TextSink _formerNoticeSink;
    std::optional<Display> _display;
    Ref<WindowManager> _windows;
    Ref<LogConsoleView> _console;
    Ref<MainMobile> _entry;
};

} // namespace qm
