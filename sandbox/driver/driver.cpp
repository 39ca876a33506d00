/*
 * Runs the client off screen beside a sandbox server in one process and steps the two frame by
 * frame. The constructor sets up a temporary folder, the runtime and the server, in that order;
 * launch then puts an application on top, pointed at the server's address. Actions such as push,
 * advance and waitUntil end in settle, which repeats frame until the screen is calm, and frame
 * waits for the network on both sides of the loop's work, so that real traffic comes to rest
 * before virtual time moves on. Meanwhile timeWaits keeps track of wait dialogs, and readLog
 * gathers the faults that takeFaults and fail report.
 */
#include "sandbox/driver/driver.hpp"

#include "app/start/start_load_data_manager.hpp"

#include "game/core/logger.hpp"
#include "game/core/panel_manager.hpp"
#include "game/core/panels/system.hpp"
#include "game/language/language.hpp"
#include "game/model/game_proxy.hpp"
#include "game/services/sound/sound_data.hpp"
#include "platform/base/text.hpp"
#include "platform/html/html_web_view.hpp"
#include "platform/runtime/desktop/desktop_device.hpp"
#include "platform/runtime/network.hpp"
#include "sandbox/driver/screen.hpp"
#include "sandbox/page/network_page.hpp"
#include "sandbox/server/networks/networks.hpp"

#include <fstream>

namespace qm::sandbox {

namespace fs = std::filesystem;

namespace {

// On the loop's virtual clock. It bounds settle on a screen that never comes to rest, such as one
// with an endless tween.
constexpr auto LONGEST_SETTLING = 2s;
constexpr auto LONGEST_SILENCE = 10s; ///< of real time, like the next
constexpr auto LONGEST_BUSTLE = 120s;

/// The beginnings of the log's lines that tell of a fault.
/// The commands kept for a wait dialog, from its opening: what it waits for is among the first.
constexpr std::size_t MOST_WAITED_ON = 16;

/// What the client logs when a wait dialog's deadline passes.
constexpr std::string_view REPLY_OVERDUE_LINE = "no reply in ";

// readLog compares these with the start of a line, case and trailing spaces included; the same
// words further along in a line do not count.
constexpr std::string_view FAULT_LINES[]{
    "FAULT: ",    "ERROR: Hash not found",        "errorLoad ", "Error create texture", "atlas not found", "Font '",
    "dropped a ", "sandbox: refused the unknown",
};

void writeFile(const fs::path& file, std::string_view content) {
    // A bare file name has an empty parent, which create_directories would refuse.
    if (file.has_parent_path()) fs::create_directories(file.parent_path());
    if (!(std::ofstream(file, std::ios::binary) << content)) throw DriverError("cannot write " + file.string());
}

/// Makes the pack's files those that ship with the application, without copying any.
void ship(const fs::path& pack, const fs::path& application) {
    Json list = Json::array();
    for (const auto& file : fs::directory_iterator(pack / "files")) {
        list.push(Json::object({{"hash", "files/" + file.path().filename().string()}}));
    }
    // Goes before the link: writing the list creates the application folder, in which the link is
    // then made.
    writeFile(application / "settings/files_list.json", list.dump());
    // Absolute, since a relative target would be resolved from the link's own folder and not from
    // the working directory.
    fs::create_directory_symlink(fs::absolute(pack / "files"), application / "files");
}

// Says nothing of the network, because settle asks this right after frame, which has just waited
// for that.
bool isCalm() {
    return !mainLoop().hasQueuedCalls() && !display().hasQueuedTouches() && Tween::activeCount() == 0 &&
           !Screen::isScrolling();
}

} // namespace

Driver::Workspace::Workspace() {
    std::string name = fs::temp_directory_path() / "quillmoor-drive-XXXXXX";
    // mkdtemp writes the folder's real name over the X's in place, so the path is taken from the
    // string only afterwards.
    if (!mkdtemp(name.data())) throw DriverError("cannot make " + name);
    path = name;
}

Driver::Workspace::~Workspace() {
    std::error_code ignored;
    // Removes the link to the pack's files itself and does not follow it, so the pack stays whole.
    // The error code keeps the destructor from throwing.
    fs::remove_all(path, ignored);
}

Driver::Driver(DriverOptions options) {
    const fs::path pack = options.pack.empty() ? QM_BUILT_PACK : options.pack;
    if (options.shipsContent) ship(pack, _workspace.path / "application");
    // Comes before the runtime starts, as both of this driver's log marks begin at 0.
    Logger::reset();
    _runtime.emplace(RuntimeOptions{
        .dataDirectory = _workspace.path / "data",
        .applicationDirectory = _workspace.path / "application",
        .window = {.kind = WindowKind::OFFSCREEN, .size = options.size},
        .audio = AudioOutput::NONE,
        .clock = Clock::Kind::VIRTUAL,
        .seed = options.seed,
        .makeDevice =
            [language = options.language] {
                // The language is captured by value, so the callback does not depend on the
                // options' lifetime. launch relies on the device being a DesktopDevice.
                auto device =
                    std::make_unique<DesktopDevice>(DesktopOptions{.language = language, .interactive = false});
                device->makeWebView = [] { return std::make_unique<HtmlWebView>(); };
                return device;
            },
    });
    // Kept as a member, because restartServer builds the next server from the same options.
    _serverOptions = {.pack = pack,
                      .stateFile = options.keepsState ? _workspace.path / "realm.json" : fs::path(),
                      .player = options.player,
                      .serverType = options.serverType,
                      .seed = options.seed,
                      .deadLoginServers = options.deadLoginServers,
                      .clock = unixTimeMs,
                      .prepare = std::move(options.prepare)};
    // Needs the runtime, whose main loop lends the server its I/O.
    _server.emplace(mainLoop().io(), _serverOptions);
    _webNetwork = options.web;
    _webUser = options.webUser;
    _tamperLaunch = std::move(options.tamperLaunch);
    _readsStartFilesAhead = options.readsStartFilesAhead;
}

// Members go in reverse order of declaration: the application before its start files, page and
// server, then the runtime, and the workspace's folder after them all. Moving a declaration in the
// header changes this.
Driver::~Driver() = default;

void Driver::start() {
    launch();
    waitForCity();
    // Throws away the commands of the launch, so that a test's first call to sent returns just
    // what came after the city opened.
    sent();
}

void Driver::launch() {
    // The old application has to go first, since the page and the start files that it uses are
    // replaced below.
    quit();
    if (!_webNetwork.empty()) {
        // A page of the network, launched anew for the account, as a reload of the page would.
        const NetworkAccount* account = _server->networks().account(_webNetwork, _webUser);
        if (!account) throw DriverError(fmt::format("the network {} has no account {}", _webNetwork, _webUser));
        _page.reset();
        // Made afresh at each launch, so tampering changes this launch's copy and does not pile up
        // over several.
        Json launchParameters = _server->networks().launch(*account);
        if (_tamperLaunch) _tamperLaunch(launchParameters);
        _page = openNetworkPage(_server->configUrl(), _webNetwork, launchParameters);
        _page->playInto(static_cast<DesktopDevice&>(device()).pageScript());
    }
    // Asked for at each launch, so a server made by restartServer is found at whatever address it
    // has.
    const std::string address = _server->configUrl();
    std::vector<std::string> overrides{"configUrl=" + address};
    for (const char* service : {"purchaseValidationUrl", "backOfficeUrl", "storyUrl", "adClickTrackerUrl"}) {
        // These services get the address without its last character, the closing slash, while the
        // graph address below is built by appending straight to it.
        overrides.push_back(fmt::format("{}={}", service, address.substr(0, address.size() - 1)));
    }
    overrides.push_back(fmt::format("facebookGraphUrl={}network/fb/graph", address));
    _startFiles.reset();
    if (_readsStartFilesAhead) {
        // The file lies in the workspace's data folder, which outlives a quit, so one launch can
        // leave it for the next.
        _startFiles = std::make_shared<StartFilesAhead>(_workspace.path / "data" / "start.files");
        _startFiles->readAhead();
    }
    _application.emplace(SettingsFile::load(sampleSettingsFile(), true, overrides), nullptr, _startFiles);
}

void Driver::restartServer() {
    if (_serverOptions.stateFile.empty()) throw DriverError("the sandbox keeps no state to restart on");
    // Client and page are taken down before the server that they talk to.
    quit();
    _page.reset();
    _server.reset();
    _server.emplace(mainLoop().io(), _serverOptions);
}

void Driver::launchOnNetwork(const std::string& network, std::function<void(Json&)> tamper, int user) {
    _webNetwork = network;
    _webUser = user;
    _tamperLaunch = std::move(tamper);
    launch();
}

bool Driver::isInCity() {
    // The city is asked for only once the start has finished.
    return SoundData::appStarted && GameProxy::openCity();
}

void Driver::waitForCity() {
    waitUntil("the city", [this] { return isInCity(); });
}

// Pumps the loop in real time while the virtual clock stands. Each handled event counts as news;
// the server is asked whether it is quiet, given the client's traffic, only when a poll finds
// nothing to do. Fails after 10 s without news, or once news still arrives 120 s after the start.
// With the last news at 119 s, for example, it gives up at 129 s.
void Driver::waitForQuiet() {
    using RealClock = std::chrono::steady_clock;
    const auto start = RealClock::now();
    auto lastNews = start;
    while (RealClock::now() - lastNews < LONGEST_SILENCE && lastNews - start < LONGEST_BUSTLE) {
        if (mainLoop().poll()) {
            lastNews = RealClock::now();
        } else if (_server->isQuiet(networkActivity())) {
            // Nothing was ready just now, yet something is still under way, so this gives it up to
            // a millisecond instead of spinning.
            return;
        } else if (mainLoop().poll(1ms)) {
            lastNews = RealClock::now();
        }
    }
    // Which limit it met, and what was still under way, so that a long run's log tells a client that keeps busy from
    // a wait that a machine too loaded drew out.
    const auto seconds = [](RealClock::duration span) { return std::chrono::duration<double>(span).count(); };
    const NetworkActivity activity = networkActivity();
    std::vector<std::string> sockets;
    for (const SocketActivity& socket : activity.sockets) {
        sockets.push_back(fmt::format("{} wrote {} read {}", socket.localPort, socket.bytesWritten, socket.bytesRead));
    }
    fail(fmt::format("the network does not come to rest ({:.1f} s of real time without news, {:.1f} s since the wait "
                     "began; requests open: {}; sockets: {})",
                     seconds(RealClock::now() - lastNews), seconds(RealClock::now() - start),
                     activity.requests.empty() ? "none" : text::join(activity.requests, ", "),
                     sockets.empty() ? "none" : text::join(sockets, ", ")));
}

// The order matters: replies already on their way land first, then the server does what has fallen
// due, and the client's frame sees both. The second wait lets what this frame sent be answered
// before the wait dialogs are timed.
void Driver::frame() {
    waitForQuiet();
    wakeServer();
    mainLoop().runFrame();
    waitForQuiet();
    timeWaits();
}

bool WaitSeen::metMishap() const {
    return std::ranges::any_of(requests, [](const std::string& request) {
        return request.ends_with(" dropped") || request.ends_with(" held");
    });
}

// Compares the wait dialogs open now with those seen at the last call. Ones that are gone are
// closed and weighed against the longest; ones still open grow by the time since they were first
// seen. A dialog first seen at 5 s and still there at 7.5 s has a length of 2.5 s. The length is
// that of the last call that found it open, so the steps between calls set the precision.
void Driver::timeWaits() {
    if (!_server) return;
    const auto now = mainLoop().clock().elapsed();
    // Without an application no dialog can be open, so those remembered from before count as
    // closed.
    const auto open = _application ? PanelManager::getPanel(Panels::WAIT_RESPONSE_DIALOG) : std::vector<IPanel*>();
    // The client's own word that a reply is overdue; a dialog that goes in the same turn went on its deadline.
    const bool overdue = std::ranges::any_of(Logger::messagesSince(_waitLogRead), [](const std::string& message) {
        return message.starts_with(REPLY_OVERDUE_LINE);
    });
    for (auto seen = _waitsSeen.begin(); seen != _waitsSeen.end();) {
        if (std::ranges::find(open, seen->first) != open.end()) {
            ++seen;
            continue;
        }
        seen->second.seen.closed = true;
        seen->second.seen.expired = overdue;
        // Also at equal length: line by line the open dialog was already copied as the longest,
        // and this replaces that copy with one that tells how it ended.
        if (seen->second.seen.length >= _longestWait.length) _longestWait = std::move(seen->second.seen);
        seen = _waitsSeen.erase(seen);
    }
    // Reaches back to the last call, so the command that made a new dialog open is counted among
    // its own.
    const auto received = _server->commandsSince(_commandsLooked);
    for (const IPanel* panel : open) {
        // try_emplace leaves a known dialog's entry alone, so its first time stands.
        OpenWait& wait = _waitsSeen.try_emplace(panel, OpenWait{.since = now}).first->second;
        auto& requests = wait.seen.requests;
        requests.insert(requests.end(), received.begin(), received.end());
        if (requests.size() > MOST_WAITED_ON) requests.erase(requests.begin() + MOST_WAITED_ON, requests.end());
        wait.seen.length = now - wait.since;
        if (wait.seen.length > _longestWait.length) _longestWait = wait.seen;
    }
    _commandsLooked = _server->commandsReceived();
}

Clock::Duration Driver::takeLongestWait() {
    return takeLongestWaitSeen().length;
}

WaitSeen Driver::takeLongestWaitSeen() {
    timeWaits();
    // Clears the record but not the dialogs still open, whose next length again counts from their
    // opening.
    return std::exchange(_longestWait, {});
}

// The server's clock is the virtual one, so it is woken for what has fallen due before each frame, as its own
// timer would wake it on the system's clock.
void Driver::wakeServer() {
    _server->wake();
    waitForQuiet();
}

// A frame that is not calm starts the count again: calm, busy, calm, calm takes four frames.
// Running into the time limit is no failure; the last picture is drawn and the log read all the
// same.
void Driver::settle() {
    // Twice in a row, since what one frame's last handler starts may show only in the next.
    const auto end = mainLoop().clock().elapsed() + LONGEST_SETTLING;
    for (int calmFrames = 0; calmFrames < 2 && mainLoop().clock().elapsed() < end;) {
        frame();
        calmFrames = isCalm() ? calmFrames + 1 : 0;
    }
    display().drawIfChanged();
    readLog();
}

void Driver::advance(Clock::Duration time) {
    runFrames(time);
    settle();
}

void Driver::runFrames(Clock::Duration time) {
    // The loop runs these frames itself, so the work that frame does around its own is passed in
    // here.
    mainLoop().advance(time, [this] {
        waitForQuiet();
        timeWaits();
        wakeServer();
    });
}

void Driver::sleep(Clock::Duration time) {
    // Replies in flight arrive at the old time, before the clock jumps.
    waitForQuiet();
    mainLoop().clock().advanceTo(mainLoop().clock().elapsed() + time);
    settle();
}

// Patience is virtual time. The condition is tested before the deadline, so the last frame still
// counts, and a patience of 0 tests it once. When it already holds, only the settling runs.
void Driver::waitUntil(std::string_view what, const std::function<bool()>& done, Milliseconds patience) {
    const auto end = mainLoop().clock().elapsed() + patience;
    while (!done()) {
        if (mainLoop().clock().elapsed() >= end) fail(fmt::format("waited in vain for {}", what));
        frame();
    }
    settle();
}

// The atlases that its building waits for are in by the time it has settled.
void Driver::wait(std::string_view panel) {
    waitUntil(panel, [&] { return isOpen(panel); });
}

void Driver::push(const Json& command) {
    _server->push(command);
    settle();
}

void Driver::change(const std::function<void(Turn&)>& work) {
    _server->change(work);
    settle();
}

Json::Items Driver::sent() {
    return _server->takeRequests();
}

std::vector<std::string> Driver::panels() const {
    return Screen::panels();
}

bool Driver::isOpen(std::string_view panel) const {
    return PanelManager::isOpen(panel);
}

std::vector<std::string> Driver::texts() const {
    std::vector<std::string> all;
    for (auto& found : Screen::texts()) all.push_back(std::move(found.text));
    return all;
}

bool Driver::sees(std::string_view text) const {
    return Screen::findText(text).has_value();
}

void Driver::shot(const fs::path& file) {
    writeFile(file, asText(display().screenshot().encodePng()));
}

DriverStats Driver::stats() const {
    const RenderStats render = display().stats();
    // Filled by position, so the order must follow DriverStats; several fields share a type, and a
    // swap would compile.
    return {render.framesDrawn,  render.drawCalls,     DisplayObject::liveCount(), Registration::liveCount(),
            render.textureBytes, render.damagedPixels, render.windowPixels};
}

// The client looks every file up in its index, and logs what the index lacks. Emblems and portraits are fetched by
// their addresses on the web side, which no index names.
bool Driver::isPictureByAddress(std::string_view line) const {
    const std::string missing = "ERROR: Hash not found - " + _server->configUrl();
    return line.starts_with(missing + "arms/") || line.starts_with(missing + "photos/");
}

// Moves what is new in the log and in the language's list of missed keys into _faults. It may be
// called at any time, since the mark and the set of known keys keep a fault from being added
// twice.
void Driver::readLog() {
    // By messages, not by a place in the text, which moves when a full log lets its oldest lines go.
    for (const std::string& message : Logger::messagesSince(_logRead)) {
        // One message can hold several lines, and a fault may begin on a later one.
        for (const auto& line : text::split(message, "\n")) {
            if (std::ranges::any_of(FAULT_LINES, [&](auto start) { return line.starts_with(start); }) &&
                !isPictureByAddress(line)) {
                _faults.push_back(line);
            }
        }
    }
    for (const int key : Language::isLoaded() ? Language::missedKeys() : std::vector<Language::Key>()) {
        // The set is never emptied, so a missing text is reported once in the driver's life, even
        // after takeFaults.
        if (_missedTexts.insert(key).second) _faults.push_back(fmt::format("the text id{} is missing", key));
    }
}

std::vector<std::string> Driver::takeFaults() {
    readLog();
    if (_page) {
        for (std::string& error : _page->takeErrors()) _faults.push_back("page script: " + std::move(error));
    }
    return std::exchange(_faults, {});
}

void Driver::fail(const std::string& what) {
    // Picks up what was logged since the last settling, so that the message can name a likely
    // cause. The faults stay in _faults for takeFaults.
    readLog();
    std::string message = what;
    // Panels and texts belong to a running client; before a launch there is no screen to describe.
    if (_application) {
        message += fmt::format("; panels: {}; texts: {}", text::join(panels(), ", "), text::join(texts(), " | "));
    }
    if (!_faults.empty()) message += "; faults: " + text::join(_faults, " | ");
    throw DriverError(message);
}

} // namespace qm::sandbox
