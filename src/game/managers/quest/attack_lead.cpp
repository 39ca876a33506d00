/*
 * Turns an attack quest into a place on the world map. The target is built from the quest's rule
 * and coordinates, then the map is sent to it; a city or a resource opens its panel, while an
 * enemy has its arrow settled. `_location` and `_showArrow` carry the target over to
 * `onWorldLoaded`, which can run again at a later loading of the map.
 */
#include "game/core/events/quest.hpp"
#include "game/core/events/world.hpp"
#include "game/core/panel_manager.hpp"
#include "game/core/panels/world.hpp"
#include "game/managers/quest/quest_manager.hpp"
#include "game/model/shared_lists.hpp"
#include "game/model/world_location.hpp"
#include "game/rules/location_data.hpp"

namespace qm {

using namespace model;

void QuestManager::leadToTarget(const QuestInfo& quest) {
    // Outside the tutorial the attack quest's type number means founding an outpost, which has no target.
    if (quest.data["x"].isNull() || quest.data["y"].isNull()) return;

    const auto rule = quest.questData();
    _location = std::make_shared<WorldLocation>();
    LocationDataObject& target = *_location->location;
    target.type = rule->subType1;
    target.level = rule->subType2;
    target.x = quest.data["x"].toInt();
    target.y = quest.data["y"].toInt();
    _showArrow = deservesArrow(target);

    dispatch(game().openWorld ? ManagerStream::CHANGE_LOOK_AT_WORLD_LOCATON : ManagerStream::WORLD_OPEN,
             {.position = target.position()});

    if (target.type == LocationData::TYPE_CITY) {
        PanelManager::open(Panels::OTHER_CITY_DIALOG, {_location});
    } else if (target.type >= LocationData::TYPE_FOOD && target.type <= LocationData::TYPE_STONE) {
        PanelManager::open(Panels::RESOURCES_LOCATION_VIEW_DIALOG, {_location});
    } else if (target.type == LocationData::TYPE_ENEMY) {
        // The listener serves a map that is still to load, the direct call one that is open
        // already.
        listen(ManagerStream::WORLD_LOADED, &QuestManager::onWorldLoaded);
        onWorldLoaded();
    }
}

// The guided quest must match the target in type and level, but a queued march counts by type
// alone: one against another level also keeps the arrow away.
bool QuestManager::deservesArrow(const LocationDataObject& target) const {
    return _help && _help->type() == QuestData::TYPE_TUTORIAL_SERVER_BATTLE_ATTACK_DETRIT_1_LVL &&
           _help->status() == QuestInfo::STATUS_ACTIVE && _help->subType1() == target.type &&
           _help->subType2() == target.level &&
           !firstWhere(user().queueMarch, [&](const QueueMarch& march) { return march.attacked->type == target.type; });
}

// Needs `_location`, which `leadToTarget` sets before it listens. An arrow once granted is not
// tested again here.
void QuestManager::onWorldLoaded() {
    // The quest may have become active only while the map was loading.
    if (!_showArrow) _showArrow = deservesArrow(*_location->location);
    dispatch(ManagerStream::WORLD_LOCATON_SHOW_ARROW, {_location->location->position(), _showArrow});
}

} // namespace qm
