/*
 * Decides whether the tutorial's pointer belongs on the research list or on a card's button. Both
 * answers join the active quest with the first entry of the research queue, and both turn false
 * once the wanted research is running. Nothing is stored here, so each call reflects the models at
 * that moment.
 */
#include "view/dialogs/building/research/research_guidance.hpp"

#include "game/model/game_proxy.hpp"
#include "game/model/holdings.hpp"
#include "game/model/quest_guide.hpp"
#include "game/model/quest_info.hpp"
#include "game/model/queue.hpp"
#include "game/model/user_proxy.hpp"
#include "game/rules/building_data.hpp"
#include "game/rules/codes/quest_codes.hpp"

namespace qm::ResearchGuidance {

namespace {

const model::IQuestHelp* activeHelp() {
    const auto* help = GameProxy::questHelp();
    return help && help->status() == model::QuestInfo::STATUS_ACTIVE ? help : nullptr;
}

/// The quest's research is not yet the one under way.
bool stillWanted(const model::IQuestHelp& help) {
    return runningResearchId() != help.subType1();
}

} // namespace

int runningResearchId() {
    const auto& queue = UserProxy::queueResearch();
    if (queue.empty()) return -1;
    const auto research = UserProxy::getResearchForKey(queue.front()->researchKey);
    return research ? research->id : -1;
}

int wantedResearch() {
    const auto* help = activeHelp();
    if (!help || help->type() != QuestCodes::TYPE_TUTORIAL_SERVER_RESEARCH_FOOD_1_LVL) return -1;
    return help->subType1();
}

// Unlike pointsAt, this goes by the building in the quest's hint and not by the quest's type.
bool listPoints() {
    const auto* help = activeHelp();
    if (!help) return false;
    const auto hint = help->dialogData();
    return hint && hint->buildingType == BuildingData::TYPE_ACADEMY && stillWanted(*help);
}

bool pointsAt(int researchId) {
    const int wanted = wantedResearch();
    // Without the test for -1, a caller passing -1 would match the absence of a quest.
    return wanted != -1 && wanted == researchId && runningResearchId() != wanted;
}

} // namespace qm::ResearchGuidance
