/*
 * Puts a story panel over a black backdrop and turns its NEXT event into finish(). The subclasses
 * supply the text through story(), which is read as the panel is built. A tutorial story that
 * opens during the welcome draws nothing until that panel reports its closing, and its finish()
 * reports the quest before it closes.
 */
#include "view/dialogs/story/story_dialogs.hpp"

#include "game/core/events/quest.hpp"
#include "game/core/panels/quest.hpp"
#include "game/core/panels/system.hpp"
#include "game/language/end_tutorial_dialog.hpp"
#include "game/language/start_dialog.hpp"
#include "game/rules/quest_data.hpp"

namespace qm {

void StoryDialog::visualize() {
    drawColorBackground(contentWidth(), contentHeight(), BLACK);
    const auto panel = add<StoryPanel>(story());
    place(panel).centerVertically(contentArea());
    listen(panel, StoryPanel::NEXT, [this] {
        finish();
        SoundData::playSound("main_click");
    });
}

Story StartDialog::story() const {
    return {Language::startDialog::caption(), Language::startDialog::description(), 430};
}

Story EndTutorialDialog::story() const {
    return {Language::endTutorialDialog::caption(), Language::endTutorialDialog::description()};
}

void TutorialDialog::initialize() {
    StoryDialog::initialize();
    // As a step of the back chain it would cut the welcome short, and bring it back after the quest has begun.
    _waiting = PanelManager::isOpen(Panels::START_DIALOG);
    _panelQueueAllowed = !_waiting;
}

void TutorialDialog::visualize() {
    // Asks again, because the welcome may have closed since initialize(); its closing event would
    // then be past, and the story would wait for good.
    if (!_waiting || !PanelManager::isOpen(Panels::START_DIALOG)) {
        _waiting = false;
        return StoryDialog::visualize();
    }
    listen(PanelEvent::CLOSE_NEW_GUI, [this](const std::string& closed) {
        // Not at once, or the back key that closed the welcome would reach this story too.
        if (closed == Panels::START_DIALOG && _waiting) soon(scope(), [this] { visualize(); });
    });
}

void TutorialDialog::header_dialogCloseHandler() {
    // A story still unseen must not be closed, or its quest would never be told.
    if (!_waiting) StoryDialog::header_dialogCloseHandler();
}

Story TutorialDialog::story() const {
    const auto record = data() ? data()->questData() : nullptr;
    // Without a quest or its record the story is empty, but the panel can still be built.
    return record ? Story{record->name(), record->description()} : Story{};
}

void TutorialDialog::finish() {
    // Holds the quest by its own pointer, since it is read again after close().
    const auto quest = data();
    dispatch(UserActionStream::GAME_QUEST_CLOSE_DIALOG, {quest});
    dispatch(UserActionStream::GAME_QUEST_CLOSE_DIALOG_ESC, {quest});
    close();

    const auto record = quest ? quest->questData() : nullptr;
    if (record && record->type == QuestData::TYPE_TUTORIAL_SERVER_RENAME_USER) {
        PanelManager::open(Panels::RENAME_USER_DIALOG);
    }
}

} // namespace qm
