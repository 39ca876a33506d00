#include "view/components/quest_help_dialogs.hpp"

#include "game/core/events/building.hpp"
#include "game/core/panels/hud.hpp"
#include "game/core/panels/mail.hpp"
#include "game/core/panels/unregistered.hpp"
#include "game/model/game_proxy.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/model/quest_info.hpp"
#include "game/rules/quest_data.hpp"

namespace qm {

namespace {

/// The record of the player's first quest, if the game guides him through it.
std::shared_ptr<const QuestData> guidedQuest() {
    const auto quests = HelperUserInfo::getQuests();
    const auto record = quests.empty() ? nullptr : quests.front()->questData();
    return record && record->help ? record : nullptr;
}

/// An arrow inside a dialog stands while the player's first quest is guided, and while any of his quests is: a lesson
/// that comes behind his ordinary quests is guided as well.
bool pointsInDialogs() {
    return guidedQuest() || GameProxy::questHelp();
}

/// The type of the lesson being followed: that of the guidance, wherever its quest stands in the list, else that of
/// the first quest when the game guides it.
std::optional<int> guidedType() {
    if (const auto* help = GameProxy::questHelp()) return help->type();
    if (const auto quest = guidedQuest()) return quest->type;
    return std::nullopt;
}

/// The bars of these modes would cover the control that is pointed at.
void leaveBuildingModes() {
    if (PanelManager::isOpen(Panels::EDITOR_PANEL)) {
        dispatch(UserActionStream::CLICK_FINISH_EDIT_BUILDING);
    } else if (PanelManager::isOpen(Panels::ADD_BUILDING_PANEL) || PanelManager::isOpen(Panels::HINT_BUILDING_PANEL)) {
        dispatch(UserActionStream::CLICK_FINISH_ADD_BUILDING);
    }
}

} // namespace

void QuestHelpDialog::visualize() {
    setTouchable(false);
    const auto followChat = [this](const std::string& changed) {
        if (changed == Panels::CHAT_DIALOG) setVisible(!PanelManager::isOpen(Panels::CHAT_DIALOG));
    };
    listen(PanelEvent::OPEN_NEW_GUI, followChat);
    listen(PanelEvent::CLOSE_NEW_GUI, followChat);
    setVisible(!PanelManager::isOpen(Panels::CHAT_DIALOG));

    const auto type = guidedType();
    if (!data() || data()->type != QuestHelpDataStep::TYPE_ARROW || !type) return;
    if (HelperUserInfo::getTutorialBuildingBuild(*type)) leaveBuildingModes();
    if (disposed()) return;

    addPointer(data()->tag);
    listen(this, Events::ENTER_FRAME, [this] { parent()->bringToFront(this); });
}

void QuestHelpDialog::addPointer(const QuestHelpDataStep::Tag& tag) {
    Point spot;
    double rotation = tag.rotation;
    if (tag.align == QuestHelpDataStep::ALIGN_TOP_RIGHT) {
        spot = {LogicalStage::WIDTH - tag.x, tag.y};
    } else if (tag.align == QuestHelpDataStep::ALIGN_DOWN_CENTER) {
        spot = {LogicalStage::WIDTH / 2 + tag.x, LogicalStage::height() + tag.y};
    } else {
        rotation = 0;
    }
    add<TutorialPointer>()->pointAt(spot - Point(TutorialPointer::RADIUS, TutorialPointer::RADIUS), rotation);
}

void QuestHelpDialog::onDispose() {
    dispatch(ManagerStream::QUEST_CITY_REMOVE_ARROW);
    BasePanel::onDispose();
}

void QuestWindowHelpDialog::open() {
    setTouchable(false);
    listen(ManagerStream::QUEST_DIALOG_ADD_ARROW, &QuestWindowHelpDialog::addArrow);
    listen(ManagerStream::QUEST_DIALOG_REMOVE_ARROW, &QuestWindowHelpDialog::removeArrow);
    listen(ManagerStream::QUEST_DIALOG_UPDATE_ARROW, &QuestWindowHelpDialog::updateArrow);
}

void QuestWindowHelpDialog::addArrow(const QuestArrow& arrow) {
    if (!pointsInDialogs()) return;
    auto* target = dynamic_cast<Sprite*>(arrow.template_.get());
    const Point offset(arrow.x, arrow.y);
    if (_target == target && _offset == offset) return;

    _target = target;
    if (target) {
        _offset = offset;
        _arrowRotation = arrow.rotation;
        if (_pointer) _pointer->removeFromParent();
        keepOnTop();
        updateArrow();
        listen(this, Events::ENTER_FRAME, &QuestWindowHelpDialog::keepOnTop);
    }
    if (!arrow.noUpdateLayer) PanelManager::bringPanelToFront(name());
}

void QuestWindowHelpDialog::keepOnTop() {
    auto* target = _target.get();
    if (!target) return;
    if (!_pointer || _pointer->disposed()) {
        _pointer = make<TutorialPointer>();
        updateArrow();
    }
    // Adding it again would make a scroll container measure itself in every frame.
    const auto* holder = _pointer->parent();
    if (!holder || holder->children().back() != _pointer) target->addChild(_pointer);
}

void QuestWindowHelpDialog::updateArrow() {
    if (_pointer && !_pointer->disposed()) _pointer->pointAt(_offset, _arrowRotation);
}

void QuestWindowHelpDialog::removeArrow() {
    discard(_pointer);
    _target.reset();
    unlisten(this, Events::ENTER_FRAME, &QuestWindowHelpDialog::keepOnTop);
}

} // namespace qm
