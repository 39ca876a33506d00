/*
 * Puts every achievement of the dictionary into a list without selection, made narrower by the
 * tab's own x so that it ends at the content's right edge.
 */
#include "view/dialogs/building/castle/achievements_tab.hpp"

#include "game/rules/achievement_data.hpp"
#include "game/rules/dictionary_info.hpp"
#include "view/components/achievement_tile.hpp"
#include "view/widgets/tile_renderers.hpp"

namespace qm {

void AchievementsTab::visualize() {
    const auto list = add<List<std::shared_ptr<const AchievementData>>>();
    list->setSize(contentWidth() - x(), contentHeight());
    list->setSelectable(false);
    list->setRenderer<AchievementListRender<AchievementTile>>();
    for (const auto& [type, achievement] : DictionaryInfo::achievements()) list->addItem(achievement);
}

} // namespace qm
