#pragma once

#include "game/model/game.hpp"

/// The interface's view of the running game. Like every proxy it reads as a new, empty game while it is unbound, so a
/// handler that outlives a restart does no harm.
namespace qm::GameProxy {

void initialize(const Ref<model::Game>& game);
/// Also leaves edit mode.
void finalize();

/// The city is being edited, or a building placed.
bool editMode();
void setEditMode(bool on);
/// The view is being torn down.
bool closeGame();
void setCloseGame(bool on);
bool worldFullScreen();
void setWorldFullScreen(bool on);

GameSettings& settings();
bool gameStart();
/// From 0 to 1; the last fiftieth is the GPU root.
double gameLoadProgress(bool glintelCreated);
bool tutorialComplete();
int serverTime();
std::string sessionId();
bool openCity();
bool openWorld();
bool openAllianceWorld();
std::vector<int> newsReadId();

/// The guidance of the tutorial quest in focus, or null. Good until the end of the turn.
model::IQuestHelp* questHelp();

SharedList<model::ChatMessageInfo> listChatMessageAll();
SharedList<model::ChatMessageInfo> listChatMessageHelp();
SharedList<model::ChatMessageInfo> listChatMessageAlliance();

} // namespace qm::GameProxy
