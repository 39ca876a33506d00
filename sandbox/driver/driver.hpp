#pragma once

#include "app/application.hpp"
#include "game/core/logger.hpp"
#include "platform/runtime/runtime.hpp"
#include "sandbox/page/script_page.hpp"
#include "sandbox/server/sandbox_server.hpp"

namespace qm {
class IPanel;
}

namespace qm::sandbox {

/// The client did not do what was asked of it. The message says what the screen shows instead.
class DriverError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct DriverOptions {
    PlayerKind player = PlayerKind::VETERAN;
    /// Changes the newly made player before the client sees anything.
    std::function<void(Turn&)> prepare{};
    PixelSize size{768, 1024};
    /// The device's language, which a client takes until its player chooses one.
    std::string language = "en";
    std::uint32_t seed = 1;
    int serverType = 1;
    int deadLoginServers = 0;
    /// The content ships with the client, so that it starts at once. Without this it is downloaded, as on a first
    /// start.
    bool shipsContent = true;
    /// Empty is the pack of this build.
    std::filesystem::path pack{};
    /// A web network ("vk", "mr", "od", "fb") whose page hosts the client, and the account of its table that plays.
    std::string web{};
    int webUser = 1;
    /// Changes the loader parameters of each launch, as a page that is not to be trusted would.
    std::function<void(Json&)> tamperLaunch{};
    /// The sandbox keeps its realm in a file of the workspace, as with `--state`, so that `restartServer` finds it.
    bool keepsState = false;
    /// Each launch reads ahead what the last one read of the content index and the first start files, as the program
    /// does while its window comes up.
    bool readsStartFilesAhead = false;
};

/// A wait dialog for a reply, as the driver saw it between frames.
struct WaitSeen {
    Clock::Duration length{};
    /// The commands that the server received while it was open, the first 16, with what a mishap did to them.
    std::vector<std::string> requests;
    bool closed = false;
    /// Whether it closed because its deadline passed, not on a reply.
    bool expired = false;

    /// Whether a command that came while it was open was dropped or held by the server as it was told: then how long
    /// it stayed, up to its deadline, was the test's doing and not the client's or the server's.
    bool metMishap() const;
};

struct DriverStats {
    std::size_t framesDrawn;
    int drawCalls; ///< of the last frame
    std::size_t displayObjects;
    std::size_t listeners; ///< timers, tweens and loads among them
    std::size_t textureBytes;
    std::int64_t damagedPixels; ///< of the last picture: cleared and drawn again; 0 when nothing changed
    std::int64_t windowPixels;
};

/// Plays the real client, drawn off screen, against a sandbox in this process, on one virtual clock (docs/sandbox.md).
/// It acts only as a player can. Every action ends with `settle`, and throws DriverError when it cannot be done.
class Driver {
public:
    /// Between a double tap's first release and its second press.
    static constexpr Milliseconds DOUBLE_TAP_GAP{100};

    /// Starts the sandbox, but not yet the client.
    explicit Driver(DriverOptions options = {});
    ~Driver();

    SandboxServer& server() { return *_server; }
    /// The web page that hosts the client; null on a device.
    ScriptPage* page() { return _page.get(); }

    /// Launches the client and waits for the city.
    void start();
    /// Launches the client; one that runs is quit first. Its storage stays.
    void launch();
    /// Launches the client in a page of that network for the account, its loader parameters changed by `tamper`.
    void launchOnNetwork(const std::string& network, std::function<void(Json&)> tamper = {}, int user = 1);
    void quit() { _application.reset(); }
    /// Quits the client, stops the sandbox and starts it anew on what it saved; the client is not launched.
    void restartServer();
    Application& application() { return _application.value(); }
    bool isInCity();
    void waitForCity();

    /// A visible text; "#NAME" for a named object; "@TYPE" for the city's building of that type, panning to it first;
    /// "@X,Y" for the world map's cell, which the map is dragged to until it is in view and its sector has come.
    void tap(std::string_view target);
    void tap(Point point);
    /// Two whole taps on one point, the second pressed `gap` after the first is let go on the client's clock, and
    /// settles only after the second: a player's quick double tap, which lands well inside a blink or an animation
    /// that the first one starts. The target is found, and the map or city panned, as for `tap`.
    void doubleTap(std::string_view target, Milliseconds gap = DOUBLE_TAP_GAP);
    void doubleTap(Point point, Milliseconds gap = DOUBLE_TAP_GAP);
    /// The mouse moves there with no button down.
    void hover(Point point);
    /// Comes to rest before it lets go, so that nothing glides on.
    void drag(Point from, Point to);
    /// Two fingers around the screen's middle; above 1 they spread.
    void pinch(double factor);
    /// By default in the screen's middle. Positive is up, or zooms in.
    void wheel(int notches, std::optional<Point> at = {});
    /// Scrolls the frontmost list that can, until it shows the text or the "#NAME".
    void scrollTo(std::string_view target);
    /// Into the field that has the focus.
    void type(const std::string& text);
    /// "back", "enter", "escape", "backspace", "left", "a", "ctrl+s" and so on.
    void key(std::string_view name);

    /// Runs until that panel is open and built.
    void wait(std::string_view panel);
    void waitUntil(std::string_view what, const std::function<bool()>& done, Milliseconds patience = 30s);
    /// Through every frame on the way.
    void advance(Clock::Duration time);
    /// The device sleeps that long: the clock jumps on, and no frame runs on the way.
    void sleep(Clock::Duration time);
    /// Runs frames until nothing moves any more, or for two seconds, and draws the last.
    void settle();

    /// The server sends this command object.
    void push(const Json& command);
    /// Runs `work` as a turn of the player on the server, which tells the client what has changed.
    void change(const std::function<void(Turn&)>& work);
    /// The command objects that the client has sent since the last call.
    Json::Items sent();

    /// The open panels, bottom first.
    std::vector<std::string> panels() const;
    bool isOpen(std::string_view panel) const;
    /// The visible texts, back to front; those under another panel do not count.
    std::vector<std::string> texts() const;
    /// Whether a visible text contains this one.
    bool sees(std::string_view text) const;
    /// Writes a PNG of the screen.
    void shot(const std::filesystem::path& file);
    DriverStats stats() const;

    /// Since the last call: dropped exceptions, soft assertions, and pictures, textures or texts that were missing.
    std::vector<std::string> takeFaults();
    /// The longest that a wait dialog for a reply has been seen open since the last call, on the loop's clock; one
    /// that is still open counts from its opening.
    Clock::Duration takeLongestWait();
    /// The same wait, with what it was waiting for and how it ended.
    WaitSeen takeLongestWaitSeen();

private:
    void waitForQuiet();
    void wakeServer();
    void frame();
    /// Every frame of that time, without settling at its end.
    void runFrames(Clock::Duration time);
    void touch(Point from, Point to);
    void panTo(const std::string& name);
    void panToCell(Point cell);
    std::optional<Point> locate(std::string_view target) const;
    /// Where `tap` presses for that target, after panning to it.
    Point aim(std::string_view target);
    void readLog();
    void timeWaits();
    bool isPictureByAddress(std::string_view line) const;
    [[noreturn]] void fail(const std::string& what);

    /// A folder that is removed with the driver.
    struct Workspace {
        Workspace();
        ~Workspace();
        std::filesystem::path path;
    };

    Workspace _workspace;
    std::optional<Runtime> _runtime;
    std::optional<SandboxServer> _server;
    ServerOptions _serverOptions;
    std::unique_ptr<ScriptPage> _page;
    bool _readsStartFilesAhead = false;
    std::shared_ptr<StartFilesAhead> _startFiles; ///< outlives the application that it serves
    std::optional<Application> _application;
    std::vector<std::string> _faults;
    std::string _webNetwork;
    int _webUser = 1;
    std::function<void(Json&)> _tamperLaunch;
    std::set<int> _missedTexts;
    Logger::Mark _logRead = 0;
    /// When each open wait dialog was first seen. An instance is freed only at the end of the loop's turn, so one that
    /// opens as another closes has another address.
    struct OpenWait {
        Clock::Duration since;
        WaitSeen seen;
    };
    std::map<const IPanel*, OpenWait> _waitsSeen;
    WaitSeen _longestWait;
    std::uint64_t _commandsLooked = 0;
    Logger::Mark _waitLogRead = 0;
};

} // namespace qm::sandbox
