/*
 * Connects the alliance wall's rows and page to the message bus. The view hooks each new row's
 * answer and delete buttons: an answer is handled inside the view, while a deletion is raised with
 * the message's key for the page. The page asks for confirmation and dispatches the request, and
 * the row goes only when the manager's removal event comes back. Additions and whole-wall
 * replacements reach the view by the same bus.
 */
#include "view/dialogs/alliance/alliance_wall_tab.hpp"

#include "game/core/buses.hpp"
#include "game/core/events/alliance_wall.hpp"
#include "game/language/alert_dialog_captions.hpp"
#include "game/language/tab_alliance_wall.hpp"
#include "game/managers/action/alerts.hpp"
#include "game/model/user_proxy.hpp"
#include "game/services/sound/sound_data.hpp"

namespace qm {

void AllianceWallTabUI::onRowCreated(WallMessage& row) {
    MessageWall::onRowCreated(row);
    listen(&row, WallMessage::ANSWER_CLICK, &AllianceWallTabUI::answer);
    // The row's key travels on unchanged, since the view itself neither asks the player nor
    // deletes.
    listen(&row, WallMessage::DELETE_CLICK, [this](const std::string& key) {
        SoundData::playSound(SoundData::BASE_CLICK_SOUND);
        raise(CONTEXT_REMOVE_MESSAGE_CLICK, key);
    });
}

void AllianceWallTabUI::answer(const std::string& name) {
    SoundData::playSound(SoundData::BASE_CLICK_SOUND);
    if (!input()) return;
    // This replaces whatever the field held: for "Ann" it becomes "Ann, ".
    input()->setMessage(name + ", ");
    // Pressing answer again within the delay drops the earlier pending focus, so only the latest
    // one runs.
    _focus.cancel();
    // The caret goes to the end, and the focus to the field, even if the player typed meanwhile.
    _focus = after(scope(), Milliseconds(ANSWER_FOCUS_DELAY), [this] {
        // The input is looked up again because it may have gone during the delay.
        if (!input() || !input()->messageField()) return;
        auto& field = *input()->messageField();
        field.setFocus();
        field.setCaretIndex(field.text().size());
    });
    hideTappedButtons();
}

void AllianceWallTab::initialize() {
    setHorizontalScrollPolicy(ScrollPolicy::OFF);
    setVerticalScrollPolicy(ScrollPolicy::OFF);
    _ui = addChild(make<AllianceWallTabUI>(UserProxy::userId(), WallMessage::WIDTH, contentHeight()));
    listen(_ui, AllianceWallTabUI::CONTEXT_REMOVE_MESSAGE_CLICK, &AllianceWallTab::askToRemove);
    // A whole wall takes the place of what is shown, so a second one shows nothing twice.
    listen(ManagerStream::ALLIANCE_WALL_MESSAGE_ADD, [this] { _ui->replaceTiles(UserProxy::listWallMsg()); });
    // The lines of one push go on top in one layout, and their sound plays once.
    listen(ManagerStream::ALLIANCE_WALL_MESSAGE_INSERT,
           [this](const std::vector<std::shared_ptr<model::ChatMessageInfo>>& lines) {
               // An empty push must not play the sound.
               if (lines.empty()) return;
               _ui->addTiles(lines);
               SoundData::playSound("application_for_membership");
           });
    listen(ManagerStream::ALLIANCE_WALL_MESSAGE_REMOVE,
           [this](const std::vector<std::shared_ptr<model::ChatMessageInfo>>& lines) {
               std::vector<std::string> keys;
               keys.reserve(lines.size());
               for (const auto& line : lines) {
                   // Null entries are skipped; rows are matched for removal by key alone.
                   if (line) keys.push_back(line->key);
               }
               _ui->removeTiles(keys);
           });
    // Runs after the listeners are attached, so an answer that comes at once is still heard. A
    // wall the manager holds as empty is requested too.
    if (const auto lines = UserProxy::listWallMsg(); !lines.empty()) {
        _ui->createTiles(lines);
    } else {
        dispatch(UserActionStream::ALLIANCE_GET_LIST_WALL_MESSAGE);
    }
}

void AllianceWallTab::onActivate() {
    setCaption(Language::tabAllianceWall::name());
}

void AllianceWallTab::askToRemove(const std::string& key) {
    // The key is copied into the callback, which therefore does not depend on the caller's string.
    Alerts::ask(Language::tabAllianceWall::deleteMessageOnWall(),
                [key] { dispatch(UserActionStream::ALLIANCE_WALL_LEADER_REMOVE_MESSAGE, {.key = key}); },
                {.caption = Language::alertDialogCaptions::notification()});
}

} // namespace qm
