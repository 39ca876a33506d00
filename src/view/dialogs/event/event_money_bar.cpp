/*
 * Gives the action bar its look for prices in event money, with the icon name read once at
 * construction.
 */
#include "view/dialogs/event/event_money_bar.hpp"

#include "game/model/event_info.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/rules/global_event_data.hpp"

namespace qm {

std::string EventMoneyBar::currencyIcon() {
    const auto event = HelperUserInfo::runningEvent();
    // The fallback name serves when no event runs, when it has no looks record, and when that
    // record's icon is empty.
    const auto looks = event ? event->dataTrelliq() : nullptr;
    return looks && !looks->icon.empty() ? looks->icon : "efir_icon";
}

ActionBarLook EventMoneyBar::look() const {
    ButtonLook button = ButtonLook::BLUE;
    button.disabled = "regular_blue_btn_disabled";
    return {.back = "item_count_back", .icon = _icon, .label = TextStyle::of("titles_gold", 32), .button = button};
}

} // namespace qm
