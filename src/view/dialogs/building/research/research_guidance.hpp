#pragma once

/// What the tutorial's research quest asks of the academy's page.
namespace qm::ResearchGuidance {

/// The research of the queue's first entry, or -1 for an empty queue or one whose record is gone.
int runningResearchId();
/// The research that the active quest asks for, while that quest is still to be done; else -1.
int wantedResearch();
/// The list points at its first tile: the quest sends the player to the academy, and its research is not running.
bool listPoints();
/// The card of that research points at its research button.
bool pointsAt(int researchId);

} // namespace qm::ResearchGuidance
