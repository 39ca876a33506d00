/*
 * Turns notices from the server and from the client into toast messages. An entry's type selects a
 * row from the wording tables, `toastFor` builds the text, sound and picture from it, and the
 * result is dispatched for display. A few types also have an effect beyond the toast, which
 * `followUp` starts. An entry without a row, one that its row hides, or one that names a missing
 * record ends early, with neither toast nor effect.
 */
#include "game/managers/popup/popup_manager.hpp"

#include "game/core/events/alliance_territory.hpp"
#include "game/core/events/item.hpp"
#include "game/core/events/popup.hpp"
#include "game/core/events/server/popup.hpp"
#include "game/core/events/user.hpp"
#include "game/core/new_error.hpp"
#include "game/language/alert_dialog_description.hpp"
#include "game/managers/action/alerts.hpp"
#include "game/managers/popup/wording.hpp"
#include "game/model/city_proxy.hpp"
#include "game/model/game_utils.hpp"
#include "game/protocol/decoders/game_decoders.hpp"
#include "game/rules/item_data.hpp"
#include "game/services/store/adx_manager.hpp"
#include "game/services/store/mobile_services_manager.hpp"
#include "platform/base/containers.hpp"
#include "platform/base/fault.hpp"

#include <fmt/format.h>

namespace qm {

namespace {

/// Nothing for an entry that is not to be shown. One that cannot be worded is a soft assertion too.
std::optional<PopupMessage> toastFor(const PopupDataObject& entry, const std::map<int, Wording::Row>& rows,
                                     std::string_view typeName) {
    // The two sources have separate tables, so the caller chooses where a type is looked up, and
    // `typeName` tells them apart in the error.
    const auto* row = findValue(rows, entry.type);
    if (!row) {
        NewError::add(fmt::format("{} not found - {}", typeName, entry.type));
        return std::nullopt;
    }
    // The condition is optional, so it is tested for presence before it is called. A hidden entry
    // is a normal case and is not reported.
    if (row->shownIf && !row->shownIf(entry)) return std::nullopt;

    // Only these two types pass on what was given, and they stay on screen for 6000 ms instead of
    // 2000 so that it can be read.
    const bool isGift = entry.type == PopupCodes::BONUS_RECIEVE || entry.type == PopupCodes::ROLETE_GIFTS;
    try {
        return PopupMessage{.text = row->text(entry),
                            .soundId = row->sound(entry),
                            .present = isGift ? entry.present : nullptr,
                            .icon = row->icon(entry),
                            .showTime = isGift ? PopupManager::GIFT_TIME : PopupManager::DEFAULT_TIME};
    } catch (const Wording::MissingRecord& missing) {
        // Any cell of the row may throw this, the picture's as well as the text's, so the toast is
        // built whole or not at all.
        NewError::add(missing.what());
        return std::nullopt;
    }
}

} // namespace

void PopupManager::initializeListener() {
    listen(ServerStream::POPUP_PLUGIN_ADD, [this](const PopupDataPlugin& data) {
        // A bad entry spoils only itself, also where a soft assertion throws.
        for (const auto& entry : data.list) guarded([&] { showServerNotice(entry); });
    });
    // The dispatcher hands over a shared pointer, and the notice is handled within this call.
    listen(UserActionStream::CLIENT_POPUP,
           [this](const std::shared_ptr<const PopupDataObject>& entry) { showClientNotice(*entry); });
}

void PopupManager::showServerNotice(const PopupDataObject& entry) {
    auto toast = toastFor(entry, Wording::serverRows(), "type");
    if (!toast) return;
    // Runs only for entries that gave a toast, and before the toast is dispatched.
    followUp(entry);
    // A name that is empty or withheld leaves a run of blanks behind, or a blank at either end of the text.
    toast->text = GameUtils::cutSpaces(toast->text);
    dispatch(ManagerStream::POPUP_MESSAGE, std::move(*toast));
}

void PopupManager::showClientNotice(const PopupDataObject& entry) {
    // The same steps as for the server, with the client's own table.
    auto toast = toastFor(entry, Wording::clientRows(), "client type");
    if (!toast) return;
    followUp(entry);
    toast->text = GameUtils::cutSpaces(toast->text);
    dispatch(ManagerStream::POPUP_MESSAGE, std::move(*toast));
}

void PopupManager::followUp(const PopupDataObject& entry) {
    switch (entry.type) {
    // The test is on the item's place in the list of skins: place 1 or later leads to the offer,
    // place 0 does not.
    case ITEM_BOUGHT:
        // The first skin is the standard castle.
        if (indexOf(ItemData::CITY_SKINS, entry.itemId) > 0) offerSkin(entry.itemId);
        break;
    case REAL_MONEY_ADD: MobileServicesManager::submitAdXStatistic(AdXManager::DEPOSIT, entry.money); break;
    case ALLIANCE_LOCATION_CAPTURED:
    // Captured and lost landmarks share this: either way the alliance's map is told to reset the
    // point at the entry's coordinates.
    case ALLIANCE_LOCATION_LOST: dispatch(ManagerStream::RESET_ALLIANCE_MAP, {Point(entry.x, entry.y)}); break;
    case ROLETE_GIFTS: dispatch(ManagerStream::ROULETTE_STOP); break;
    default: break;
    }
}

void PopupManager::offerSkin(int itemId) {
    // The id is captured by value, since the answer comes after the entry may be gone. The city is
    // read only when the player agrees, so the skin goes to the city selected then.
    const auto putOn = [itemId] {
        dispatch(UserActionStream::ITEMS_USE, {.id = itemId, .useShop = true, .cityId = CityProxy::cityId()});
    };
    Alerts::ask(Language::alertDialogDescription::playerSuccessfulBuyCastle(), owned(putOn));
}

} // namespace qm
