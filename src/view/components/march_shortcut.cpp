/*
 * Records where a march began, then raises the event that asks for it.
 */
#include "view/components/march_shortcut.hpp"

#include "game/core/buses.hpp"
#include "game/core/events/march.hpp"
#include "game/services/analytics/analitics_manager.hpp"

namespace qm {

void marchTo(const std::shared_ptr<model::WorldLocation>& cell, int mType, MarchSource source) {
    auto& reported = AnaliticsManager::attackOpenSource;
    switch (source) {
    case MarchSource::MAP: reported = "map"; break;
    case MarchSource::MAP_UNLESS_MAIL:
        // A standing "mail" survives, while "bookmark" or an earlier "map" ends as "map".
        if (reported != "mail") reported = "map";
        break;
    case MarchSource::UNTOUCHED: break;
    case MarchSource::BOOKMARK: reported = "bookmark"; break;
    }
    // Goes out last, so listeners already find the new source.
    dispatch(UserActionStream::MARCH_PRE_ATTACK, {.location = cell, .mType = mType});
}

} // namespace qm
