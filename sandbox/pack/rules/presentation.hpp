#pragma once

#include "sandbox/pack/rules/rulebook.hpp"
#include "sandbox/pack/steps/steps.hpp"
#include "sandbox/pack/texts.hpp"

namespace qm::pack {

/// The names and descriptions of all records.
void addRuleTexts(const Rulebook& book, Texts& texts);

/// The pictures of all records but the buildings, and the illustrations of the quests.
void addRulePictures(const Rulebook& book, const Build& build);

} // namespace qm::pack
