/*
 * Shows the daily contest on a description tab and a rating tab, and keeps the index of the
 * current one in the settings for the next opening.
 */
#include "view/dialogs/daily_quest/daily_quest_dialog.hpp"

#include "game/core/game_settings.hpp"
#include "game/language/daily_quest_dialog.hpp"
#include "game/language/event_tab_description.hpp"
#include "game/language/event_tab_leaders.hpp"
#include "game/model/game_proxy.hpp"
#include "game/services/analytics/analitics_manager.hpp"
#include "platform/base/numbers.hpp"
#include "view/dialogs/daily_quest/daily_quest_info.hpp"
#include "view/dialogs/daily_quest/daily_quest_rating.hpp"

namespace qm {
namespace {

constexpr int TABS_Y = 105;
constexpr int PAGES_Y = 190;

} // namespace

void DailyQuestDialog::initialize() {
    setCaption(Language::dailyQuestDialog::tabName());
    drawImageBackground();
    addTabsBar({24, TABS_Y});
    _tabs->setSeparatorVisibility(false);
    addTab(make<DailyQuestInfoTab>(), 0, PAGES_Y, Language::eventTabDescription::name());
    addTab(make<DailyQuestRatingTab>(), 0, PAGES_Y, Language::eventTabLeaders::name());
    hideResources();

    const auto stored = GameProxy::settings().getParams(GameSettings::SHARED_DAILY_QUEST_PAGE);
    const int tab = stored ? toInt(parseInt(*stored)) : 0;
    // The tabs must be added before this, since the stored index is checked against tabCount().
    // With two tabs only 0 and 1 pass; a stored 2 or -1 opens the first tab, as does a missing
    // setting.
    applyTab(tab >= 0 && tab < tabCount() ? tab : 0);
    AnaliticsManager::questWindowOpen("daily");
}

void DailyQuestDialog::rememberTab(int index) {
    GameProxy::settings().setParams(GameSettings::SHARED_DAILY_QUEST_PAGE, std::to_string(index));
}

} // namespace qm
