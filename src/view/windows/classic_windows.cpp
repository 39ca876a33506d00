/*
 * Keeps the open panels in `_listOpenPanel`, puts each on a layer, and holds dialogs that must
 * open singly in a waiting list. Such a request goes from `open` through the list and
 * `checkDialogOpen` to `openInternal`; other requests go straight there. Each way of closing ends
 * in `remove` and then `checkDialogOpen`, which may let the next dialog in. Events and panel hooks
 * can change the list at any time, so loops that call them walk a snapshot.
 */
#include "view/windows/classic_windows.hpp"

#include "game/core/logger.hpp"
#include "view/windows/dialog.hpp"

#include <fmt/format.h>

namespace qm {

void ClassicWindows::onCreate() {
    using namespace PanelManager;
    Sprite::onCreate();
    for (int number : {BACKGROUND, PANEL, DIALOG, POPUP, POPUP_MESSAGE, TOP}) {
        _listLayer[number] = add<Sprite>();
        _listLayer[number]->setScale(appScale());
    }
    listen(input().keyUp, &ClassicWindows::keyHandler);
}

void ClassicWindows::open(std::string_view name, const PanelRegistry::Entry& entry, PanelData data,
                          const OpenOptions& options) {
    Request request{std::string(name), entry, std::move(data), options};
    if (!entry.isDialog || !options.singleOpenDialog) return openInternal(request);

    // Drops open and waiting dialogs of this name. The close also checks the waiting list, so
    // another dialog may open before this one joins it.
    if (!options.newExample) close(request.name, {.allExample = true});
    _listDialogWaitOpen.push_back(std::move(request));
    if (_listDialogWaitOpen.size() > MAX_WAITING_DIALOGS) {
        Logger::addMsg(fmt::format("1 dialog waiting its turn beyond the {} kept; the oldest went, {}",
                                   MAX_WAITING_DIALOGS, _listDialogWaitOpen.front().name));
        _listDialogWaitOpen.pop_front();
    }
    checkDialogOpen();
}

void ClassicWindows::openInternal(const Request& request) {
    if (!request.options.newExample) close(request.name, {.allExample = true});
    // Any panel that opens during a waiting dialog's delay starts that delay again.
    if (_timerDialogWaitOpen.running()) _timerDialogWaitOpen.restart();

    const auto panel = request.entry.create().as<Panel>();
    // An unknown layer in the options falls back to the panel's own. If that is missing too, the
    // throw comes before the panel is listed.
    auto layer = _listLayer.find(request.options.layer);
    if (layer == _listLayer.end()) layer = _listLayer.find(panel->layer());
    if (layer == _listLayer.end()) throw std::logic_error("panel " + request.name + " has no layer");

    // Listed before it is initialized, so that `hasDialog` already counts a dialog whose
    // `initialize` opens or closes others, and the waiting ones stay back.
    _listOpenPanel.push_back(panel);
    input().setEscapeIsBack(!hasDialog());
    panel->initialize(request.name, request.data, _size.width, _size.height);
    layer->second->addChild(panel);
    if (panel->isInitialized()) dispatch(PanelEvent::OPEN, request.name);
}

void ClassicWindows::checkDialogOpen(bool offTimeOut) {
    if (hasDialog() || _timerDialogWaitOpen.running() || _listDialogWaitOpen.empty()) return;

    const int wait = _listDialogWaitOpen.front().options.timeOutOpenDialog;
    // A front request with a wait of 300 only starts the timer here; a call with `offTimeOut` set
    // skips the wait and opens it.
    if (!offTimeOut && wait > 0) return _timerDialogWaitOpen.restart(Milliseconds(wait));

    // Taken off the list before it opens, because `openInternal` may call `close`, which erases
    // from the same list and comes back to this method.
    const auto request = std::move(_listDialogWaitOpen.front());
    _listDialogWaitOpen.pop_front();
    openInternal(request);
}

void ClassicWindows::close(std::string_view name, const CloseOptions& options) {
    const auto panels = snapshot(); // also keeps alive a panel that `name` points into
    for (const auto& panel : panels) {
        // A given instance takes precedence over the name. The name still decides below which
        // waiting requests go, even when only one open panel was closed.
        const bool matches = options.panel ? options.panel == panel.get() : panel->name() == name;
        if (!matches || !panel->isInitialized()) continue;
        dispatch(PanelEvent::PREPARE_TO_CLOSE, std::string(name));
        remove(panel);
        if (!options.allExample) break;
    }
    std::erase_if(_listDialogWaitOpen, [&](const Request& request) { return request.name == name; });
    checkDialogOpen();
}

void ClassicWindows::remove(const Ref<Panel>& panel) {
    // A listener that closes the same panel again finds it gone from the list and returns here, so
    // `finalize` runs once. The escape setting is worked out after the erase, so this panel no
    // longer counts as an open dialog.
    if (std::erase(_listOpenPanel, panel) == 0) return;
    input().setEscapeIsBack(!hasDialog());
    panel->removeFromParent();
    dispatch(PanelEvent::CLOSE, panel->name());
    panel->finalize();
    panel->dispose();
}

void ClassicWindows::closeDialogs() {
    for (const auto& panel : snapshot()) {
        if (panel.as<Dialog>()) close(panel->name(), {.panel = panel.get()});
    }
}

void ClassicWindows::closeAll() {
    // Or the first close would let a waiting dialog into the next run.
    _listDialogWaitOpen.clear();
    _timerDialogWaitOpen.stop();
    for (const auto& panel : snapshot()) close(panel->name(), {.panel = panel.get()});
}

void ClassicWindows::keyHandler(const KeyInput& key) {
    auto panels = snapshot();
    // The newest dialog hears the key first. With A opened before B, Escape goes to B alone,
    // whether or not B allows closing; another key reaches B and then A.
    std::ranges::reverse(panels);
    for (const auto& panel : panels) {
        const auto dialog = panel.as<Dialog>();
        if (!dialog || !dialog->isInitialized()) continue;
        dialog->keyDownHandler(key);
        if (key.code != Key::ESCAPE) continue;

        if (dialog->allowExitEsc()) {
            dispatch(PanelEvent::CLOSE_ESC);
            // Unlike `close`, this leaves waiting requests of the same name in the list and sends
            // no PREPARE_TO_CLOSE, so the waiting list has to be checked separately.
            remove(panel);
            checkDialogOpen();
        }
        return;
    }
}

std::vector<IPanel*> ClassicWindows::getPanel(std::string_view name) const {
    std::vector<IPanel*> found;
    for (const auto& panel : _listOpenPanel) {
        if (panel->name() == name) found.push_back(panel.get());
    }
    return found;
}

bool ClassicWindows::hasDialog() const {
    return std::ranges::any_of(_listOpenPanel, [](const Ref<Panel>& panel) { return bool(panel.as<Dialog>()); });
}

void ClassicWindows::updateSize(PixelSize size) {
    // Stored even when nothing is open, since `openInternal` hands this size to each new panel.
    _size = size;
    for (const auto& panel : snapshot()) {
        if (panel->isInitialized()) panel->updateSizeInternal(size.width, size.height);
    }
}

void ClassicWindows::updateLanguage(PixelSize size) {
    _size = size;
    for (const auto& panel : snapshot()) {
        if (panel->isInitialized()) panel->updateLanguageInternal();
    }
}

} // namespace qm
