/*
 * Forwards the interface's reads, and a few writes, to the bound game through one private
 * accessor. The binding is weak, so it does not keep a game alive, and the accessor supplies a
 * blank one when none is there. Only the edit and closing flags live here rather than in the
 * model.
 */
#include "game/model/game_proxy.hpp"

#include "game/model/binding.hpp"

namespace qm::GameProxy {

namespace {

Weak<model::Game> bound;
// Both flags work without a bound game. `finalize` clears this one and leaves `closing` as it was
// set.
bool editing = false;
bool closing = false;

model::Game& game() {
    return model::gameOrBlank(bound);
}

} // namespace

void initialize(const Ref<model::Game>& game) {
    bound = game;
}

void finalize() {
    bound.reset();
    editing = false;
}

// Each data load counts 0.49 and the created root 0.02: with the first load alone it gives 0.49,
// with both 0.98.
double gameLoadProgress(bool glintelCreated) {
    return (game().firstLoadGameData ? 0.49 : 0) + (game().secondLoadGameData ? 0.49 : 0) + (glintelCreated ? 0.02 : 0);
}

bool editMode() {
    return editing;
}

void setEditMode(bool on) {
    editing = on;
}

bool closeGame() {
    return closing;
}

void setCloseGame(bool on) {
    closing = on;
}

bool worldFullScreen() {
    return game().worldFullScreen;
}

void setWorldFullScreen(bool on) {
    game().worldFullScreen = on;
}

GameSettings& settings() {
    return *game().settings;
}

bool gameStart() {
    return game().gameStart;
}

bool tutorialComplete() {
    return game().tutorialComplete;
}

int serverTime() {
    return game().serverTime;
}

std::string sessionId() {
    return game().sessionId;
}

bool openCity() {
    return game().openCity;
}

bool openWorld() {
    return game().openWorld;
}

bool openAllianceWorld() {
    return game().openAllianceWorld;
}

std::vector<int> newsReadId() {
    return game().newsRead;
}

model::IQuestHelp* questHelp() {
    return game().questHelp.get();
}

SharedList<model::ChatMessageInfo> listChatMessageAll() {
    return game().listChatMsgAll;
}

SharedList<model::ChatMessageInfo> listChatMessageHelp() {
    return game().listChatMsgHelp;
}

SharedList<model::ChatMessageInfo> listChatMessageAlliance() {
    return game().listChatMsgAlliance;
}

} // namespace qm::GameProxy
