#pragma once

#include "game/core/events/quest.hpp"

/// A dialog offers a place for the tutorial's arrow with "questDialogTryArrow"; the manager whose quest is being guided
/// takes the offer.
namespace qm::TutorialArrow {

/// Whether the guided quest is active and of one of these types.
bool isGuiding(std::initializer_list<int> questTypes);
/// Whether there is guidance of this quest type, whatever its quest's status: a server may report the quest done
/// before the change that finishes the step.
bool hasGuidance(int questType);

/// Opens the arrow's overlay, unless it is open, and raises "questDialogAddArrow". The offer's `noUpdateLayer` is
/// passed on only with `keepLayerChoice`.
void accept(QuestArrow offer, bool keepLayerChoice = false);

} // namespace qm::TutorialArrow
