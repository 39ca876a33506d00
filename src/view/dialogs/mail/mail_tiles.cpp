/*
 * Builds and refreshes the rows of the mail dialog: conversations, system mails, battle reports,
 * blocked players and contacts. Initialize creates the labels, the emblem and the buttons once;
 * update then casts the current _data to the row's own model and copies its fields into them, so
 * one tile can serve many models in turn. The picture rows share one layout, in which the title is
 * cut to the space before the date and fitted again when its text or the edit state changes. Taps
 * leave through dispatched actions or opened panels, and the tiles do not change their models
 * themselves when tapped.
 */
#include "view/dialogs/mail/mail_tiles.hpp"

#include "game/content/picture_paths.hpp"
#include "game/core/buses.hpp"
#include "game/core/events/alliance.hpp"
#include "game/core/events/chat.hpp"
#include "game/core/panel_manager.hpp"
#include "game/core/panels/mail.hpp"
#include "game/model/profile_records.hpp"
#include "game/services/sound/sound_data.hpp"
#include "platform/display/touch.hpp"
#include "platform/runtime/timer.hpp"
#include "view/components/location_links.hpp"
#include "view/components/mail/world_link.hpp"

namespace qm {

namespace {

constexpr Color TITLE_COLOR = 0x4A240A;
constexpr Color LINE_COLOR = 0x6E4B2A;
constexpr Color LINK_COLOR = 0x1F5A8C;
constexpr double FRAME_Y = 15;
constexpr double RIGHT_MARGIN = 20;
/// The least room between the title, or the badge after it, and the date.
constexpr double DATE_GAP = 12;
/// From the end of the title's text to its badge.
constexpr double BADGE_GAP = 5;

// The base names come first and the tile's own are appended to that copy, so a list built here
// holds the textures of both layers.
TextureNames withBase(TextureNames own) {
    TextureNames names = BaseMailTile::TEXTURE_NAMES();
    names.insert(names.end(), own.begin(), own.end());
    return names;
}

// Leaves the label alone when it already shows this text, so updating a row with the same model
// sets nothing again.
void setIfChanged(Label& label, const std::string& text) {
    if (label.text() != text) label.setText(text);
}

} // namespace

// Children are stacked in the order they are added: back, logo, picture, outline. The outline must
// come last to cover the edges of the picture.
void MailEmblem::onCreate() {
    View::onCreate();
    const auto frame = addImage("item_image_back_114x114");
    _logo = addImage("alliance_default_logo");
    place(_logo).centerIn(frame);
    // Another player's upload, of any size, is fitted in the frame.
    _picture = addPictureIn({}, frame, 4);
    place(addImage("outline_120_120_cn")).centerIn(frame);
}

// Logo and picture are never visible together: any address hides the logo, even before its picture
// has loaded. The address is remembered so that showing the same one again does not call setUrl a
// second time.
void MailEmblem::show(const std::string& url, bool hasLogo) {
    _logo->setVisible(url.empty() && hasLogo);
    _picture->setVisible(!url.empty());
    if (url != _url) {
        _url = url;
        _picture->setUrl(url);
    }
}

// _hasLink and _hasArrow are read here once, so a subclass has to set them in its constructor; a
// later change would have no effect on the built row. The emblem and the texts go into
// _movableContainer and slide with it in edit mode, while the arrow is added to the tile itself
// and fades instead.
void PictureMailTile::initialize() {
    BaseMailTile::initialize();
    _emblem = addElement(*_movableContainer, make<MailEmblem>(), 0, FRAME_Y);
    _emblem->setName("mailEmblem");
    listen(_emblem, Events::TOUCH, &PictureMailTile::onEmblemTouch);

    const auto line = [&](double y, TextStyle style) {
        return addElement(*_movableContainer, make<Label>(std::string(), style.boxed(TEXT_WIDTH)), TEXT_X, y);
    };
    _title = line(18, TextStyle::white(34, TITLE_COLOR));
    _second = line(62, TextStyle::narrow(30, LINE_COLOR));
    _third = line(100, _hasLink ? TextStyle::narrow(28, LINK_COLOR).underlined() : TextStyle::narrow(28, LINE_COLOR));
    if (_hasLink) listen(_third, Events::TOUCH, &PictureMailTile::onLinkTouch);

    if (_hasArrow) {
        _arrow = addImage("ico_back_btn");
        // The negative scale mirrors the back icon, so that it points forward.
        _arrow->setScaleX(-1);
        place(_arrow).alignRight(_tileSize, RIGHT_MARGIN).centerVertically(_tileSize);
    }
}

// The fit comes last because it measures the new title text. A badge must therefore have its text
// and visibility set before this call.
void PictureMailTile::showTexts(const std::string& title, const std::string& second, const std::string& third) {
    setIfChanged(*_title, title);
    setIfChanged(*_second, second);
    setIfChanged(*_third, third);
    fitTitle();
}

// Without a position the line is emptied and onLinkTouch ignores taps, since both go by the same
// optional value.
void PictureMailTile::showLink(std::optional<Point> position) {
    _position = position;
    setIfChanged(*_third, position ? positionText(*position) : std::string());
}

// The id is kept for onEmblemTouch, which acts only on ids above 0. Passing -1 gives a picture
// that cannot be tapped.
void PictureMailTile::showEmblem(const std::string& url, int allianceId) {
    _allianceId = allianceId;
    _emblem->show(url);
}

void PictureMailTile::tweenElementsOnEditModeToggled(bool tween) {
    BaseMailTile::tweenElementsOnEditModeToggled(tween);
    if (_arrow) fade(*_arrow, !_isEditState, tween);
    // The toggle can arrive before the texts are built, and then there is nothing to fit yet.
    if (!_title) return;
    // Into edit mode the title makes room at once, before its slide; out of it, it takes the room back once the
    // slide is over, so that it runs into the date at no moment of it.
    _titleFit.cancel();
    if (_isEditState || !tween) {
        fitTitle();
    } else {
        // The duration is in seconds and the timer takes milliseconds, so 0.25 would become 250.
        // The token is cancelled on each toggle, so a quick return to edit mode leaves no late fit
        // from the earlier slide.
        _titleFit = after(scope(), Milliseconds(std::lround(EDIT_TWEEN_DURATION * 1000)), [this] { fitTitle(); });
    }
}

double PictureMailTile::titleRoom() const {
    // The sliding content stands where the current edit state puts it, whether it has got there yet or not.
    const double left = (_isEditState ? XPOS_EDIT_STATE : XPOS_DEFAULT_STATE) + TEXT_X;
    // The date's text ends at the right edge of its label, so its left edge is the label's right
    // edge less the text width. With a label at 500, 240 wide, and a text of 100, the date starts
    // at 640; a title starting at 300 then gets 640 - 12 - 300 = 328. Without a date the tile's
    // full width counts.
    const double date = _dateLabel->text().empty()
                            ? _tileSize.width
                            : _dateLabel->x() + _dateLabel->width() - _dateLabel->textSize().width;
    return std::clamp(date - DATE_GAP - left, 0.0, TEXT_WIDTH);
}

// With a room of 300 and a badge 45 wide, the title gets 300 - 5 - 45 = 250. A text of 180 puts
// the badge 185 after the title's x, and a text that fills the box puts it at 255. A hidden badge
// takes no room. The badge is held weakly, so it may also be gone.
void PictureMailTile::fitTitle() {
    DisplayObject* badge = _badge.get();
    const bool badged = badge && badge->visible();
    const double room = std::max(0.0, titleRoom() - (badged ? BADGE_GAP + badge->width() : 0));
    if (_title->style().width != room) _title->setStyle(_title->style().boxed(room));
    if (badged) badge->setX(_title->x() + std::min(room, _title->textSize().width) + BADGE_GAP);
}

void PictureMailTile::onEmblemTouch(const TouchEvent& event) {
    if (!actsOnTouch() || _allianceId <= 0 || !isTap(event, _emblem, Tap::INSIDE)) return;
    // Claimed only once the tap is known to act, so a touch on an emblem without an alliance is
    // left to the row.
    claimTouch();
    dispatch(UserActionStream::ALLIANCE_GET_INFO_ALLIANCE, {.id = _allianceId});
}

void PictureMailTile::onLinkTouch(const TouchEvent& event) {
    if (!actsOnTouch() || !_position || !isTap(event, _third, Tap::INSIDE)) return;
    claimTouch();
    // Copied out of the member first, because closing the dialogs can take this tile down before
    // the map jump uses the position.
    const Point position = *_position;
    PanelManager::closeAllDialog();
    goToPosition(position, GoTo::BY_SCREEN);
}

TextureNames PrivateMailTile::listTextureNames() const {
    return withBase({"ico_back_btn", "item_image_back_114x114", "alliance_default_logo", "blacklist_add_btn_default",
                     "blacklist_add_btn_down", "blacklist_remove_btn_default", "blacklist_remove_btn_down",
                     "outline_120_120_cn"});
}

void PrivateMailTile::initialize() {
    PictureMailTile::initialize();
    // The delete button must exist before the blacklist button, which is placed to its left.
    addDeleteButton();
    _blacklistBtn = onTrigger(addChild(skinnedButton("blacklist_add_btn_default", "blacklist_add_btn_down")),
                              &PrivateMailTile::onBlacklistTap);
    _blacklistBtn->setName("rowBlock");
    place(_blacklistBtn).leftOf(_deleteBtn, 10).centerVertically(_tileSize, EDIT_BUTTONS_DROP);
    ignoreTouches(_blacklistBtn);
    // The blacklist can change while the row is on show, so the flag is looked up again and only
    // the button is redrawn. A tile without a model has nothing to refresh.
    listen(ManagerStream::PRIVATE_MAIL_BLACK_LIST_STATE_CHANGE, [this] {
        if (!model()) return;
        model()->updateBlacklistState();
        showBlacklistState();
    });
}

void PrivateMailTile::update() {
    if (!_data) return;
    BaseMailTile::update();
    // A model can be set before initialize has made the labels, and the calls below dereference
    // them.
    if (!built()) return;
    const auto& row = *model();
    showTexts(row.title, row.cityName, {});
    showLink(row.position);
    // An empty address brings up the default logo for a player without an alliance.
    showEmblem(row.allianceId > 0 ? row.iconSource : std::string(), row.allianceId);
    showBlacklistState();
}

void PrivateMailTile::showBlacklistState() {
    if (!_blacklistBtn || !model()) return;
    const bool blocked = model()->isBlacklisted;
    // _shownBlacklisted is empty until the first call, so that call always sets the skins; later
    // ones do so only when the state differs from what the button shows.
    if (_shownBlacklisted == blocked) return;
    _shownBlacklisted = blocked;
    _blacklistBtn->setSkins(guiTexture(blocked ? "blacklist_remove_btn_default" : "blacklist_add_btn_default"),
                            guiTexture(blocked ? "blacklist_remove_btn_down" : "blacklist_add_btn_down"));
}

void PrivateMailTile::tweenElementsOnEditModeToggled(bool tween) {
    PictureMailTile::tweenElementsOnEditModeToggled(tween);
    fade(*_blacklistBtn, _isEditState, tween);
}

// Only sends the request. The button turns over when the state change event arrives, not on the
// tap.
void PrivateMailTile::onBlacklistTap() {
    if (!model()) return;
    const auto& header = model()->header();
    if (model()->isBlacklisted) {
        dispatch(UserActionStream::REMOVE_BLACK_LIST, {.list = {header.userId()}});
    } else {
        dispatch(UserActionStream::ADD_BLACK_LIST,
                 {.userId = header.userId(), .firstName = header.firstName, .lastName = header.lastName});
    }
    SoundData::playSound(SoundData::BASE_CLICK_SOUND);
}

TextureNames SystemMailTile::listTextureNames() const {
    return withBase({"ico_back_btn", "item_image_back_114x114", "alliance_default_logo", "outline_120_120_cn"});
}

void SystemMailTile::initialize() {
    PictureMailTile::initialize();
    addDeleteButton();
}

void SystemMailTile::update() {
    if (!_data) return;
    BaseMailTile::update();
    if (!built()) return;
    const auto& row = static_cast<const SystemMailData&>(*_data);
    showTexts(row.title, row.cityName, row.caption);
    // The picture is passed on even without an alliance, so an administration mail shows its
    // author's portrait, which does not answer taps.
    showEmblem(row.iconSource, row.allianceId);
}

TextureNames BlacklistTile::listTextureNames() const {
    return withBase({"ico_back_btn", "item_image_back_114x114", "alliance_default_logo", "blacklist_remove_btn_default",
                     "blacklist_remove_btn_down", "outline_120_120_cn"});
}

void BlacklistTile::initialize() {
    PictureMailTile::initialize();
    addDeleteButton();
}

// Takes the place of the base's delete button when initialize calls it, and fills the same
// _deleteBtn, with the skins for unblocking.
void BlacklistTile::addDeleteButton() {
    _deleteBtn = onTrigger(addChild(skinnedButton("blacklist_remove_btn_default", "blacklist_remove_btn_down")),
                           &BlacklistTile::deleteButton_triggeredHandler);
    place(_deleteBtn).alignRight(_tileSize, RIGHT_MARGIN).centerVertically(_tileSize, EDIT_BUTTONS_DROP);
    ignoreTouches(_deleteBtn);
}

void BlacklistTile::deleteButton_triggeredHandler() {
    if (!_data) return;
    dispatch(UserActionStream::REMOVE_BLACK_LIST, {.list = {static_cast<const BlacklistData&>(*_data).user->id}});
    SoundData::playSound(SoundData::BASE_CLICK_SOUND);
}

void BlacklistTile::update() {
    if (!_data) return;
    BaseMailTile::update();
    if (!built()) return;
    const auto& row = static_cast<const BlacklistData&>(*_data);
    showTexts(row.title, row.cityName, {});
    showLink(row.position);
    showEmblem(row.allianceId > 0 ? row.iconSource : std::string(), row.allianceId);
}

TextureNames BattleMailTile::listTextureNames() const {
    return withBase({"ico_back_btn", "item_image_back_114x114", "alliance_default_logo", "outline_120_120_cn"});
}

void BattleMailTile::initialize() {
    PictureMailTile::initialize();
    addDeleteButton();
    _level = addElement(*_movableContainer, make<LevelTileComponent>(), TEXT_X, 20);
    _level->setVisible(false);
    // The badge must sit in the same container as the title, because fitTitle places it by the
    // title's x.
    setBadge(_level.get());
}

void BattleMailTile::update() {
    if (!_data) return;
    BaseMailTile::update();
    if (!built()) return;
    const auto& row = static_cast<const BattleMailData&>(*_data);
    // A row is used again for others, with a badge or without.
    _level->setVisible(row.isLevelVisible() && row.level() >= 0);
    if (_level->visible()) _level->value->setText(std::to_string(row.level()));
    showTexts(row.title(), row.cityName(), row.shortCaption());
    // Reports carry no alliance id here, so their emblem never opens one.
    showEmblem(row.iconSource(), -1);
}

TextureNames ContactTile::listTextureNames() const {
    return withBase({"edit_contact_btn_default", "edit_contact_btn_down", "answer_btn_default", "answer_btn_down"});
}

void ContactTile::initialize() {
    BaseMailTile::initialize();
    _name =
        addElement(*_movableContainer, make<Label>(std::string(), TextStyle::white(36, TITLE_COLOR).boxed(420)), 10, 0);
    const auto answer =
        onTrigger(addChild(skinnedButton("answer_btn_default", "answer_btn_down")), &ContactTile::answer);
    const auto edit =
        onTrigger(addChild(skinnedButton("edit_contact_btn_default", "edit_contact_btn_down")), &ContactTile::rename);
    answer->setName("contactAnswer");
    edit->setName("contactRename");
    // The edit button is placed first, as the answer button takes its position from it.
    place(edit).alignRight(_tileSize, RIGHT_MARGIN).centerVertically(_tileSize);
    place(answer).leftOf(edit, 15).centerVertically(_tileSize);
    ignoreTouches(answer);
    ignoreTouches(edit);
}

void ContactTile::update() {
    if (!_data) return;
    BaseMailTile::update();
    if (!_name) return;
    setIfChanged(*_name, model()->contactInfo->name);
    // Centred again on each update, since the height can change with the text.
    place(_name).centerVertically(_tileSize);
}

void ContactTile::answer() {
    if (!model()) return;
    const auto& contact = *model()->contactInfo;
    SoundData::playSound(SoundData::BASE_CLICK_SOUND);
    // A contact holds one name, so the whole of it is passed as the first name.
    PanelManager::open(Panels::MAIL_PRIVATE_DIALOG, {.userId = contact.userId, .userData = {.firstName = contact.name}},
                       {.isFromQueue = true});
}

void ContactTile::rename() {
    if (!model()) return;
    SoundData::playSound(SoundData::BASE_CLICK_SOUND);
    PanelManager::open(Panels::EDIT_CONTACT_DIALOG, {.contact = model()->contactInfo}, {.isFromQueue = true});
}

} // namespace qm
