/*
 * Shows the ranks as a grid of tiles and sends the one picked as a member's new rank. The dialog
 * builds its layout and tiles, then applyPermissions decides which tiles can be picked and which
 * is marked; it runs again whenever a notice about the alliance arrives. A tap travels from the
 * tile through its click handler to pick, which changes nothing but the pending rank and the
 * marks. The request goes out from save, and cancel closes without one.
 */
#include "view/dialogs/alliance/edit_member_dialog.hpp"

#include "game/core/buses.hpp"
#include "game/core/events/alliance.hpp"
#include "game/core/events/alliance_members.hpp"
#include "game/core/panel_manager.hpp"
#include "game/core/string_utils.hpp"
#include "game/language/alliance_common.hpp"
#include "game/language/alliance_mobile.hpp"
#include "game/language/common_mobile.hpp"
#include "game/language/tab_alliance_member_edit.hpp"
#include "game/model/alliance_info.hpp"
#include "game/model/game_utils.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/model/user_proxy.hpp"
#include "platform/base/text.hpp"
#include "platform/display/text/markup.hpp"
#include "view/widgets/buttons.hpp"

namespace qm {

namespace {

using model::AllianceInfo;

constexpr int FIRST_RANK = AllianceInfo::ROLE_MAIN;
constexpr int LAST_RANK = AllianceInfo::ROLE_SOLDIER;
constexpr int COLUMNS = 3;
constexpr double DISABLED_ALPHA = 0.4;
constexpr double NAME_Y = 100;
constexpr double GRID_GAP = 24;
constexpr double BUTTON_GAP = 30;
constexpr double FOOT = 44;
constexpr double LABEL_GAP = 4;

// 0 stands for a player without an alliance, just as a pending rank of 0 means that nothing has
// been picked yet.
int playerRank() {
    const auto own = UserProxy::alliance();
    return own ? own->role : 0;
}

} // namespace

// The order of adding is the order of drawing: the marker of the current rank lies under the
// picture, the outline and the second marker over it.
void EditMemberTileTemplateIF::visualize() {
    back = addImage("image_back_100x100");
    const Rect box = back->bounds();
    current = addImage("image_selected_100x100");
    place(current).centerIn(box);
    iconSlot = add<Sprite>();
    iconSlot->setPosition(box.center());
    outline = addImage("image_outline_100x100");
    place(outline).centerIn(box);
    selected = addImage("image_selected_100x100");
    place(selected).centerIn(box);
    label = addLabel({}, TextStyle::white(26, INK).centered().wrapped(LABEL_WIDTH));
    place(label).centerHorizontally(box).below(*back, LABEL_GAP);
}

void EditMemberTile::visualize() {
    setName("rank" + std::to_string(_role));
    _layout = add<EditMemberTileTemplateIF>();
    _layout->label->setText(_text);
    // The template placed this label while it was still empty. With the text its size is
    // different, so it has to be placed again.
    place(_layout->label).centerHorizontally(_layout->back).below(*_layout->back, LABEL_GAP);
    _picture = _layout->iconSlot->addChild(make<ImageURL>(_source));
    _layout->selected->setVisible(false);
    showState();
    onTap(this, [this] {
        if (_disabled || !_clickHandler) return;
        // The handler may lead to destroy, which clears the member. The copy keeps the function
        // alive until its call returns.
        auto handler = _clickHandler;
        handler(*this);
    });
}

void EditMemberTile::setDisabled(bool disabled) {
    _disabled = disabled;
    showState();
}

void EditMemberTile::setSelection(bool selection) {
    _selection = selection;
    showState();
}

void EditMemberTile::setOver(bool over) {
    _over = over;
    showState();
}

void EditMemberTile::showState() {
    // The flags may be set before the tile is built. They are kept, and visualize calls this
    // method once the layout exists.
    if (!_layout) return;
    _layout->iconSlot->setAlpha(_disabled ? DISABLED_ALPHA : 1);
    _layout->current->setVisible(_selection);
    _layout->selected->setVisible(_over);
}

void EditMemberTile::destroy() {
    // The handler holds a pointer to the dialog, so it is dropped before the tile is disposed of.
    _clickHandler = nullptr;
    dispose();
}

void EditAllianceMemberDialogTemplateIF::visualize() {
    textName = addLabel({}, TextStyle::narrow(32, INK).centered().withBold(TextStyle::white(32, INK)).wrapped(_width));
    scrollSlot = add<Sprite>();
    btnApply = add<GreenRegularButton>(Language::tabAllianceMemberEdit::btnSave());
    btnApply->setName("rankSave");
    btnCancel = add<RedRegularButton>(Language::tabAllianceMemberEdit::btnCancel());
    btnCancel->setName("rankCancel");
}

std::string EditMemberDialog::nameLine(const UserDataObject& member) {
    // The level part brings its own blank.
    const std::string line = literal(GameUtils::fullName(member.firstName, member.lastName)) +
                             StringUtils::format(Language::commonMobile::levelLabel(), member.userLevel);
    // The bold ends at the first bracket of the line. If the name is Ann and the level part reads
    // (12) after its blank, Ann is bold and (12) is not.
    return "<b>" + text::replaceFirst(line, "(", "</b>(");
}

void EditMemberDialog::template_visualizedHandler() {
    // Without data an empty record takes its place, because member() dereferences the pointer
    // without a check.
    _member = data() ? data() : std::make_shared<UserDataObject>();
    auto& window = *template_();
    window.setTitle(Language::allianceMobile::chooseStatus());
    const Rect area = window.area();
    _layout = window.addAt(make<EditAllianceMemberDialogTemplateIF>(area.width - 60), {area.x + 30, area.y + NAME_Y});
    _layout->textName->setText(nameLine(member()));

    const double gridWidth = COLUMN_PITCH * COLUMNS;
    // The layout already stands 30 inside the area and is 60 narrower, so the grid is centred in
    // that width and not in the area's.
    const double gridX = (area.width - 60 - gridWidth) / 2;
    place(_layout->scrollSlot).x(gridX).below(*_layout->textName, GRID_GAP);
    for (int rank = FIRST_RANK; rank <= LAST_RANK; ++rank) {
        const int index = rank - FIRST_RANK;
        auto tile =
            make<EditMemberTile>(Language::allianceCommon::rangList(rank), GameUtils::getRoleSource(rank), rank);
        // Columns are 200 wide and a tile counts as 120, which leaves 40 on either side. Index 4
        // falls in column 1 of row 1, at x 240 and y 160.
        tile->setPosition((index % COLUMNS) * COLUMN_PITCH + (COLUMN_PITCH - 120) / 2.0, (index / COLUMNS) * ROW_PITCH);
        tile->setClickHandler([this](EditMemberTile& picked) { pick(picked); });
        _tiles.push_back(_layout->scrollSlot->addChild(std::move(tile)));
    }
    // Needs the complete list of tiles. This first call also sets the pending rank, which is still
    // 0, to the member's own.
    applyPermissions();

    // The division gives the number of rows from the last rank's number: for 9 it is 3 rows, so
    // the buttons stand 490 below the grid's top.
    const double buttonsY = _layout->scrollSlot->y() + ROW_PITCH * (LAST_RANK / COLUMNS) + BUTTON_GAP - 20;
    const double half = (area.width - 60) / 2;
    place(_layout->btnApply).centerHorizontally(Rect(0, 0, half, 0)).y(buttonsY);
    place(_layout->btnCancel).centerHorizontally(Rect(half, 0, half, 0)).y(buttonsY);
    listen(_layout->btnApply, Events::TRIGGERED, &EditMemberDialog::save);
    listen(_layout->btnCancel, Events::TRIGGERED, &EditMemberDialog::cancel);
    // The button's bottom is measured inside the layout, which starts NAME_Y below the area's top,
    // so that offset is added.
    fitTemplateHeight(NAME_Y + _layout->btnApply->bottom() + FOOT);

    listen(ManagerStream::ALLIANCE_REMOVED, [] { PanelManager::close(Panels::EDIT_MEMBER_DIALOG); });
    listen(ManagerStream::ALLIANCE_UPDATE, &EditMemberDialog::onAllianceChange);
    listen(ManagerStream::ALLIANCE_MEMBER_UPDATE, &EditMemberDialog::onAllianceChange);
}

void EditMemberDialog::applyPermissions() {
    const int current = member().role;
    const int mine = playerRank();
    // The member's own rank stays allowed, so that it can be marked and picked again. A member who
    // holds the main role can't be moved to another rank here. Otherwise a player with the main
    // role may give any rank, and a deputy those numbered after his own.
    const auto allowed = [&](int rank) {
        if (rank == current) return true;
        if (current == AllianceInfo::ROLE_MAIN) return false;
        return mine == AllianceInfo::ROLE_MAIN ||
               (mine == AllianceInfo::ROLE_DEPUTY && rank > AllianceInfo::ROLE_DEPUTY);
    };
    // A notice about the alliance comes at any time, most often about someone else: the rank that the player picked
    // stands as long as he may still give it, else the member's own rank is marked again.
    if (_pendingRank == 0 || !allowed(_pendingRank)) _pendingRank = current;
    for (const auto& tile : _tiles) {
        tile->setDisabled(!allowed(tile->role()));
        tile->setSelection(tile->role() == _pendingRank);
    }
}

void EditMemberDialog::pick(EditMemberTile& tile) {
    if (tile.disabled()) return;
    // A tap on the tile already marked stays silent, since it changes nothing.
    if (tile.role() != _pendingRank) SoundData::playSound(SoundData::BASE_CLICK_SOUND);
    _pendingRank = tile.role();
    for (const auto& each : _tiles) each->setSelection(each.get() == &tile);
}

void EditMemberDialog::save() {
    // Goes out before the close, as it reads the dialog's own fields. The specialization is passed
    // on as it was, and the request is sent even if the rank is the same as before.
    dispatch(UserActionStream::ALLIANCE_UPDATE_ROLE,
             {.user = _member, .role = _pendingRank, .specialization = member().specialization});
    PanelManager::close(Panels::EDIT_MEMBER_DIALOG);
    SoundData::playSound(SoundData::BASE_CLICK_SOUND);
}

void EditMemberDialog::cancel() {
    PanelManager::close(Panels::EDIT_MEMBER_DIALOG);
    SoundData::playSound(SoundData::BASE_CLICK_SOUND);
}

void EditMemberDialog::onAllianceChange() {
    // The player's own rights may have changed with the notice. Without full permission the dialog
    // closes; otherwise the tiles are judged anew.
    if (!HelperUserInfo::isFullPermission()) return PanelManager::close(Panels::EDIT_MEMBER_DIALOG);
    applyPermissions();
}

void EditMemberDialog::onDispose() {
    // The list is emptied before the tiles are destroyed, so nothing can reach a tile through it
    // meanwhile, and a second call finds none. The base class is disposed of last.
    for (const auto& tile : std::exchange(_tiles, {})) tile->destroy();
    WithData<BaseMediumDialog, std::shared_ptr<UserDataObject>>::onDispose();
}

} // namespace qm
