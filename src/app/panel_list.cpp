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

    // Quests and events
    list.addDialog<QuestHelpDialog>(QUEST_HELP_DIALOG);
    list.addDialog<QuestWindowHelpDialog>(QUEST_WINDOW_HELP_DIALOG);

    // Mail and chat

    // The world and the army

    // Alliances

    return list;
}

} // namespace qm
