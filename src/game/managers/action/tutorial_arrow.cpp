/*
 * Compares the current quest guidance, read afresh from GameProxy at each call, with quest types,
 * and puts the arrow up for an offer that a manager accepts. Without guidance both questions are
 * answered with false.
 */
#include "game/managers/action/tutorial_arrow.hpp"

#include "game/core/panel_manager.hpp"
#include "game/core/panels/quest.hpp"
#include "game/model/game_proxy.hpp"
#include "game/model/quest_guide.hpp"
#include "game/model/quest_info.hpp"

namespace qm::TutorialArrow {

bool isGuiding(std::initializer_list<int> questTypes) {
    const auto* help = GameProxy::questHelp();
    return help && help->status() == model::QuestInfo::STATUS_ACTIVE && contains(questTypes, help->type());
}

bool hasGuidance(int questType) {
    const auto* help = GameProxy::questHelp();
    return help && help->type() == questType;
}

void accept(QuestArrow offer, bool keepLayerChoice) {
    // The overlay comes first, so that it is already open when the arrow's event is raised.
    if (!PanelManager::isOpen(Panels::QUEST_WINDOW_HELP_DIALOG)) {
        PanelManager::open(Panels::QUEST_WINDOW_HELP_DIALOG, {}, {.newExample = false});
    }
    if (!keepLayerChoice) offer.noUpdateLayer = false;
    dispatch(ManagerStream::QUEST_DIALOG_ADD_ARROW, std::move(offer));
}

} // namespace qm::TutorialArrow
