/*
 * Keeps the scene roots, the window's listeners and the glintel in one shared state. `initialize`
 * connects the window, `initGlintel` makes the glintel and schedules the roots, `finalize`
 * announces the close, and `reset` drops everything so that both can run afresh.
 */
#include "view/windows/view_manager.hpp"

#include "game/core/events/city.hpp"
#include "game/core/events/lifecycle.hpp"
#include "game/core/events/popup.hpp"
#include "game/core/events/world.hpp"
#include "game/language/popup.hpp"
#include "game/model/game_proxy.hpp"
#include "platform/display/display.hpp"
#include "platform/display/stats_overlay.hpp"
#include "platform/runtime/main_loop.hpp"
#include "platform/runtime/timer.hpp"
#include "view/graphics/glintel_pl.hpp"
#include "view/windows/logical_stage.hpp"
#include "view/windows/ui_layer_manager.hpp"

namespace qm::ViewManager {

namespace {

constexpr int NOTICE_TIME = 4000;

struct State {
    Scope window; ///< the listeners of `initialize`
    Scope run;    ///< those of `initGlintel`, since a restart empties the bus
    Ref<GlintelPl> glintel;
    // Weak, since the display tree holds these sprites and `reset` disposes them there.
    Weak<Sprite> view;
    Weak<Sprite> world;
    Weak<StatsOverlay> stats;
};

State& state() {
    // Made at first use and never deleted, so it is still there while other static objects are
    // destroyed at exit.
    static auto* const instance = new State;
    return *instance;
}

/// The plain kind of full screen is not meant for typing.
void leaveFullScreenToType() {
    // This runs at every frame; once the window has left full screen, this test stops it before it
    // sends another message.
    if (!fullscrean() || !window().takesText()) return;
    const auto* field = display().focus();
    if (!field || field->stage() != &stage()) return;
    if (GameProxy::settings().fullscreanMode() == "fullScreenInteractive") return;
    applyFullscreen(false);
    dispatch(ManagerStream::POPUP_MESSAGE, {.text = Language::popup::normalModeWrite(), .showTime = NOTICE_TIME});
}

void createRoot() {
    // The indices put the world directly above the view, and both below whatever the stage already
    // holds.
    state().view = display().stage().addChildAt(make<Sprite>(), 0);
    state().world = display().stage().addChildAt(make<Sprite>(), 1);
    // Sent after both roots are set, so that listeners find `view()` and `world()`.
    dispatch(ManagerStream::CREAT_CONTEXT3D);
}

void showStats() {
    if (!state().stats) state().stats = stage().add<StatsOverlay>();
}

} // namespace

void initialize() {
    mainLoop().setFrameRate(MainLoop::DEFAULT_FRAME_RATE);
    // An empty scope means nothing is connected yet; without this test a second call would double
    // the listeners.
    if (Scope& scope = state().window; scope.empty()) {
        window().fullScreenChanged.connect(scope, [] { dispatch(ManagerStream::RESIZE_STAGE); });
        everyFrame(scope, leaveFullScreenToType);
    }
    dispatch(ManagerStream::RESIZE_STAGE);
}

void finalize() {
    guarded([] {
        if (auto* layers = UILayerManager::instance()) layers->clear();
    });
    // Set before the two events, so that their listeners already see the game as closing.
    GameProxy::setCloseGame(true);
    dispatch(ManagerStream::CITY_CLOSE);
    dispatch(ManagerStream::WORLD_CLOSE);
}

void reset() {
    state().window.clear();
    state().run.clear();
    state().glintel.reset();
    for (Sprite* layer : std::array<Sprite*, 3>{view(), world(), state().stats.get()}) {
        if (layer) layer->dispose();
    }
    GameProxy::setCloseGame(false);
}

Stage& stage() {
    return display().overlay();
}

int stageWidth() {
    return LogicalStage::WIDTH;
}

int stageHeight() {
    return LogicalStage::height();
}

int stageDeviceWidth() {
    return window().screenSize().width;
}

int stageDeviceHeight() {
    return window().screenSize().height;
}

bool fullscrean() {
    return window().isFullScreen();
}

void applyFullscreen(bool value) {
    if (value != fullscrean()) window().setFullScreen(value);
    // Sent even when the window was already in the wanted mode.
    dispatch(ManagerStream::FULLSCREAN);
}

void initGlintel() {
    GameProxy::setCloseGame(false);
    // Cleared before listening again, so that repeated calls leave one listener. A glintel that is
    // already there is kept.
    state().run.clear();
    listen(state().run, ManagerStream::SHOW_GLINTEL_STATS, showStats);
    if (glintel()) return;
    state().glintel = make<GlintelPl>();
    // Bound to the glintel's scope, so a `createRoot` still waiting goes with it.
    soon(glintel()->scope(), createRoot);
}

bool glintelCreated() {
    // True from `createRoot` on: after `initGlintel` there is a time when `glintel()` is set and
    // the roots are still null.
    return view() != nullptr;
}

GlintelPl* glintel() {
    return state().glintel.get();
}

Sprite* view() {
    return state().view.get();
}

Sprite* world() {
    return state().world.get();
}

} // namespace qm::ViewManager
