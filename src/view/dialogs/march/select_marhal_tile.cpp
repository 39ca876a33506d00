#include "view/dialogs/march/select_marhal_tile.hpp"

#include "game/core/buses.hpp"
#include "game/core/events/march.hpp"
#include "game/rules/marshal_data.hpp"
#include "game/services/sound/sound_data.hpp"
#include "view/widgets/empty_ui.hpp"

namespace qm {

void SelectMarhalTile::onCreate() {
    View::onCreate();
    // An invisible block gives the tile its height before its badge is built, since the page scrolls to a tile by
    // its index, and takes the taps between the badge's parts.
    add<Quad>(WIDTH, HEIGHT)->setAlpha(0);
    _badge = add<MarshalBadge>(MarshalBadge::Options{.radio = true, .separator = true, .width = WIDTH});
}

void SelectMarhalTile::onAddedToStage() {
    View::onAddedToStage();
    if (_listening) return;
    _listening = true;
    // The portrait's slot is there once the badge is built; its tap comes first, as it lies inside the tile.
    listen(_badge, TexturizedObjectEvent::VISUALIZED, &SelectMarhalTile::hookPortrait);
    hookPortrait();
    onTap(this, &SelectMarhalTile::onTileTap, Tap::STILL);
}

void SelectMarhalTile::hookPortrait() {
    auto* slot = _badge->iconSlot();
    if (!slot || _portraitHooked) return;
    _portraitHooked = true;
    nameSlot();
    onTap(slot, &SelectMarhalTile::onPortraitTap, Tap::STILL);
}

void SelectMarhalTile::update(std::shared_ptr<const MarshalData> data, std::shared_ptr<model::MarshalInfo> info) {
    _data = std::move(data);
    _info = std::move(info);
    fill();
}

void SelectMarhalTile::updateLevel(int level) {
    _level = level;
    _badge->setLevel(std::to_string(level));
}

void SelectMarhalTile::nameSlot() {
    // Named by the marshal, so that a player's script can find him.
    if (_info && _badge->iconSlot()) _badge->iconSlot()->setName("portrait" + std::to_string(_info->id));
}

void SelectMarhalTile::fill() {
    nameSlot();
    if (!_data || !_info) return;
    std::map<int, int> worn;
    for (const auto& [slot, piece] : _info->armors)
        if (piece) worn[slot] = piece->id;
    _badge->fill({.id = _info->id, .level = _level.value_or(_info->level), .xp = _info->xp, .armors = worn});
    _badge->setName(_data->name());
}

void SelectMarhalTile::onPortraitTap() {
    if (_info) dispatch(ManagerStream::MARSHAL_CLICK, {.info = _info, .data = _data});
}

void SelectMarhalTile::onTileTap() {
    dispatch(ManagerStream::RADIO_CLICK, Weak<DisplayObject>(this));
    SoundData::playSound("main_click");
}

} // namespace qm
