/*
 * Builds the page of the player's own alliance from sections laid on the same spot, of which the
 * row of small tabs shows one at a time. MyAllianceTab takes the record from UserProxy, hands it
 * to the information and members sections, initializes each section and then selects the first.
 * The information section passes the record to a view that fills a scroll container in two steps,
 * the block first and the texts below it later. Where the view holds a request panel, a click
 * there comes back to it as an event, and the view sends the request.
 */
#include "view/dialogs/alliance/my_alliance_tab.hpp"

#include "game/core/buses.hpp"
#include "game/core/events/alliance.hpp"
#include "game/core/events/alliance_members.hpp"
#include "game/language/alliance_mobile.hpp"
#include "game/language/common_mobile.hpp"
#include "game/language/tab_alliance_create.hpp"
#include "game/language/tab_alliance_edit_member.hpp"
#include "game/language/tab_alliance_member_city.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/model/user_proxy.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/services/sound/sound_data.hpp"
#include "view/dialogs/alliance/alliance_info_blocks.hpp"
#include "view/dialogs/alliance/base_alliance_tab_ui.hpp"
#include "view/dialogs/alliance/edit_section.hpp"
#include "view/dialogs/alliance/members_section.hpp"
#include "view/widgets/buttons.hpp"

namespace qm {

namespace {

using model::AllianceInfo;

constexpr double MARGIN = 24;
constexpr double GAP = 16;
constexpr double TEXT_PADDING = 20;
constexpr int BLOCK_HEIGHT = 176;
constexpr double SUB_TABS_GAP = 8;

} // namespace

// The label starts empty: show() at the end fills in whatever text and enabled state were set
// before the children existed.
void RequestPanel::visualize() {
    const auto back = addStretched("attack_spy_back", Rect(0, 0, _width, 100));
    _label = addLabel({}, TextStyle::narrow(30));
    _button =
        addButton<GreenRegularButton>(Language::allianceMobile::allianceJoin(), [this] { raise(INVITE_BUTTON_CLICK); });
    _button->setName("allianceJoin");
    // The button must have its place before show() runs, since the label's room is measured from
    // the button's left edge.
    place(_button).alignRight(back, MARGIN).centerVertically(back);
    show();
}

// Free admission takes the "open" caption and setOpenState() the "closed" one, so the method names
// and the words on screen cross.
void RequestPanel::setFreeState() {
    _text = Language::commonMobile::openLabel();
    show();
}

void RequestPanel::setOpenState() {
    _text = Language::commonMobile::closeLabel();
    show();
}

void RequestPanel::setInviteButtonEnabled(bool enabled) {
    _enabled = enabled;
    show();
}

// The setters may run before visualize(); they then only store their values, and this returns
// until there is a label.
void RequestPanel::show() {
    if (!_label) return;
    _label->setText(_text);
    // With the button at x = 500 the label gets at most 500 - 48 = 452, so it runs from 24 to 476
    // and keeps one margin clear of the button.
    place(_label).shrinkToFit(_button->x() - 2 * MARGIN).x(MARGIN).centerVertically(Rect(0, 0, 0, 100));
    _button->setEnabled(_enabled);
}

void InfoSectionUI::addTexturizedChildren() {
    if (_scroll) return;
    _scroll = add<ScrollContainer>();
    _scroll->setHorizontalScrollPolicy(ScrollPolicy::OFF);
    _scroll->setVerticalScrollPolicy(ScrollPolicy::ON);
    _scroll->setSize(_contentWidth, _contentHeight);
    _block = _scroll->addChild(
        make<AllianceInfoComponent>(_info, _contentWidth - 2 * static_cast<int>(MARGIN), BLOCK_HEIGHT));
    _block->setPosition(MARGIN, GAP);
}

// Needs the scroll container and the block that addTexturizedChildren() made. The guard on the
// description also keeps a second call from adding the listeners twice.
void InfoSectionUI::visualize() {
    if (_description) return;
    const double width = _contentWidth - 2 * MARGIN;
    const auto back = _scroll->addChild(make<Image>(guiTexture("research_note_background")));
    back->setWidth(width);
    place(back).x(MARGIN).below(_block, GAP);
    _description = _scroll->addChild(
        make<Label>(_info->description, TextStyle::white(28, INK).wrapped(width - 2 * TEXT_PADDING).limitedTo(4)));
    _description->setName("allianceDescription");
    place(_description).x(MARGIN + TEXT_PADDING).alignTop(*back, TEXT_PADDING);

    _leader = _scroll->addChild(make<LeaderAllianceUI>(_info, _contentWidth - 40));
    place(_leader).x(20).below(*back, GAP);
    // Decided once, when the view is built: a member of an alliance gets no panel, and _request
    // stays null for updateRequestState() to test.
    if (!UserProxy::alliance()) {
        _request = _scroll->addChild(make<RequestPanel>(_contentWidth));
        place(_request).x(0).below(_leader, GAP);
        listen(_request, RequestPanel::INVITE_BUTTON_CLICK, &InfoSectionUI::join);
        updateRequestState();
    }
    _scroll->invalidate();

    listen(ManagerStream::ALLIANCE_UPDATE, [this] { _description->setText(_info->description); });
    listen(ManagerStream::ALLIANCE_MY_LIST_SEND_REQUEST_INSERT, &InfoSectionUI::updateRequestState);
    listen(ManagerStream::ALLIANCE_MY_LIST_SEND_REQUEST_REMOVE, &InfoSectionUI::updateRequestState);
}

// Caption and button are decided apart. The caption follows the admission status and the room
// left, while the button also needs a player without an alliance and without a request already
// sent to this one.
void InfoSectionUI::updateRequestState() {
    if (!_request) return;
    const bool room = _info->member < DictionaryInfo::maxMembersAliance();
    // A full alliance reads as open, though nobody can join it; kept as the game has always shown it.
    if (_info->status != AllianceInfo::STATUS_FREE && room) {
        _request->setOpenState();
    } else {
        _request->setFreeState();
    }
    _request->setInviteButtonEnabled(!UserProxy::alliance() && !HelperUserInfo::isSendRequestAlliances(_info->id) &&
                                     room);
}

// The limits are tested again at the click, because the button is refreshed only when the list of
// sent requests changes, and the member count may have moved since.
void InfoSectionUI::join() {
    if (HelperUserInfo::isSendRequestAlliances(_info->id) || _info->member >= DictionaryInfo::maxMembersAliance()) {
        return;
    }
    dispatch(UserActionStream::ALLIANCE_SEND_REQUEST, {.info = _info});
    SoundData::playSound(SoundData::BASE_CLICK_SOUND);
}

// view() casts _ui to InfoSectionUI without a check, so nothing of another type may be put here.
void InfoSection::addUI() {
    _ui = add<InfoSectionUI>(contentWidth(), contentHeight(), _info);
}

void InfoSection::onDispose() {
    BaseSection::onDispose();
    _info.reset();
}

// Without an alliance nothing is built: there are no sections, and applySubTab() then turns every
// index away before it touches the missing tab bar.
void MyAllianceTab::initialize() {
    const auto own = std::const_pointer_cast<AllianceInfo>(UserProxy::alliance());
    if (!own) return;
    // The leader is told by the leader's record; a deputy is not the leader.
    const bool leads = own->leader && own->leader->id == UserProxy::userId();
    std::vector<std::string> labels;
    // A label's index is also its section's index, so this order must match the order of the
    // push_back calls below: information, edit, members for the leader, and information, members
    // for the others.
    if (leads) {
        labels = {Language::allianceMobile::infoTab(), Language::allianceMobile::editTabName(),
                  Language::allianceMobile::members()};
    } else {
        labels = {Language::tabAllianceMemberCity::btnInfo(), Language::tabAllianceEditMember::member()};
    }
    const int width = std::min(contentWidth(), ALLIANCE_PAGE_WIDTH);
    _subTabs = add<DialogTabsBar>(labels);
    _subTabs->setName("allianceSubTabs");
    listen(_subTabs, TabBarEvent::TAB_SELECTED, &MyAllianceTab::applySubTab);

    // The sections begin under the tab bar, its offset counted above and below, and their height
    // is what remains of the content.
    const double top = DialogTabsBar::TAB_HEIGHT + 2 * DialogTabsBar::TAB_OFFSET_Y + SUB_TABS_GAP;
    const int height = contentHeight() - static_cast<int>(top);
    _info = make<InfoSection>(own);
    _sections.push_back(_info);
    if (leads) {
        _edit = make<EditSection>();
        _sections.push_back(_edit);
    }
    _members = make<MembersSection>(own);
    _sections.push_back(_members);
    for (const auto& section : _sections) {
        section->setPosition(0, top);
        addChild(section);
        section->initialize(width, height);
    }
    // Until this call no section has been hidden. It takes the same path as a tap, so the
    // switching sound plays on opening too.
    applySubTab(0);
}

void MyAllianceTab::onActivate() {
    setCaption(Language::tabAllianceCreate::tabName());
}

// An index outside the sections is ignored, before any sound or change of state.
void MyAllianceTab::applySubTab(int index) {
    if (index < 0 || index >= sectionCount()) return;
    SoundData::playSound("tab_switch");
    _shown = index;
    // Keeps the bar in step when the call comes from code and not from a tap on it.
    _subTabs->selectTab(index);
    for (const auto& section : _sections) section->setVisible(false);
    const auto& section = _sections[static_cast<std::size_t>(index)];
    section->setVisible(true);
    if (!section->initialized()) section->initialize(std::min(contentWidth(), ALLIANCE_PAGE_WIDTH), contentHeight());
}

} // namespace qm
