#include "view/hud/base_icon_panel.hpp"

#include "game/model/game_proxy.hpp"
#include "platform/runtime/timer.hpp"
#include "view/graphics/gui_constants.hpp"

namespace qm {

void BaseIconPanel::onCreate() {
    BasePanel::onCreate();
    setUseHandCursor(true);
    onTap(this, &BaseIconPanel::touchTrigger, Tap::RELEASE);
    listen(PanelEvent::HIDE, [this] { stepAside(true); });
    listen(PanelEvent::SHOW, [this] { stepAside(false); });
}

// From the bottom up: the backdrop, the icon, the plate and the label. The plate covers the foot of an icon that
// reaches down onto it, as the chest's does, so that the label lies on the plate alone. The pictures all come from
// the side atlas and are drawn at one go; the label follows.
void BaseIconPanel::visualize() {
    if (hasIconBg()) _iconBg = addImage("ico_side_bg");
    _iconLayer = add<Sprite>();
    const auto plate = addImage("ico_label_bg");
    _label = add<FittedText>(TextStyle::white(labelSize(), LABEL_COLOR).centered(), plate->bounds().inflated(-14, 0));
    _label->show(_text);
    addIcon();
}

void BaseIconPanel::addBelowLabel(const Ref<DisplayObject>& part) {
    addChildAt(part, childIndex(_label));
}

void BaseIconPanel::setLabelText(std::string text) {
    _text = std::move(text);
    if (_label) _label->show(_text);
}

void BaseIconPanel::addIcon() {
    if (!isDrawn()) return;
    discard(_icon);
    _icon = _iconLayer->addChild(getIconType());
    if (_icon) place(_icon).centerHorizontally(Rect(0, 0, TILE_WIDTH, 0)).y(iconY());
    if (!_iconBg) return;
    _iconBg->setVisible(static_cast<bool>(_icon));
    if (_icon) place(_iconBg).centerIn(_icon);
}

Ref<FrameClip> BaseIconPanel::animatedIcon(std::string_view name, int frames) {
    return make<FrameClip>(TextureManager::getGuiFrames(name, frames), ANIM_FPS);
}

void BaseIconPanel::restBetweenPasses(FrameClip& clip, int restFrame, int resumeFrame) {
    clip.on(clip.scope(), Events::COMPLETE, [&clip, restFrame, resumeFrame] {
        clip.gotoAndStop(restFrame);
        after(clip.scope(), 1s, [&clip, resumeFrame] { clip.gotoAndPlay(resumeFrame); });
    });
}

int BaseIconPanel::columnTop() {
    return GameProxy::openWorld() ? GuiConstants::EVENTS_PANEL_WORLD_POSITION_Y : GuiConstants::EVENTS_PANEL_POSITION_Y;
}

} // namespace qm
