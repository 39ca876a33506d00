/*
 * Opens, stacks and closes panels by name, handing each name to the classic windows or to the new
 * interface layers as its registry entry says. A new panel opens through `show` and closes through
 * `remove`, which keep `_newGuiOpenPanels` in step with the layers. `_chain` holds the steps that
 * a close with `useQueue` goes back through; a step left behind keeps only its name, data and
 * layer, from which `show` builds the dialog again. Opening and closing raise events whose
 * listeners may open or close panels themselves, so the methods work on copies and check for
 * disposal.
 */
#include "view/windows/window_manager.hpp"

#include "game/core/game_settings.hpp"
#include "game/core/logger.hpp"
#include "game/model/game_proxy.hpp"
#include "platform/display/display.hpp"
#include "view/widgets/classic/hint_base_ex.hpp"
#include "view/windows/base_dialog.hpp"

namespace qm {

namespace {

bool isFullScreen(const BasePanel& panel) {
    return dynamic_cast<const BaseDialog*>(&panel) != nullptr;
}

// False for a panel that is no dialog, so overlays stay out of the chain.
bool mayJoinChain(const Ref<BasePanel>& panel) {
    const auto dialog = panel.as<BaseDialog>();
    return dialog && dialog->panelQueueAllowed();
}

void reportMissing(std::string_view name) {
    Logger::addMsg("panel " + std::string(name) + " not found");
}

} // namespace

void WindowManager::onCreate() {
    const auto screen = window().screenSize();
    // The scale comes first, since `scaleLayers` takes it from `PanelManager`. `install` comes
    // last, when both kinds of windows exist to be called.
    PanelManager::updateScaleAndCoef(screen.width, screen.height);
    _size = {LogicalStage::WIDTH, LogicalStage::height()};

    _layers = display().stage().add<UILayerManager>();
    _layers->scaleLayers(PanelManager::appScale());
    _classic = display().overlay().add<ClassicWindows>(_size);
    HintBaseEX::setTarget(&display().overlay());
    PanelManager::install(this);
}

void WindowManager::onDispose() {
    // Runs while both kinds of windows still exist, since `remove` and the classic close need
    // them.
    closeAll();
    PanelManager::install(nullptr);
    HintBaseEX::setTarget(nullptr);
    _classic->dispose();
    _layers->dispose();
}

bool WindowManager::isNewGui(std::string_view name) const {
    const auto* entry = _registry.find(name);
    return entry && entry->isNewGui;
}

void WindowManager::open(std::string_view name, PanelData data, const OpenOptions& options) {
    const auto* entry = _registry.find(name);
    if (!entry) return reportMissing(name);
    if (!entry->isNewGui) return _classic->open(name, *entry, entry->complete(std::move(data)), options);
    openNewGui(name, std::move(data),
               {.layer = options.layer, .multiInstance = options.newExample, .isFromQueue = options.isFromQueue});
}

void WindowManager::openNewGui(std::string_view name, PanelData data, const OpenGuiOptions& options) {
    // A classic name is reported as missing here too, since only `open` passes names on to the
    // classic windows.
    if (!isNewGui(name)) return reportMissing(name);
    if (!options.multiInstance && !getPanel(name).empty()) return;
    // A panel from the queue neither joins the chain nor closes the dialog on screen.
    show(std::string(name), std::move(data), options.layer, options.isFromQueue ? Joining::NONE : Joining::NEW_STEP);
}

void WindowManager::show(std::string name, PanelData data, int layer, Joining joining) {
    const auto& entry = *_registry.find(name);
    data = entry.complete(std::move(data));
    const auto panel = entry.create().as<BasePanel>();
    // Set before the panel is initialized: should it give up there, `closePanels` knows it for the
    // top step and can go on to the step below.
    if (joining == Joining::LAST_STEP) _chain.back().dialog = panel;

    panel->initializeInternal(name, data);
    if (!panel->disposed()) panel->updateSizeInternal(_size.width, _size.height);
    if (panel->disposed()) return;

    if (joining == Joining::NEW_STEP && mayJoinChain(panel) && laysOverUnchainedDialog(panel)) joining = Joining::NONE;
    if (joining == Joining::NEW_STEP && mayJoinChain(panel)) {
        // Must come before the push, because it takes the last step for the one being left. With A
        // open, opening B removes A and leaves the chain A, B; closing B with `useQueue` pops B
        // and shows A again.
        closePreviousPanels();
        _chain.push_back({name, std::move(data), layer, panel});
    }
    _newGuiOpenPanels.push_back(panel);
    // A negative layer means the panel's own.
    _layers->addToLayer(panel, layer >= 0 ? layer : panel->layer());
    // Being built on its way to the stage, it may have closed itself.
    if (!panel->disposed()) dispatch(PanelEvent::OPEN_NEW_GUI, std::move(name));
}

bool WindowManager::laysOverUnchainedDialog(const Ref<BasePanel>& panel) const {
    const auto dialog = panel.as<BaseDialog>();
    if (!dialog || !dialog->laysOverUnchained()) return false;
    // The topmost full-screen dialog on screen decides: over one outside the chain the card keeps it and stays out
    // of the chain itself.
    for (const auto& open : _newGuiOpenPanels) {
        const auto other = open.as<BaseDialog>();
        if (!other || other->disposed() || !other->parent() || other->coveredByDialog()) continue;
        return !other->panelQueueAllowed();
    }
    return false;
}

void WindowManager::closePreviousPanels() {
    if (_chain.empty()) return;
    // Copied, since each `remove` raises an event and a listener may change `_chain` meanwhile.
    const auto top = _chain.back();
    for (const auto& panel : openPanels(isFullScreen)) {
        if (panel->name() == top.name && !panel->disposed()) panel.as<BaseDialog>()->saveTabForChain(top.data);
        remove(panel);
    }
}

void WindowManager::close(std::string_view name, const CloseOptions& options) {
    isNewGui(name) ? closeNewGui(name, options.useQueue) : _classic->close(name, options);
}

void WindowManager::closeNewGui(std::string_view name, bool useQueue) {
    // Panels that refuse to close by name stay open; `closeNewGuiByInstance` does not ask them.
    closePanels(openPanels([&](const BasePanel& panel) { return panel.name() == name && panel.closesByName(); }),
                useQueue);
}

void WindowManager::closeNewGuiByInstance(const IPanel& instance, bool useQueue) {
    if (const auto* panel = dynamic_cast<const BasePanel*>(&instance)) {
        // Not through the open list, since a panel may give up while it is still being initialized.
        if (const auto held = ref(const_cast<BasePanel*>(panel))) closePanels({held}, useQueue);
    }
}

void WindowManager::closePanels(const PanelList& panels, bool useQueue) {
    const auto isTop = [&](const Ref<BasePanel>& panel) { return _chain.back().dialog == panel.get(); };
    // Only closing the dialog of the last step goes back. Closing an overlay leaves the chain as
    // it is.
    const bool stepsBack = useQueue && !_chain.empty() && std::ranges::any_of(panels, isTop);
    // The step goes first, so that whoever hears of the close may open another dialog in its place.
    if (stepsBack) _chain.pop_back();
    const auto depth = _chain.size();

    for (const auto& panel : panels) remove(panel);

    // A changed size means that a listener opened a dialog during the removal. With the chain A,
    // B, closing B leaves a depth of 1; if a listener opens C, the size is 2 and A is not shown.
    if (stepsBack && depth > 0 && _chain.size() == depth && !_chain.back().dialog) {
        const auto previous = _chain.back();
        show(previous.name, previous.data, previous.layer, Joining::LAST_STEP);
    }
    if (_chain.empty() && !isNewGuiPanelOpened()) PanelManager::setPanelsVisibility(true);
}

// The caller must pass a `Ref` of its own, not the element of `_newGuiOpenPanels`, which the erase
// would destroy. A panel that was never listed, having given up during initialization, is disposed
// without a close event.
void WindowManager::remove(const Ref<BasePanel>& panel) {
    const bool wasOpen = std::erase(_newGuiOpenPanels, panel) > 0;
    _layers->removeFromLayer(panel);
    panel->removeAllListeners();
    panel->dispose();
    if (wasOpen) dispatch(PanelEvent::CLOSE_NEW_GUI, panel->name());
}

void WindowManager::closeAllDialog() {
    _classic->closeDialogs();
    // Without the queue, so no earlier step is built again before the chain is cleared.
    closePanels(openPanels(isFullScreen), false);
    _chain.clear();
    GameProxy::settings().setParamsDampMemory(GameSettings::SHARED_MARSHALTAB_MARSHAL, std::nullopt);
}

void WindowManager::closeAll() {
    _classic->closeAll();
    while (!_newGuiOpenPanels.empty()) remove(Ref(_newGuiOpenPanels.front()));
    _chain.clear();
}

WindowManager::PanelList WindowManager::openPanels(const std::function<bool(const BasePanel&)>& matches) const {
    PanelList found;
    std::copy_if(_newGuiOpenPanels.rbegin(), _newGuiOpenPanels.rend(), std::back_inserter(found),
                 [&](const auto& panel) { return matches(*panel); });
    return found;
}

std::vector<IPanel*> WindowManager::getPanel(std::string_view name) const {
    auto found = _classic->getPanel(name);
    for (const auto& panel : _newGuiOpenPanels) {
        if (panel->name() == name) found.push_back(panel.get());
    }
    return found;
}

bool WindowManager::isNewGuiPanelOpened() const {
    // While a classic dialog is open the answer is false, whatever new dialogs are open beside it.
    return !_classic->hasDialog() && !openPanels(isFullScreen).empty();
}

std::vector<std::string> WindowManager::backChain() const {
    std::vector<std::string> names;
    for (const auto& step : _chain) names.push_back(step.name);
    return names;
}

void WindowManager::reorder(std::string_view name, int index) {
    for (auto* panel : getPanel(name)) {
        auto* object = dynamic_cast<DisplayObject*>(panel);
        // A panel that is on no layer is passed over.
        if (auto* layer = object->parent()) layer->setChildIndex(object, index);
    }
}

void WindowManager::updateSize(int width, int height) {
    _size = {width, height};
    _classic->updateSize(_size);
    // Loops over a copy, since a panel may close itself or others while it is resized.
    for (const auto& panel : PanelList(_newGuiOpenPanels)) {
        if (!panel->disposed()) panel->updateSizeInternal(width, height);
    }
}

void WindowManager::updateLanguage(int width, int height) {
    _size = {width, height};
    _classic->updateLanguage(_size);
}

} // namespace qm
