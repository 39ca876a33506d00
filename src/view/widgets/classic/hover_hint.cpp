/*
 * Fades a panel in and out as the pointer enters and leaves a target. A subclass supplies the
 * panel and its placing; attach() joins the layer and listens, after which rollOver() and
 * fadeOut() share one fade token, so that a new fade replaces the last.
 */
#include "view/widgets/classic/hover_hint.hpp"

#include "game/core/logger.hpp"
#include "platform/display/stage.hpp"

#include <fmt/format.h>

namespace qm {

namespace {

constexpr Shadow DROP_SHADOW{.color = BLACK, .alpha = 1, .distance = 3, .angle = 90, .blur = 3, .strength = 0.7};

} // namespace

void HoverHint::attach(Sprite* layer, std::string_view kind) {
    setTouchable(false);
    setShadow(DROP_SHADOW);
    if (!layer) return Logger::addMsg(fmt::format("{} made before its layer was set: it will not show", kind));
    layer->addChild(ref(this));
    setPosition(0, 0);
    if (auto* target = _target.get()) {
        target->on(scope(), Events::ROLL_OVER, [this] { rollOver(); });
        target->on(scope(), Events::ROLL_OUT, [this] { fadeOut(); });
    }
}

double HoverHint::screenHeight() const {
    return stage() ? stage()->stageHeight() : 0;
}

void HoverHint::setEnabled(bool enabled) {
    _enabled = enabled;
    if (!enabled) fadeOut();
}

void HoverHint::rollOver() {
    auto* target = _target.get();
    if (!_enabled || !_panel || !target || !parent()) return;
    // The origin passes through global coordinates into the hint's own, which match the layer's
    // because attach() puts the hint at 0, 0.
    placePanel(globalToLocal(target->localToGlobal({})), *target);
    if (_panel->parent() != this) addChild(_panel);
    // A fade-out left running would hide the panel again when it completes.
    _fade.cancel();
    _panel->setAlpha(0);
    _panel->setVisible(true);
    _fade = tween(_panel, FADE_SECONDS, {.alpha = 1});
}

void HoverHint::fadeOut() {
    if (!_panel) return;
    _fade.cancel();
    _panel->setAlpha(1);
    _fade = tween(_panel, FADE_SECONDS, {.alpha = 0, .onComplete = [this] { _panel->setVisible(false); }});
}

void HoverHint::onDispose() {
    // Must precede clearing the panel, which the fade's completion dereferences.
    _fade.cancel();
    if (_panel) _panel->removeFromParent();
    _panel = nullptr;
    _target = nullptr;
    Sprite::onDispose();
}

} // namespace qm
