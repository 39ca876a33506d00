/*
 * Shows a searchable list of alliances, where a row lets the player apply, open the alliance's
 * card, write to its leader or, if he leads his own alliance, open the relation dialog. The page
 * asks for the list on UserActionStream and hands what ALLIANCE_UPDATE_LIST_ALL brings to the
 * view, which keeps it and turns it into rows. Rows listen to ManagerStream themselves, so the
 * join button and the relation icon follow changes without the list being refilled. View and rows
 * both take data before they are built: it is stored, and visualize shows it as its last step.
 */
#include "view/dialogs/alliance/alliance_tab.hpp"

#include "game/model/game_utils.hpp"
#include "view/widgets/fitted_label.hpp"

#include "game/content/picture_paths.hpp"
#include "game/core/buses.hpp"
#include "game/core/events/alliance.hpp"
#include "game/core/events/alliance_members.hpp"
#include "game/core/panel_manager.hpp"
#include "game/core/panels/alliance.hpp"
#include "game/core/panels/mail.hpp"
#include "game/language/alliance_mobile.hpp"
#include "game/language/common.hpp"
#include "game/language/phrases.hpp"
#include "game/language/tab_alliance_list.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/model/user_proxy.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/services/sound/sound_data.hpp"
#include "platform/base/text.hpp"
#include "view/widgets/buttons.hpp"

namespace qm {

namespace {

constexpr double SEPARATOR_HEIGHT = 12;
constexpr double FRAME_X = 14;
constexpr double FRAME_Y = 26;
constexpr double EMBLEM_BOX = 110;
constexpr double TEXT_X = 156;
constexpr double LINE_STEP = 38;
constexpr double FIRST_LINE_Y = 22;
constexpr double RELATION_RIGHT = 8;
constexpr double BUTTON_STEP = 92;
constexpr double BUTTONS_Y = 134;
constexpr double DISABLED_ALPHA = 0.7;

constexpr double SEARCH_MARGIN = 24;
constexpr double SEARCH_GAP = 14;
constexpr double SEARCH_HEIGHT = 60;
constexpr double SEARCH_TOP_GAP = 14;
constexpr double LIST_X = 0;
/// Before the list starts to scroll, so that a tap that moves a little is still a tap on a row's button.
constexpr double DRAG_INCHES = 0.2;

// The hint is put into the field as ordinary text, so whoever reads the field has to compare with
// it; search takes a field that holds it as empty.
const std::string& hint() {
    return Language::tabAllianceList::textEnterName();
}

} // namespace

// The tile

std::optional<int> AllianceTabTile::relationShown(const model::AllianceInfo& listed, const model::AllianceInfo* own) {
    // An id of 0 counts as having no alliance, just like a null pointer. The player's own alliance
    // has no relation to itself, so its row gets no icon either.
    if (!own || own->id == 0 || own->id == listed.id) return std::nullopt;
    return own->relationTo(listed.id);
}

// Three things must hold: the player is in no alliance, he has not applied to this one yet, and it
// has a free place. With a limit of 50, an alliance of 49 passes and one of 50 does not.
bool AllianceTabTile::canApply(const model::AllianceInfo& listed) {
    const auto own = UserProxy::alliance();
    return (!own || own->id == 0) && !HelperUserInfo::isSendRequestAlliances(listed.id) &&
           listed.member < DictionaryInfo::maxMembersAliance();
}

void AllianceTabTile::visualize() {
    const auto own = UserProxy::alliance();
    // Decides whether the relation icon answers to touch; showRelation and openRelation both read
    // it, so it has to be set before the fill at the end.
    _leads = own && own->leader && own->leader->id == UserProxy::userId();

    _separator = addImage("resource_helper_separator");
    _content = add<View>();
    auto& content = static_cast<View&>(*_content);
    _frame = content.addImage("image_back_100x100", {FRAME_X, FRAME_Y});
    content.addImage("image_outline_100x100");
    _emblem = content.addAt(make<ImageURL>("", ImageURL::Options{.box = Size(EMBLEM_BOX, EMBLEM_BOX)}),
                            _frame->bounds().center());
    // The card opens as the touch begins, as a finger rests on the emblem.
    listen(_emblem, Events::TOUCH, [this](const TouchEvent& event) {
        if (_info && event.touch(_emblem.get(), TouchPhase::BEGAN))
            dispatch(UserActionStream::ALLIANCE_GET_INFO_ALLIANCE, {.id = _info->id});
    });
    // Index 1 is the outline, the second child added to the content after the frame. A child
    // inserted ahead of it would be centred here in its place.
    place(content.children()[1]).centerIn(*_frame);
    _place = content.addLabel({}, TextStyle::white(26, INK).centered().boxed(_frame->width()));
    place(_place).x(FRAME_X).below(*_frame, 4);

    _tag = content.addLabel({}, TextStyle::of("titles_gold", 32), {TEXT_X, FIRST_LINE_Y});
    _name = content.addLabel({}, TextStyle::white(32, INK), {TEXT_X, FIRST_LINE_Y});
    const auto bold = TextStyle::white(28, INK);
    _leader = content.addLabel({}, TextStyle::narrow(28, INK).withBold(bold), {TEXT_X, FIRST_LINE_Y + LINE_STEP});
    // The text lines stand 38 apart: name at 22, leader at 60, and the star with the level at 98.
    _star = content.addImage("level_icon", {TEXT_X, FIRST_LINE_Y + 2 * LINE_STEP});
    _level = content.addLabel({}, TextStyle::narrow(28, INK));
    _members = content.addLabel({}, TextStyle::narrow(28, INK).withBold(bold));

    _relation = content.addImage("ico_neutrality");
    _relation->setName("allianceRelation");
    place(_relation).alignRight(Rect(0, 0, WIDTH, 0), RELATION_RIGHT).y(FIRST_LINE_Y - 6);
    // A touch that scrolled the list opens nothing.
    onTap(_relation, &AllianceTabTile::openRelation);

    const auto button = [&](int slot, std::string_view up, std::string_view down, std::string name) {
        // Slots count from the left and are measured from the right edge: slot 0 starts 284 before
        // it, slot 1 at 192 and slot 2 at 100.
        const double x = WIDTH - RELATION_RIGHT - (3 - slot) * BUTTON_STEP;
        content.addImage("lining", {x, BUTTONS_Y});
        auto made = content.addChild(skinnedButton(up, down));
        made->setName(std::move(name));
        made->setPosition({x, BUTTONS_Y});
        return made;
    };
    _join = button(0, "enter_button_up", "enter_button_down", "allianceJoin");
    _infoButton = button(1, "info_alliance_default", "info_alliance_down", "allianceInfo");
    _mail = button(2, "answer_btn_default", "answer_btn_down", "allianceMail");
    // The handlers read the alliance at the moment of the tap, so setData can give the row another
    // one without listening anew.
    listen(_join, Events::TRIGGERED, [this] {
        if (!_info) return;
        dispatch(UserActionStream::ALLIANCE_SEND_REQUEST, {.info = _info});
        SoundData::playSound(SoundData::BASE_CLICK_SOUND);
    });
    listen(_infoButton, Events::TRIGGERED, [this] {
        if (!_info) return;
        dispatch(UserActionStream::ALLIANCE_GET_INFO_ALLIANCE, {.id = _info->id});
        SoundData::playSound(SoundData::BASE_CLICK_SOUND);
    });
    listen(_mail, Events::TRIGGERED, [this] {
        // The letter is addressed to the leader, so without one there is nobody to write to and
        // the tap does nothing.
        if (!_info || !_info->leader) return;
        const auto& leader = *_info->leader;
        PanelManager::open(Panels::MAIL_PRIVATE_DIALOG,
                           {.userId = leader.id, .userData = {leader.firstName, leader.lastName}});
        SoundData::playSound(SoundData::BASE_CLICK_SOUND);
    });

    // The server sends the player's first application as his whole list.
    listen(ManagerStream::ALLIANCE_MY_LIST_SEND_REQUEST_ADD, &AllianceTabTile::showJoin);
    listen(ManagerStream::ALLIANCE_MY_LIST_SEND_REQUEST_INSERT, &AllianceTabTile::showJoin);
    listen(ManagerStream::ALLIANCE_MY_LIST_SEND_REQUEST_REMOVE, &AllianceTabTile::showJoin);
    listen(ManagerStream::ALLIANCE_UPDATE, &AllianceTabTile::showRelation);
    // Data that came before the row was built was only stored, as fill returns while there is no
    // content; here it gets shown.
    fill();
}

void AllianceTabTile::setData(const AllianceListItem& item) {
    _info = item.info;
    fill();
}

// The wish is remembered even before the separator exists, and fill applies it later. Without the
// separator the content moves up by half its height, 12 / 2 = 6.
void AllianceTabTile::showSeparator(bool show) {
    _showSeparator = show;
    if (!_separator) return;
    _separator->setVisible(show);
    _content->setY(show ? 0 : -SEPARATOR_HEIGHT / 2);
}

void AllianceTabTile::fill() {
    if (!_content) return;
    showSeparator(_showSeparator);
    if (!_info) return;
    const auto& info = *_info;
    // Leaves a label alone if it already holds the text, as when the same alliance is set again.
    const auto assign = [](Label& label, const std::string& text) {
        if (label.text() != text) label.setText(text);
    };
    assign(*_tag, "[" + info.tag + "]");
    // A long name keeps clear of the relation icon: it is narrowed as far as it stays readable, and beyond that cut.
    constexpr double NAME_GAP = 10;
    // The tag's text has to be set before this, as the name begins 10 after its right edge. With
    // the icon at 640 and the tag ending at 220, the name gets 640 - 12 - 230 = 398.
    const double room = _relation->x() - 12 - (_tag->bounds().right() + NAME_GAP);
    // Undoes the narrowing of the previous name; otherwise the width measured below would include
    // the old scale.
    _name->setScaleX(1);
    // The limit is the room before narrowing: if the smallest scale were 0.8, a room of 398 would
    // allow 497.5, which shrinks back to 398 when scaled.
    if (room > 0) _name->setStyle(_name->style().atMost(room / FittedLabel::SMALLEST_SCALE));
    assign(*_name, info.name);
    place(_name).rightOf(*_tag, NAME_GAP).alignBottom(*_tag);
    if (_name->width() > room && room > 0) _name->setScaleX(room / _name->width());

    // The leader must be there: updateAlliancesList leaves out alliances without one, and anything
    // else that fills a row has to do the same.
    const auto& leader = *info.leader;
    using Language::common::doubleDot;
    // A leader's long name is cut before the scroll bar.
    _leader->setStyle(_leader->style().atMost(WIDTH - TEXT_X - RELATION_RIGHT - 12));
    assign(*_leader, Language::allianceMobile::labelLider() + doubleDot() + "  <b>" +
                         GameUtils::fullName(leader.firstName, leader.lastName) + "</b>");
    assign(*_level, Language::levelNumber(leader.userLevel));
    place(_level).rightOf(*_star, 6).centerVertically(*_star);
    assign(*_members, Language::allianceMobile::memberCount() + doubleDot() + " <b>" + std::to_string(info.member) +
                          "</b>/" + std::to_string(DictionaryInfo::maxMembersAliance()));
    // Subtracting the star's height keeps the line step whatever the picture's size: the members
    // line starts 38 below the star's top, at 136.
    place(_members).x(TEXT_X).below(*_star, LINE_STEP - _star->height());
    assign(*_place, "№ " + std::to_string(info.place));

    const auto url = info.arms();
    if (_emblem->url() != url) _emblem->setUrl(url);
    showRelation();
    showJoin();
}

// Runs from fill and on each ALLIANCE_UPDATE, which may arrive while the row has no alliance yet,
// hence the check.
void AllianceTabTile::showRelation() {
    if (!_info || !_relation) return;
    const auto own = UserProxy::alliance();
    const auto relation = relationShown(*_info, own.get());
    _relation->setVisible(relation.has_value());
    if (!relation) return;
    static constexpr std::string_view ICONS[] = {"ico_neutrality", "ico_friend", "ico_enemy"};
    // The relation is used as an index: 0 is neutrality, 1 friend, 2 enemy. A further kind of
    // relation needs its own icon in this array.
    _relation->setTexture(guiTexture(ICONS[*relation]));
    _relation->setTouchable(_leads);
}

// Called from fill and whenever the player's list of sent applications changes, so the button goes
// dim once he has applied and comes back when the application is withdrawn.
void AllianceTabTile::showJoin() {
    if (!_info || !_join) return;
    const bool enabled = canApply(*_info);
    _join->setEnabled(enabled);
    _join->setAlpha(enabled ? 1 : DISABLED_ALPHA);
}

void AllianceTabTile::openRelation() {
    if (!_info || !_leads) return;
    PanelManager::open(Panels::STATUS_CONTEXT_DIALOG, {.info = _info}, {.newExample = true, .isFromQueue = true});
    SoundData::playSound(SoundData::BASE_CLICK_SOUND);
}

// The view

std::string AllianceTabUI::getRibbonLabelText() const {
    return Language::tabAllianceList::caption();
}

// The layout goes from top to bottom and each part is measured from the one before: ribbon, search
// row, separator, and the list in the height that is left.
void AllianceTabUI::visualize() {
    BaseAllianceTabUI::visualize();
    const double top = ribbonBottom() + SEARCH_TOP_GAP;
    _searchButton =
        addButton<GreenRegularButton>(Language::tabAllianceList::captionBtnSearch(), &AllianceTabUI::search);
    _searchButton->setName("allianceSearch");
    // The button is placed before the field, which takes the width left of it. With the button at
    // 500, the field runs from 24 to 486, 14 short of it.
    place(_searchButton).alignRight(Rect(0, 0, contentWidth(), 0), SEARCH_MARGIN).y(top);

    _field = add<TextInput>(VectorStyle{.face = "PT Sans Narrow", .size = 32, .color = INK});
    _field->setName("allianceSearchField");
    const Rect fieldArea(SEARCH_MARGIN, top, _searchButton->x() - SEARCH_GAP - SEARCH_MARGIN,
                         std::max(SEARCH_HEIGHT, _searchButton->height()));
    addSliced("alliance_name_back", fieldArea);
    _field->setPadding({.right = 14, .left = 14});
    _field->setVerticalAlign(VerticalAlign::CENTER);
    _field->setSize(fieldArea.size());
    _field->setPosition(fieldArea.origin());
    _field->setText(hint());
    // The background was added after the field and would cover it, so the field is moved to the
    // front.
    setChildIndex(_field, std::numeric_limits<int>::max());
    // Entering the field clears the hint, and leaving it empty puts the hint back; text the player
    // typed stays in both cases.
    listen(_field, Events::FOCUS_IN, [this] {
        if (_field->text() == hint()) _field->setText({});
    });
    listen(_field, Events::FOCUS_OUT, [this] {
        if (_field->text().empty()) _field->setText(hint());
    });
    listen(_field, TextInput::ENTER, &AllianceTabUI::search);
    place(_searchButton).centerVertically(fieldArea);

    _separator = addImage("resource_helper_separator");
    place(_separator).centerHorizontally(Rect(0, 0, contentWidth(), 0)).y(fieldArea.bottom() + SEARCH_TOP_GAP);
    const double listTop = _separator->bounds().bottom();
    _list = addAt(make<List<AllianceListItem>>(), {LIST_X, listTop});
    _list->setName("allianceList");
    _list->setSize(contentWidth() - LIST_X, contentHeight() - listTop);
    _list->scrollOnly(Axis::VERTICAL);
    _list->setMinimumDragDistance(DRAG_INCHES);
    _list->setRenderer<ItemListRenderer<AllianceTabTile>>();
    // Alliances may have been handed over while there was no list to show them in; they were kept
    // and are shown now.
    if (_hasList) updateAlliancesList(_alliances);
}

// The references are dropped along with the widgets, so a later updateAlliancesList finds no list
// and just stores the alliances. These and _hasList survive, ready for another visualize.
void AllianceTabUI::onRemovedFromStage() {
    discard(_plug);
    discard(_list);
    discard(_separator);
    discard(_field);
    discard(_searchButton);
    removeChildren();
    BaseAllianceTabUI::onRemovedFromStage();
}

void AllianceTabUI::updateAlliancesList(std::vector<std::shared_ptr<model::AllianceInfo>> alliances) {
    if (&alliances != &_alliances) _alliances = std::move(alliances);
    _hasList = true;
    if (!_list) return;
    std::vector<AllianceListItem> items;
    items.reserve(_alliances.size());
    for (const auto& info : _alliances) {
        // Rows read the leader unchecked, so entries that are null or have no leader are left out
        // here.
        if (info && info->leader) items.push_back({info});
    }
    _list->setItems(std::move(items));
    _list->scrollToIndex(0);
    _list->validate();
    // search hides the list when the text is too short; a new set of alliances brings it back.
    _list->setVisible(true);
    // Counts the rows, not the alliances received, so the plug also appears when every entry was
    // left out above.
    if (_list->length() == 0) {
        showPlug(PROBLEM_NO_FIND);
    } else {
        removePlug();
    }
}

void AllianceTabUI::search() {
    if (!_field) return;
    std::string text = _field->text();
    if (text == hint()) text.clear();
    const auto length = text::length(text);
    // An empty field is not too short: it asks for the whole list. If the minimum were 3, texts of
    // 1 or 2 would be refused and 0 or 3 accepted.
    const bool tooShort = length > 0 && length < MIN_SEARCH;
    if (_list) _list->setVisible(!tooShort);
    if (tooShort) {
        showPlug(PROBLEM_NO_SUMBOLS);
    } else {
        removePlug();
    }
    if (text.empty()) {
        dispatch(UserActionStream::ALLIANCE_GET_LIST_ALL, {.page = 0, .iphone = true});
    } else {
        dispatch(UserActionStream::ALLIANCE_FIND_ALLIANCE, {.name = text, .page = 0});
    }
    SoundData::playSound(SoundData::BASE_CLICK_SOUND);
}

void AllianceTabUI::showPlug(int reason) {
    const auto& text = reason == PROBLEM_NO_SUMBOLS ? Language::tabAllianceList::noNumberSearch()
                                                    : Language::tabAllianceList::noSearchMatch();
    _plugReason = reason;
    // A plug already on screen only changes its text, so going from one reason to the other never
    // stacks two of them.
    if (_plug) {
        _plug->update(text);
        return;
    }
    if (!_list) return;
    // The plug takes the list's place and size, so it can be made only after visualize has laid
    // the list out.
    _plug = addAt(make<EmptyUI>(text, _list->width(), _list->height(), GuiConstants::EMPTY_NO_ALLIENCE()),
                  _list->position());
    _plug->setName("allianceListPlug");
}

void AllianceTabUI::removePlug() {
    // Zero stands for no plug; the reason is cleared together with the widget so that the two
    // agree.
    _plugReason = 0;
    discard(_plug);
}

// The page

void AllianceTab::initialize() {
    // The view is no wider than ALLIANCE_PAGE_WIDTH, even where the section offers more.
    _ui = addChild(make<AllianceTabUI>(std::min(contentWidth(), ALLIANCE_PAGE_WIDTH), contentHeight()));
    // Listening starts before the request goes out, so even an answer given during the dispatch
    // reaches the view, which already exists by then.
    listen(ManagerStream::ALLIANCE_UPDATE_LIST_ALL,
           [this](const std::vector<std::shared_ptr<model::AllianceInfo>>& list) { _ui->updateAlliancesList(list); });
    dispatch(UserActionStream::ALLIANCE_GET_LIST_ALL, {.page = 0, .iphone = true});
}

void AllianceTab::onActivate() {
    setCaption(Language::tabAllianceList::tabName());
}

} // namespace qm
