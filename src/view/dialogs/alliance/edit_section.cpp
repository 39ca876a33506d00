/*
 * Builds the page on which an alliance's leader edits its description, switches its admission and
 * disbands it. The record is taken from the player's data once, in addTexturizedChildren, which
 * also makes the scroll container; visualize relies on both and must come later. Changes leave as
 * dispatched user actions and are not written to the record here. The admission switch is set back
 * from the record when a change of the player's is refused, while the description goes out when
 * editing ends.
 */
#include "view/dialogs/alliance/edit_section.hpp"

#include "game/core/buses.hpp"
#include "game/core/events/alliance.hpp"
#include "game/core/events/lifecycle.hpp"
#include "game/core/string_utils.hpp"
#include "game/language/alliance_mobile.hpp"
#include "game/language/tab_alliance_edit.hpp"
#include "game/model/user_proxy.hpp"
#include "game/services/sound/sound_data.hpp"
#include "view/components/bookmark_toggle.hpp"
#include "view/dialogs/alliance/admission.hpp"
#include "view/dialogs/alliance/alliance_info_blocks.hpp"
#include "view/widgets/buttons.hpp"

namespace qm {

namespace {

using model::AllianceInfo;

constexpr double MARGIN = 24;
constexpr double TOP = 10;
constexpr double GAP = 16;
constexpr double BOX_PADDING = 18;
constexpr double BOTTOM_BAR = 90;
constexpr double INFO_HEIGHT = 176;

} // namespace

void AdmissionPanel::visualize() {
    _back = addStretched("hire_marshal_back", Rect(0, 0, _contentWidth, HEIGHT));
    _label = addLabel({}, TextStyle::narrow(28));
    _switch = add<ToggleSwitch>(guiTexture("settings_button_passive_background"),
                                guiTexture("settings_button_active_background"), guiTexture("settings_button"));
    _switch->setName("admissionSwitch");
    place(_switch).alignRight(_back, 12).centerVertically(_back);
    showRecord();
    // Forced, because the last raised state starts as false: with the switch off, an unforced call
    // would return at once and leave the label empty. The listener for the switch is added after
    // this, so the first setting does not reach onSwitch.
    applyState(true);
    listen(_switch, Events::CHANGE, &AdmissionPanel::onSwitch);
    listen(ManagerStream::ALLIANCE_UPDATE, [this] {
        // The update ends the wait for an answer, so a later error is no longer taken for a
        // refusal of this change.
        _changing = false;
        showRecord();
        applyState(false);
    });
    // A change that the server refuses is not what the alliance does: the record says what it does.
    listen(ManagerStream::ERROR, &AdmissionPanel::onRefused);
    listen(ManagerStream::WARNING, &AdmissionPanel::onRefused);
}

void AdmissionPanel::showRecord() {
    _switch->setSelected(_data->status == AllianceInfo::STATUS_FREE);
}

void AdmissionPanel::onSwitch() {
    // Set before the change is raised, so that a refusal arriving during the dispatch is already
    // counted as belonging to it.
    _changing = true;
    applyState(false);
}

void AdmissionPanel::onRefused() {
    // Errors and warnings may concern other actions. Without a change under way they are ignored,
    // and the exchange makes one change answer to one refusal.
    if (!std::exchange(_changing, false)) return;
    showRecord();
    // Forced, so that the label and the raised status follow the switch back to the record.
    applyState(true);
}

void AdmissionPanel::applyState(bool force) {
    const bool on = _switch->isSelected();
    // Keeps an unchanged switch from raising the same status twice, for example when an update
    // merely confirms it.
    if (!force && on == _lastRaised) return;
    const int status = on ? AllianceInfo::STATUS_FREE : AllianceInfo::STATUS_OPEN;
    dispatch(UserActionStream::ALLIANCE_STATUS_CHANGE, {.status = status});
    if (const auto admission = Admission::of(status)) _label->setText(admission->caption);
    _lastRaised = on;
    // The label gets the space left of the switch. It is fitted again after each change of text,
    // because the captions may differ in length.
    const Rect room(0, 0, _switch->x() - 12, HEIGHT);
    place(_label).shrinkToFit(room.width - 12).centerIn(room);
}

void DeletePanel::visualize() {
    const auto back = addStretched("alliance_request_panel_back_red", Rect(0, 0, _contentWidth, HEIGHT));
    _button = addButton<RedRegularButton>(Language::tabAllianceEdit::captionBtnDestroy(), [] {
        SoundData::playSound(SoundData::BASE_CLICK_SOUND);
        dispatch(UserActionStream::ALLIANCE_REMOVE);
    });
    _button->setName("disband");
    place(_button).alignRight(back, MARGIN).centerVertically(back);
    const auto caption = addLabel(Language::allianceMobile::dismissAlliance(), TextStyle::white(30));
    // The caption may fill the space up to the button, less one margin on either side of it.
    place(caption).shrinkToFit(_button->x() - 2 * MARGIN).x(MARGIN).centerVertically(back);
}

bool EditSectionUI::leadsIt() const {
    // Without a record or a leader the answer is no, which keeps the description read-only and
    // hides both of its buttons.
    return _record && _record->leader && _record->leader->id == UserProxy::userId();
}

void EditSectionUI::addTexturizedChildren() {
    // The container serves as the sign that this has run, so a second call adds nothing.
    if (_scroll) return;
    _record = UserProxy::alliance();
    _scroll = add<ScrollContainer>();
    _scroll->setHorizontalScrollPolicy(ScrollPolicy::OFF);
    _scroll->setVerticalScrollPolicy(ScrollPolicy::ON);
    // The strip at the bottom is left out, because the disband bar stands there outside the
    // scrolled content.
    _scroll->setSize(_contentWidth, _contentHeight - BOTTOM_BAR);
    // A player without an alliance gets an empty container, and visualize then returns at once
    // too.
    if (!_record) return;
    _info = _scroll->addChild(make<AllianceInfoComponent>(_record, _contentWidth - 2 * static_cast<int>(MARGIN),
                                                          static_cast<int>(INFO_HEIGHT)));
    _info->setPosition(MARGIN, TOP);
}

void EditSectionUI::visualize() {
    if (!_record || _box) return;
    const double width = _contentWidth - 2 * MARGIN;
    const auto back = _scroll->addChild(make<Image>(guiTexture("my_alliance_description_back")));
    back->setSize(width, back->height());
    place(back).x(MARGIN).below(_info, GAP);
    _box = _scroll->addChild(make<TextInput>(TextStyle::white(28, INK)));
    _box->setName("allianceDescription");
    _box->setMultiline(true);
    _box->setMaxChars(MAX_DESCRIPTION_CHARS);
    const Rect inside = back->bounds().inflated(-BOX_PADDING, -BOX_PADDING);
    // The box is 84 narrower than the padded back, which keeps the text clear of the buttons at
    // the right.
    _box->setSize(inside.width - 84, inside.height);
    _box->setPosition(inside.origin());
    // Has to come before the first setEditing, which compares the box with the record. An empty
    // box would be sent as a new description.
    _box->setText(_record->description);

    const auto note = _scroll->addChild(
        make<Label>(StringUtils::format(Language::allianceMobile::symbolLimit(), MAX_DESCRIPTION_CHARS),
                    TextStyle::narrow(26, INK)));
    place(note).x(MARGIN).below(*back, 6);

    _edit = _scroll->addChild(platedButton("ico_edit_btn"));
    _edit->setName("editDescription");
    _done = _scroll->addChild(platedButton("quest_accessory_block_hasCompletedQuests"));
    _done->setName("doneDescription");
    // Both buttons share one place, since setEditing shows at most one of them.
    for (const auto& button : {_edit, _done}) place(button).alignRight(*back, 10).alignBottom(*back, 10);
    listen(_edit, Events::TRIGGERED, &EditSectionUI::startEditing);
    listen(_done, Events::TRIGGERED, &EditSectionUI::finishEditing);

    _admission = _scroll->addChild(make<AdmissionPanel>(_record, static_cast<int>(width)));
    place(_admission).x(MARGIN).below(note, GAP);
    _disband = addAt(make<DeletePanel>(_record, _contentWidth), {0, _contentHeight - BOTTOM_BAR});
    setEditing(false);
    _scroll->invalidate();
}

void EditSectionUI::setEditing(bool editing) {
    _editing = editing;
    const bool leader = leadsIt();
    _box->setEditable(editing && leader);
    _edit->setVisible(leader && !editing);
    _done->setVisible(leader && editing);
    // Runs when editing ends, and also once while the page is built. The text is sent only if it
    // differs from the record, so leaving the box untouched sends nothing.
    if (!editing && _box->text() != _record->description) {
        dispatch(UserActionStream::ALLIANCE_UPDATE_DESCRIPTION, {.text = _box->text()});
    }
}

void EditSectionUI::startEditing() {
    setEditing(true);
    // Focus follows setEditing, which is what makes the box editable.
    _box->setFocus();
    SoundData::playSound(SoundData::BASE_CLICK_SOUND);
}

void EditSectionUI::finishEditing() {
    setEditing(false);
    SoundData::playSound(SoundData::BASE_CLICK_SOUND);
}

void EditSection::addUI() {
    _ui = add<EditSectionUI>(contentWidth(), contentHeight());
}

} // namespace qm
