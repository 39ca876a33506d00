/*
 * Draws one row of the bookmark list and turns touches on it into requests that bubble up as
 * events; the row itself neither moves the map nor deletes anything. The children are built once,
 * and a single fill method then writes the bookmark into them whenever the data or the separator
 * changes. Data may arrive before the children exist, so the build ends with a fill of its own. In
 * edit mode the delete button takes the place of the group of march and edit buttons.
 */
#include "view/dialogs/bookmark/bookmark_tile.hpp"

#include "game/core/events/bookmark.hpp"
#include "game/language/alert_dialog_captions.hpp"
#include "game/language/alert_dialog_description.hpp"
#include "game/managers/action/alerts.hpp"
#include "game/rules/location_data.hpp"
#include "game/services/sound/sound_data.hpp"
#include "view/components/bookmark_flags.hpp"
#include "view/dialogs/bookmark/bookmark_rows.hpp"

namespace qm {

namespace {

constexpr double FRAME_X = 20;
constexpr double FRAME_Y = 14;
constexpr double PICTURE_BOX = 110;
constexpr double TEXT_X = 184;
constexpr double FIRST_LINE_Y = 10;
constexpr double SECOND_LINE_Y = 50;
constexpr double BUTTONS_Y = 88;
// Slots 0 to 3 stand at 0, 94, 188 and 282 within the group; the edit button takes the last.
constexpr double BUTTON_STEP = 94;
constexpr double LINK_GAP = 10;
/// The right ends of the lines, from the row's left edge.
constexpr double LINE_END = 720;
constexpr double CITY_FIRST_LINE_END = 550;
/// Any other place's name leaves its link room.
constexpr double FIRST_LINE_END = 520;
/// The first row has no line above it and takes its place.
constexpr double SEPARATOR_HEIGHT = 12;

/// Narrows a line that would reach past `right`.
void narrowTo(Label& label, double right) {
    // The scale is reset first so that the width is that of the full text; a label narrowed for an
    // earlier bookmark would otherwise measure too short. For a label at 184 with its end at 520
    // the room is 336, so a text 420 wide is scaled to 0.8.
    label.setScaleX(1);
    const double room = right - label.x();
    if (label.width() > room && room > 0) label.setScaleX(room / label.width());
}

} // namespace

void BookmarkTile::visualize() {
    _separator = addImage("resource_helper_separator");
    place(_separator).centerHorizontally(Rect(0, 0, WIDTH, 0));
    _content = add<View>();

    auto& content = static_cast<View&>(*_content);
    _frame = content.addImage("small_tile_template", {FRAME_X, FRAME_Y});
    // An empty holder keeps the picture's place in the drawing order, under the border and the
    // level, although the picture is only made in the fill. It takes no touches, so that a tap
    // reaches the border.
    _pictureHolder = content.addAt(make<Sprite>(), _frame->bounds().center());
    _pictureHolder->setTouchable(false);
    _border = content.addImage("background_border_cn");
    place(_border).centerIn(*_frame);
    onTap(_border, &BookmarkTile::look);
    _level = content.add<LevelTileComponent>();
    place(_level).alignLeft(*_frame, 4).alignBottom(*_frame, 4);

    _firstLine = content.addLabel({}, TextStyle::white(30, INK), {TEXT_X, FIRST_LINE_Y});
    _secondLine = content.addLabel({}, TextStyle::narrow(28, INK), {TEXT_X, SECOND_LINE_Y});
    _link = content.addAt(make<HyperLinkEX>(Point{}, TextStyle::white(28, INK)), {TEXT_X, FIRST_LINE_Y});
    listen(_link, HyperLinkEX::CLICKED, [this](const LinkClick&) { look(); });

    _buttons = content.addAt(make<View>(), {TEXT_X, BUTTONS_Y});
    auto& buttons = static_cast<View&>(*_buttons);
    const auto marchButton = [&](int slot, std::string_view up, std::string_view down, std::string_view disabled,
                                 std::string type) {
        buttons.addImage("lining", {slot * BUTTON_STEP, 0});
        auto button = buttons.addChild(skinnedButton(up, down, disabled));
        button->setName("bookmark_" + type);
        button->setPosition({slot * BUTTON_STEP, 0});
        // The handler owns its copy of the name and passes on a further copy at each press, so the
        // button can be used again and again.
        listen(button, Events::TRIGGERED, [this, type = std::move(type)] { march(type); });
        return button;
    };
    _attack = marchButton(0, "attack_btn_up", "attack_btn_down", "attack_btn_disabled", "attack");
    _spy = marchButton(1, "spy_btn_up", "spy_btn_down", "spy_btn_disabled", "spy");
    _reinforce = marchButton(2, "reinforce_btn_up", "reinforce_btn_down", "reinforce_btn_disabled", "reinforce");
    const auto edit = buttons.addChild(skinnedButton("edit_contact_btn_default", "edit_contact_btn_down"));
    edit->setName("bookmark_edit");
    edit->setPosition({3 * BUTTON_STEP, 0});
    // The list plays the click as it opens the form.
    listen(edit, Events::TRIGGERED, [this] {
        if (_info) raise(EDIT_CLICK, _info);
    });

    _delete = content.addChild(skinnedButton("delete_btn_default", "delete_btn_down"));
    _delete->setName("bookmark_delete");
    listen(_delete, Events::TRIGGERED, &BookmarkTile::askToRemove);
    place(_delete).alignRight(Rect(0, 0, WIDTH, HEIGHT), 24).centerVertically(Rect(0, 0, WIDTH, HEIGHT));
    // A fill without a bookmark returns before it sets the edit state, so the button has to start
    // hidden.
    _delete->setVisible(false);

    listen(ManagerStream::MAIL_EDIT_MODE_TOGGLE, &BookmarkTile::onEditModeToggle);
    // Catches up with data that was set before the children were there.
    fill();
}

void BookmarkTile::setData(const BookmarkListItem& item) {
    _info = item.bookmarkInfo;
    _index = item.index;
    fill();
}

void BookmarkTile::showSeparator(bool show) {
    _showSeparator = show;
    fill();
}

void BookmarkTile::fill() {
    // Calls before the build only store their values; the fill at the end of the build shows them.
    if (!_content) return;
    _separator->setVisible(_showSeparator);
    // Without the separator the whole content moves up by 12, and moves back to 0 if the separator
    // returns.
    _content->setY(_showSeparator ? 0 : -SEPARATOR_HEIGHT);
    if (!_info) return;
    const model::BookmarkInfo& info = *_info;

    const auto flag = bookmark::flagOf(info.type);
    _frame->setTexture(guiTexture(flag ? flag->frame : std::string_view("small_tile_template")));
    auto url = LocationData::iconSourceByType(info.locationType, bookmark::pictureArgument(info));
    // A row that gets another bookmark keeps its picture object and only changes the address, so
    // pictures do not pile up in the holder.
    if (_picture) {
        _picture->setUrl(std::move(url));
    } else {
        _picture = _pictureHolder->addChild(
            make<ImageURL>(std::move(url), ImageURL::Options{.box = Size(PICTURE_BOX, PICTURE_BOX)}));
    }
    _level->setVisible(bookmark::showsLevel(info));
    _level->value->setText(std::to_string(info.locationLevel));

    const auto text = bookmark::rowText(info);
    _firstLine->setText(text.firstLine);
    narrowTo(*_firstLine, info.locationType == LocationCodes::TYPE_CITY ? CITY_FIRST_LINE_END : FIRST_LINE_END);
    _secondLine->setText(text.secondLine);
    narrowTo(*_secondLine, LINE_END);
    _link->updatePoint({static_cast<double>(info.locationX), static_cast<double>(info.locationY)});
    // Follows the narrowing, since the link stands at the right end of the first line as it is
    // then drawn. An empty line needs no gap.
    place(_link).rightOf(*_firstLine, text.firstLine.empty() ? 0 : LINK_GAP).alignBottom(*_firstLine);

    // Worked out at each fill and not between fills, so the buttons show what was possible when
    // the row was last filled.
    const auto offer = bookmark::marchesOf(info);
    _attack->setEnabled(offer.attack);
    _spy->setEnabled(offer.spy);
    _reinforce->setEnabled(offer.reinforce);
    // Without a fade, so that a refilled row shows its buttons in their final state at once.
    applyEditState(false);
}

// Both the framed picture and the coordinates link end here. The empty type tells the dialog to
// show the place, and no location is made because only a march needs one.
void BookmarkTile::look() {
    if (!_info) return;
    // The click sounds where the dialog takes the player to the place.
    raise(LOOCK_AT_CLICK, {.info = _info, .type = {}, .noSound = false, .location = nullptr});
}

// The location is made at the press from the bookmark then in the row, and goes to the dialog with
// the march's name.
void BookmarkTile::march(std::string type) {
    if (!_info) return;
    raise(LOOCK_AT_CLICK,
          {.info = _info, .type = std::move(type), .noSound = true, .location = bookmark::marchLocation(*_info)});
}

void BookmarkTile::askToRemove() {
    if (!_info) return;
    SoundData::playSound(SoundData::BASE_CLICK_SOUND);
    // The question can outlast the row, so the row is held weakly, and a yes after it is gone does
    // nothing. The bookmark is captured on its own: should the row be filled with another
    // meanwhile, the one asked about is still the one removed.
    const Weak<BookmarkTile> self(this);
    Alerts::ask(Language::alertDialogDescription::removeBookmarkConfirmation(),
                [self, info = _info] {
                    if (const auto tile = self.lock()) tile->raise(REMOVE_CLICK, info);
                },
                {.caption = Language::alertDialogCaptions::notification()});
}

void BookmarkTile::onEditModeToggle(const MailEditMode& mode) {
    _editState = mode.editState;
    if (mode.typeIndex == TYPE_BOOKMARK) applyEditState(mode.tween);
}

void BookmarkTile::applyEditState(bool tween) {
    // Fades still running are stopped first, or an old and a new one would pull the same alpha in
    // opposite directions.
    for (Token& fade : _fades) fade.cancel();
    _fades.clear();
    if (!tween) {
        _buttons->setAlpha(_editState ? 0 : 1);
        _buttons->setTouchable(!_editState);
        _delete->setAlpha(_editState ? 1 : 0);
        _delete->setVisible(_editState);
        return;
    }
    // To fade in, the button must be visible from the start; to fade out, it stays visible until
    // the fade completes and is hidden only then.
    if (_editState) _delete->setVisible(true);
    // The faded group takes no touches, since a transparent part is hit here.
    _buttons->setTouchable(!_editState);
    _fades.push_back(this->tween(_buttons, EDIT_TWEEN_DURATION, {.alpha = _editState ? 0.0 : 1.0}));
    // The handler reads the state when the fade ends: true leaves the delete button visible, false
    // hides it.
    _fades.push_back(this->tween(_delete, EDIT_TWEEN_DURATION, {.alpha = _editState ? 1.0 : 0.0, .onComplete = [this] {
                                                                    _delete->setVisible(_editState);
                                                                }}));
}

} // namespace qm
