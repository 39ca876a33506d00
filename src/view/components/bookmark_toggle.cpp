/*
 * Shows whether a map cell is bookmarked and lets a tap add or remove the bookmark. The state is
 * looked up by the cell's position in update, which runs at the build, on each bookmark notice and
 * before a tap acts. A tap does not switch the icon to the new state itself; that follows with the
 * notice.
 */
#include "view/components/bookmark_toggle.hpp"

#include "game/core/events/bookmark.hpp"
#include "game/core/panel_manager.hpp"
#include "game/core/panels/world.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/model/world_location.hpp"
#include "game/services/sound/sound_data.hpp"
#include "view/widgets/buttons.hpp"

namespace qm {

namespace {

constexpr std::string_view ADD_ICON = "ico_bookmarks_btn";
constexpr std::string_view REMOVE_ICON = "ico_minus_btn";

} // namespace

Ref<Button> platedButton(std::string_view icon) {
    return make<SmallSquareButton>(guiTexture("back_btn_default"), guiTexture("back_btn_downstate"),
                                   guiTexture("lining"), guiTexture("back_btn_disabled"), guiTexture(icon));
}

// Takes an empty texture where the plated button has its lining.
Ref<Button> iconButton(std::string_view icon) {
    return make<SmallSquareButton>(guiTexture("icon_border_button_up"), guiTexture("icon_border_button_down"),
                                   Texture{}, guiTexture("icon_border_button_disabled"), guiTexture(icon));
}

void BookmarkToggle::visualize() {
    if (_form == TWO_BUTTONS) {
        _add = onTrigger(addChild(iconButton(ADD_ICON)), &BookmarkToggle::tapped);
        _remove = onTrigger(addChild(iconButton(REMOVE_ICON)), &BookmarkToggle::tapped);
        _add->setName("bookmarkAdd");
        _remove->setName("bookmarkRemove");
    } else {
        // Both members refer to the same button; update recognises the one-button form by that and
        // swaps the icon instead of the visibility.
        _add = _remove = onTrigger(addChild(platedButton(ADD_ICON)), &BookmarkToggle::tapped);
        _add->setName("bookmark");
    }
    update();
    for (const auto& notice :
         {ManagerStream::USER_BOOKMARK_ADD, ManagerStream::USER_BOOKMARK_UPDATE, ManagerStream::USER_BOOKMARK_REMOVE}) {
        listen(notice, &BookmarkToggle::update);
    }
}

void BookmarkToggle::update() {
    const auto& place = *_cell->location;
    // Null when the position has no bookmark, which is what selects the add state.
    _bookmark = HelperUserInfo::getBoockmarckByPosition(place.x, place.y);
    if (_add == _remove) {
        _add->setIcon(guiTexture(_bookmark ? REMOVE_ICON : ADD_ICON));
    } else {
        _add->setVisible(!_bookmark);
        _remove->setVisible(_bookmark != nullptr);
    }
}

void BookmarkToggle::tapped() {
    // The list may have been read anew since the last notice, as at a new login: ask it, not the button.
    update();
    SoundData::playSound(SoundData::BASE_CLICK_SOUND);
    if (_bookmark) {
        // The key comes from the lookup just made, so it belongs to the entry now in the list.
        dispatch(UserActionStream::REMOVE_BOOKMARK, {_bookmark->key});
    } else {
        PanelManager::open(Panels::ADD_BOOKMARK_DIALOG, {.location = _cell});
    }
}

} // namespace qm
