#include "app/panel_list.hpp"

#include "game/core/panels/alliance.hpp"
#include "game/core/panels/army.hpp"
#include "game/core/panels/building.hpp"
#include "game/core/panels/hud.hpp"
#include "game/core/panels/mail.hpp"
#include "game/core/panels/quest.hpp"
#include "game/core/panels/scene.hpp"
#include "game/core/panels/shop.hpp"
#include "game/core/panels/system.hpp"
#include "game/core/panels/world.hpp"
#include "view/components/quest_help_dialogs.hpp"
#include "view/dialogs/bank/bank_dialog.hpp"
#include "view/dialogs/bank/first_deposit_dialog.hpp"
#include "view/dialogs/boost/boost_dialog.hpp"
#include "view/dialogs/building_shop/shop_building_dialog.hpp"
#include "view/dialogs/item_shop/item_dialog.hpp"
#include "view/dialogs/item_shop/select_city_dialog.hpp"
#include "view/dialogs/item_shop/unpack_item_dialog.hpp"
#include "view/dialogs/speed_up/fast_items_dialog.hpp"
#include "view/dialogs/speed_up/speed_up_dialog.hpp"
#include "view/dialogs/system/alert_dialog.hpp"
#include "view/dialogs/system/error_dialogs.hpp"
#include "view/dialogs/system/wait_dialogs.hpp"
#include "view/scenes/city/city_panel.hpp"

namespace qm {

PanelRegistry panelList() {
    using namespace Panels;
    PanelRegistry list;

    // Scenes
    list.add<CityPanel>(CITY_PANEL);

    // HUD

    // System
    list.addDialog<AlertDialog>(ALERT_DIALOG);
    list.addDialog<ErrorDialog>(ERROR_DIALOG);
    list.addDialog<ErrorResponseDialog>(ERROR_RESPONSE_DIALOG);
    list.addDialog<WaitResponseDialog>(WAIT_RESPONSE_DIALOG);
    list.addDialog<CityWaitResponceDialog>(CITY_WAIT_RESPONSE_DIALOG);

    // Buildings

    // Shops
    list.addDialog<ShopBuildingDialog>(SHOP_BUILDING_DIALOG);
    list.addDialog<ItemDialog>(SHOP_ITEM_DIALOG);
    list.addDialog<UnpackItemDialog>(UNPACK_ITEM_DIALOG);
    list.addDialog<SelectCityDialog>(SELECT_CITY_DIALOG);
    list.addDialog<FastItemsDialog>(FAST_ITEMS_DIALOG);
    list.addDialog<SpeedUpDialog>(SPEED_UP_DIALOG);
    list.addDialog<BoostDialog>(BOOST_DIALOG);
    list.addDialog<BankDialog>(BANK_DIALOG);
    list.addDialog<FirstDepositDialog>(FIRST_DIPOSIT_DIALOG);

    // Quests and events
    list.addDialog<QuestHelpDialog>(QUEST_HELP_DIALOG);
    list.addDialog<QuestWindowHelpDialog>(QUEST_WINDOW_HELP_DIALOG);

    // Mail and chat

    // The world and the army

    // Alliances

    return list;
}

} // namespace qm
