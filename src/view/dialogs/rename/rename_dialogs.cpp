/*
 * Runs the form that gives the city or the player a new name. The base class builds the field,
 * hint and button and holds the checks of a save, while the two subclasses supply the title, the
 * present name and the action to dispatch. A save that passes submit() goes to rename() and then
 * closes the dialog; one that fails leaves it open. The player's variant also listens to the
 * field, to move a tutorial pointer between it and the button while the rename quest is guiding.
 */
#include "view/dialogs/rename/rename_dialogs.hpp"

#include "game/core/events/city.hpp"
#include "game/core/events/user.hpp"
#include "game/core/panels/building.hpp"
#include "game/core/panels/hud.hpp"
#include "game/core/panels/quest.hpp"
#include "game/core/panels/system.hpp"
#include "game/core/words_analyzer.hpp"
#include "game/language/alert_dialog_description.hpp"
#include "game/language/common.hpp"
#include "game/language/rename_city_dialog.hpp"
#include "game/managers/action/alerts.hpp"
#include "game/managers/action/tutorial_arrow.hpp"
#include "game/model/city_proxy.hpp"
#include "game/model/game_proxy.hpp"
#include "game/model/game_utils.hpp"
#include "game/model/quest_guide.hpp"
#include "game/model/user_proxy.hpp"
#include "game/rules/quest_data.hpp"
#include "view/components/blocks.hpp"
#include "view/components/tutorial_pointer.hpp"

namespace qm {

namespace {

constexpr int NAME_Y = 145;
constexpr int INPUT_Y = 220;
constexpr int HINT_GAP = 6; ///< between the field and the line under it

// Asked afresh at every use and not stored, so the pointer code follows the guide's present state
// and not the one at opening.
bool renameQuestActive() {
    return TutorialArrow::isGuiding({QuestData::TYPE_TUTORIAL_SERVER_RENAME_USER});
}

} // namespace

void RenameDialog::template_visualizedHandler() {
    const Rect area = template_()->area();
    // Named as the present name, so that it does not read as a heading over an empty field.
    const auto now = Language::renameCityDialog::oldNameCaption() + " " + currentName();
    template_()->addLabel(now, TextStyle::white(34, INK).centered().boxed(area.width - 60), {30, NAME_Y});
    _input = addField("name", "alliance_name_back", MAX_LENGTH);
    place(_input).centerHorizontally(area).y(INPUT_Y);
    _hint = template_()->addLabel(Language::renameCityDialog::insertNewName(),
                                  TextStyle::white(26, SHORTAGE_COLOR).centered().boxed(area.width - 60));
    // Measured from the field's bottom edge, so the field has to be placed first.
    place(_hint).centerHorizontally(area).y(_input->bottom() + HINT_GAP);
    _hint->setVisible(false);
    listen(_input, Events::CHANGE, [this] { _hint->setVisible(false); });
    _save = addFrame(title(), Language::common::saveCaption());
}

void RenameDialog::submit() {
    SoundData::playSound("main_click");
    auto name = GameUtils::cutSpaces(_input->text());
    // Saving nothing says so under the field and keeps the dialog, rather than closing as though it had saved.
    if (name.empty()) {
        _input->setFocus(); // which empties it, and so hides the line
        // Shown last: if the focus came after it, the CHANGE listener would hide the line again.
        return _hint->setVisible(true);
    }
    // An unchanged name closes with nothing dispatched. This stands before the word check, so a
    // present name that the analyzer would refuse can still be kept.
    if (name == currentName()) return close();

    // True means refusal: the alert shows, the dialog stays open and rename() is not reached.
    if (WordsAnalyzer::checkString(name)) {
        Alerts::tell(Language::alertDialogDescription::badWordCityName());
        return _input->clearFocus();
    }
    // The string is moved away here, so `name` must not be read afterwards.
    rename(std::move(name));
    close();
}

std::string RenameCityDialog::title() const {
    return Language::renameCityDialog::renameCityCaption();
}

std::string RenameCityDialog::currentName() const {
    return CityProxy::name();
}

void RenameCityDialog::rename(std::string name) {
    dispatch(UserActionStream::CLICK_RENAME_CITY, std::move(name));
}

std::string RenameUserDialog::title() const {
    return Language::renameCityDialog::renamePlayer();
}

std::string RenameUserDialog::currentName() const {
    return UserProxy::firstName();
}

void RenameUserDialog::rename(std::string name) {
    // The whole name goes out as the first name with an empty last name, which matches
    // currentName() reading the first name alone.
    dispatch(UserActionStream::USER_CHANGE_NAME, {.firstname = std::move(name), .lastname = {}});
    if (renameQuestActive()) TutorialPointer::remove();
}

void RenameUserDialog::template_visualizedHandler() {
    // The base goes first, because it creates the field and the button that the lines below and
    // updateTutorial() use.
    RenameDialog::template_visualizedHandler();
    listen(_input, Events::CHANGE, &RenameUserDialog::updateTutorial);
    if (!GameProxy::tutorialComplete()) listen(ManagerStream::QUEST_UPDATE, &RenameUserDialog::updateTutorial);
    updateTutorial();
}

void RenameUserDialog::updateTutorial() {
    if (!renameQuestActive()) return;
    if (_input->text().empty()) {
        // At the field's right end, pointing out of it: the caret of the empty field stands in its middle.
        const Rect field = _input->bounds();
        const double radius = TutorialPointer::RADIUS;
        // With a right edge at 600, a centre at 250 and a radius of 40 the point is {520, 210}, so
        // a box two radii wide from there ends at the field's right edge.
        TutorialPointer::showIn(_input->parent(), {field.right() - 2 * radius, field.center().y - radius}, 0);
    } else {
        TutorialPointer::showOn(_save, 90);
    }
    PanelManager::close(Panels::QUEST_HELP_DIALOG);
}

void RenameUserDialog::onDispose() {
    using PanelManager::isOpen;
    // While the quest still guides and none of these three dialogs is open, the arrow goes back to
    // the bottom panel.
    if (renameQuestActive() && !isOpen(Panels::QUEST_HELP_DIALOG) && !isOpen(Panels::MENU_DIALOG) &&
        !isOpen(Panels::BUILDING_DIALOG)) {
        GameProxy::questHelp()->updateArrow(Panels::BOTTOM_PANEL);
    }
    RenameDialog::onDispose();
}

} // namespace qm
