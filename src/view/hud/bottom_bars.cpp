/*
 * Builds the bar of buttons along the bottom of the map screens, with its mail badge and alliance
 * emblem, and keeps it in step with the open dialogs. A tap goes to the virtual `onButton`, which
 * opens a dialog through `PanelManager`; the manager's open and close events come back through
 * `onPanelChange`, which swaps the left button and updates the selection. `BottomBar` holds what
 * is shared, while `BottomPanel` and `WorldNavigationPanel` add their own first slot, left button
 * and rules of selection. Both rely on `BottomBar::visualize` having made `_bar` and the buttons.
 */
#include "view/hud/bottom_bars.hpp"

#include "game/core/events/alliance.hpp"
#include "game/core/events/alliance_territory.hpp"
#include "game/core/events/building.hpp"
#include "game/core/events/city.hpp"
#include "game/core/events/mail.hpp"
#include "game/core/events/world.hpp"
#include "game/core/panels/alliance.hpp"
#include "game/core/panels/building.hpp"
#include "game/core/panels/mail.hpp"
#include "game/core/panels/scene.hpp"
#include "game/core/panels/shop.hpp"
#include "game/core/panels/system.hpp"
#include "game/core/panels/world.hpp"
#include "game/language/phrases.hpp"
#include "game/model/alliance_info.hpp"
#include "game/model/city_proxy.hpp"
#include "game/model/game_proxy.hpp"
#include "game/model/game_utils.hpp"
#include "game/model/quest_guide.hpp"
#include "game/model/quest_info.hpp"
#include "game/model/user_proxy.hpp"
#include "game/rules/building_data.hpp"
#include "game/rules/quest_data.hpp"
#include "game/services/analytics/analitics_manager.hpp"
#include "view/hud/chat_panel.hpp"
#include "view/hud/hud_actions.hpp"

namespace qm {

using namespace Panels;

namespace {

// The tutorial's pointer aims at the middles of the first, the mail and the menu button.
constexpr int LEFT_SLOT_WIDTH = 120;
// The six buttons stand side by side from 120 on: the third, for mail, begins at 120 + 2 * 108 =
// 336, and the last one ends at 768.
constexpr Size BUTTON_SIZE{108, 104};
constexpr int BUTTONS_Y = 4;

constexpr int TRAINING_TAB = 1;
// Far enough to take the bar and the docked strip off the stage, the strip's top ending 2 below
// its edge. The coordinates, whose foot is `ChatPanel::HEIGHT` + 4 above the bar, stay in view, 2
// above that edge.
constexpr int FULLSCREEN_SHIFT = BottomBar::HEIGHT + ChatPanel::HEIGHT + 2;

// Looks at the first building dialog alone. Its data may be of another type or hold a null
// building, so both are checked before the type is read.
bool isTrainingCampShown() {
    const auto dialogs = PanelManager::getPanel(BUILDING_DIALOG);
    if (dialogs.empty()) return false;
    const auto* building = dialogs.front()->panelData().get<std::shared_ptr<model::BuildingInfo>>();
    return building && *building && (*building)->type() == BuildingData::TYPE_TRAINING_CAMP;
}

/// A face without a picture of its own is an invisible area, on which something else is shown.
Skin upSkin(std::string_view up) {
    // The alliance button has no picture for its up state. The clear quad gives it the full button
    // size, and `_allianceMark` shows the emblem over it.
    if (!up.empty()) return guiTexture(up);
    auto area = make<Quad>(BUTTON_SIZE.width, BUTTON_SIZE.height);
    area->setAlpha(0);
    return area;
}

// Closes even the wanted dialog and opens it anew, where `switchTo` leaves an open one as it is.
void reopen(std::string_view dialog) {
    PanelManager::closeAllDialog();
    PanelManager::openByName(dialog);
}

} // namespace

void ButtonPanelButton::onCreate() {
    ViewOf::onCreate();
    // A selected button keeps the look of a pressed one, which marks the dialog that it belongs
    // to.
    setSkin(ButtonState::SELECTED, _down);
}

// The strip lies beside the bar, so either may be drawn first. Under the bar, the strip's last pictures and the bar's
// come from one atlas and are drawn at one go.
void BottomBar::dock(const Ref<DisplayObject>& strip) {
    _guest = strip;
    strip->setPosition(0, LogicalStage::height() - HEIGHT - ChatPanel::HEIGHT);
    addChildAt(strip, 0);
}

void BottomBar::onDispose() {
    // The strip is only a guest: it is taken out first, so that what the base class does to the
    // children on disposal does not reach it.
    removeChild(_guest.get());
    BasePanel::onDispose();
}

void BottomBar::visualize() {
    // Directly above the strip, whatever else the panel holds.
    _bar = addChildAt(make<View>(), childIndex(_guest.get()) + 1);
    _bar->setY(LogicalStage::height() - HEIGHT);
    _bar->addImage("bottomBack");
    addButtons();
    addMailCounter();
    // Still but for a tap or a new count: in between it is given again from the quads that it last made. The docked
    // strip beside it, which plays, stays out of it.
    _bar->flatten();

    // The manager reports two kinds of panels by separate events, and both matter here, as
    // `isDialogOpen` asks for both kinds too.
    for (const auto& event : {PanelEvent::OPEN, PanelEvent::OPEN_NEW_GUI}) {
        listen(event, [this](const std::string& name) { onPanelChange(name, true); });
    }
    for (const auto& event : {PanelEvent::CLOSE, PanelEvent::CLOSE_NEW_GUI}) {
        listen(event, [this](const std::string& name) { onPanelChange(name, false); });
    }
    using namespace ManagerStream;
    for (const auto& event : {ALLIANCE_CREATED, ALLIANCE_REMOVED, ALLIANCE_UPDATE}) {
        listen(event, &BottomBar::updateAllianceHandler);
    }
    // Each push of the mail manager is one notice, however many records it brings: one count of them all.
    for (const auto& event : {USER_MAIL_ADD, USER_MAIL_UPDATE, USER_MAIL_REMOVE}) {
        listen(event, &BottomBar::updateMailCounterHandler);
    }
    listen(GAME_SUCCESS_REMOVE_MAIL_GROUP, &BottomBar::updateMailCounterHandler);
    // The events tell only of changes, so the count and the emblem are set once from the present
    // state.
    updateMailCounterHandler();
    updateAllianceHandler();
}

void BottomBar::addButtons() {
    const auto addLeft = [this](const Face& face) {
        auto button = _bar->addAt(skinnedButton(face.up, face.down), {0, BUTTONS_Y});
        button->setName(std::string(face.name));
        return button;
    };
    // The left button and the close button share one place. The close button starts hidden, and
    // from then on `showLeftSlot` shows just one of the two.
    _leftButton = onTrigger(addLeft(leftFace()), &BottomBar::onLeftButton);
    _closeButton = addLeft({"closeDialogsButton", "LeftPanelCloseButtonUp", "LeftPanelCloseButtonUp"});
    onTrigger(_closeButton, &BottomBar::closePanelDialogHandler)->setVisible(false);

    // Looked up by `Slot`, so the order must be that of the enum.
    const std::array<Face, SLOTS> faces{{firstFace(),
                                         {"itemsButton", "itemsUp", "itemsDown"},
                                         {"mailButton", "mailUp", "mailDown"},
                                         {"allianceButton", {}, "allianceDown"},
                                         {"campButton", "BookmarkUp", "bookmarkUpp"},
                                         {"menuButton", "addUp", "addDown"}}};
    for (int index = 0; index < SLOTS; ++index) {
        const auto slot = static_cast<Slot>(index);
        const auto button = _bar->add<ButtonPanelButton>(upSkin(faces[slot].up), guiTexture(faces[slot].down));
        button->setName(std::string(faces[slot].name));
        button->setPosition(LEFT_SLOT_WIDTH + index * BUTTON_SIZE.width, BUTTONS_Y);
        _buttons[slot] = onTrigger(button, [this, slot] {
            // Afterwards, since the closing of the dialog before may let this very button go.
            onButton(slot);
            setSelected(slot, true);
        });
    }
    // Over the buttons rather than in one, so that a picture of its own interrupts no run of the bar's atlas.
    _allianceMark = _bar->addAt(make<View>(), _buttons[ALLIANCE]->position());
    _allianceMark->setTouchable(false);
    _noAlliance = _allianceMark->addImage("NoAlliance");
}

void BottomBar::addMailCounter() {
    // Lies over the mail button, towards its right, and takes no touches, so a tap on the badge
    // still reaches the button.
    _mailBadge = _bar->addAt(make<Sprite>(), _buttons[MAIL]->position() + Point(68, 4));
    _mailBadge->setTouchable(false);
    const auto badge = _mailBadge->addImage(guiTexture("MailBackYell"));
    _mailCount = _mailBadge->add<FittedText>(TextStyle::white(22).centered(), badge->bounds().inflated(-4, 0));
}

bool BottomBar::isDialogOpen() {
    return PanelManager::isAnyOpenPanels() || PanelManager::isNewGuiPanelOpened();
}

// Tells whether it opened the dialog, so that a caller can count only real openings.
bool BottomBar::switchTo(std::string_view dialog) {
    if (PanelManager::isOpen(dialog)) return false;
    reopen(dialog);
    return true;
}

// Gives the button that a dialog belongs to, or nothing for a dialog without one. Both alliance
// dialogs share a button. The dialogs for an alliance's info and for bookmarks are not in the map;
// the bars that care for them check those names themselves.
std::optional<BottomBar::Slot> BottomBar::slotOf(std::string_view dialog) {
    static const std::map<std::string_view, Slot> slots{
        {SHOP_BUILDING_DIALOG, FIRST},      {SHOP_ITEM_DIALOG, ITEMS}, {MAIL_DIALOG, MAIL}, {ALLIANCE_DIALOG, ALLIANCE},
        {CREATE_ALLIANCE_DIALOG, ALLIANCE}, {BUILDING_DIALOG, CAMP},   {MENU_DIALOG, MENU}};
    const auto* slot = findValue(slots, dialog);
    return slot ? std::optional(*slot) : std::nullopt;
}

void BottomBar::leaveForWorld() {
    // Placing a building is ended before the city is left.
    if (GameProxy::editMode()) dispatch(UserActionStream::CLICK_STOP_ADD_BUILDING);
    dispatch(ManagerStream::WORLD_OPEN, {});
}

// `FIRST` does nothing here, because its meaning differs between the bars; they handle it and then
// pass every slot on to this method.
void BottomBar::onButton(Slot slot) {
    if (slot == ITEMS) reopen(SHOP_ITEM_DIALOG);
    if (slot == MAIL) reopen(MAIL_DIALOG);
    if (slot == CAMP) openTrainingCamp();
    if (slot == MENU) switchTo(MENU_DIALOG);
    // With either alliance dialog open, a tap changes nothing. Otherwise membership decides: a
    // player in an alliance gets its dialog, one without gets the dialog to create one.
    if (slot == ALLIANCE && !PanelManager::isOpen(ALLIANCE_DIALOG) && !PanelManager::isOpen(CREATE_ALLIANCE_DIALOG)) {
        reopen(UserProxy::alliance() ? ALLIANCE_DIALOG : CREATE_ALLIANCE_DIALOG);
    }
}

void BottomBar::openTrainingCamp() {
    // Checked before anything is closed, so a second tap does not make the camp's dialog close and
    // open again.
    if (isTrainingCampShown()) return;
    PanelManager::closeAllDialog();
    if (const auto camp = Hud::highestBuilding(BuildingData::TYPE_TRAINING_CAMP)) {
        Hud::openBuilding(camp, TRAINING_TAB);
    } else {
        // Without a camp there is no dialog to open, so the player is offered one instead.
        Hud::offerTrainingCamp();
    }
}

void BottomBar::closePanelDialogHandler() {
    // The button shows only while a dialog is thought to be open. If none is left by the time of
    // the tap, it acts as the way to the world.
    if (isDialogOpen()) {
        PanelManager::closeAllDialog();
    } else {
        leaveForWorld();
    }
    Hud::playClick();
}

void BottomBar::onPanelChange(const std::string& name, bool opened) {
    // Asked of the manager rather than taken from `opened`, since closing one dialog may leave
    // another open. In that case the close button stays and no selection is cleared.
    const bool dialogOpen = isDialogOpen();
    showLeftSlot(dialogOpen);
    if (opened) {
        onPanelOpened(name);
    } else if (!dialogOpen) {
        onLastDialogClosed(name);
    }
}

void BottomBar::showLeftSlot(bool dialogOpen) {
    _closeButton->setVisible(dialogOpen);
    _leftButton->setVisible(!dialogOpen);
}

void BottomBar::updateMailCounterHandler() {
    const int count =
        GameUtils::getNewMailsCount(UserProxy::listMails()) + GameUtils::getNewMailsCount(UserProxy::mailHeaders());
    // Unread mails are spread over two lists: 3 in one and 2 in the other show as 5.
    _mailCount->show(std::to_string(count));
    // At 0 the badge is hidden whole, number and all.
    _mailBadge->setVisible(count > 0);
    _unreadShown = count > 0 ? count : 0;
}

void BottomBar::updateAllianceHandler() {
    const auto alliance = UserProxy::alliance();
    _noAlliance->setVisible(!alliance);
    // An emblem is thrown away only when the alliance is gone or its arms have changed, so the
    // many updates that leave the arms alone load no picture again. The next line relies on
    // `discard` emptying `_emblem`: new arms are then loaded in the same call.
    if (_emblem && (!alliance || _emblem->url() != alliance->arms())) discard(_emblem);
    if (alliance && !_emblem) _emblem = _allianceMark->addPictureIn(alliance->arms(), Rect({}, BUTTON_SIZE), 10);
}

void BottomPanel::onLeftButton() {
    PanelManager::closeAllDialog();
    leaveForWorld();
}

void BottomPanel::onButton(Slot slot) {
    // An open building shop stays as it is; the base class ignores this slot.
    if (slot == FIRST) switchTo(SHOP_BUILDING_DIALOG);
    BottomBar::onButton(slot);
}

void BottomPanel::onPanelOpened(const std::string& name) {
    // Alliance dialogs can also open without a tap on this bar, so the button is selected here
    // too. The other slots are selected only by their tap.
    if (name == INFO_ALLIANCE_DIALOG || slotOf(name) == ALLIANCE) setSelected(ALLIANCE, true);
}

void BottomPanel::onLastDialogClosed(const std::string& name) {
    // Called only once no dialog is left. A dialog that has no button clears nothing here, unlike
    // in `WorldNavigationPanel`.
    if (const auto slot = name == INFO_ALLIANCE_DIALOG ? ALLIANCE : slotOf(name)) setSelected(*slot, false);
}

void WorldNavigationPanel::initialize() {
    // Moves the whole panel, with the bar, the strip and the coordinates, and back to 0 when
    // fullscreen ends.
    listen(ManagerStream::UPDATE_WORLD_PANELS, [this](bool fullscreen) {
        tween(this, 0.3, {.y = fullscreen ? FULLSCREEN_SHIFT : 0, .ease = Ease::LINEAR});
    });
}

void WorldNavigationPanel::visualize() {
    // Has to come first, as it makes the `_bar` that the coordinates are added to.
    BottomBar::visualize();
    _coordinatesBox = _bar->add<View>();
    _coordinatesBox->setTouchable(false);
    const auto back = _coordinatesBox->addImage("backCoords");
    // The negative y puts the box above the bar, clear of the chat strip by 4.
    place(_coordinatesBox).centerHorizontally(LogicalStage::area()).y(-ChatPanel::HEIGHT - back->height() - 4);
    _coordinates = _coordinatesBox->add<FittedText>(TextStyle::white(28).centered(), back->bounds().inflated(-11, 0));
    // The player's own city stands in until the map reports its first position.
    showCoordinates(CityProxy::position());
    listen(ManagerStream::WORLD_LOCATON_POSITION, &WorldNavigationPanel::showCoordinates);
}

BottomBar::Face WorldNavigationPanel::leftFace() const {
    // Asked while the buttons are made, so the world that is open at that moment settles the
    // picture for as long as this bar lives.
    if (GameProxy::openAllianceWorld()) {
        return {"cityButton", "left_panel_btn_town_enabled", "left_panel_btn_town_pressed"};
    }
    return {"allianceMapButton", "doorUp", "doorDown"};
}

// An open dialog is closed first and the map stays. With none open, the button leads from the
// alliance world to the city, and from elsewhere to the alliance world.
void WorldNavigationPanel::onLeftButton() {
    if (isDialogOpen()) {
        PanelManager::closeAllDialog();
        const auto* help = GameProxy::questHelp();
        // Only this quest, and only while it is active, needs the event; other closings send
        // nothing.
        if (help && help->type() == QuestData::TYPE_TUTORIAL_SERVER_BATTLE_ATTACK_DETRIT_1_LVL &&
            help->status() == model::QuestInfo::STATUS_ACTIVE) {
            dispatch(ManagerStream::WORLD_LOADED); // brings the arrow on the quest's target back
        }
    } else if (PanelManager::isOpen(ALLIANCE_WORLD)) {
        dispatch(UserActionStream::CITY_OPEN, CityProxy::cityId());
        AnaliticsManager::uiClick("world_city");
    } else {
        dispatch(ManagerStream::ALLIANCE_WORLD_OPEN);
    }
    Hud::playClick();
}

void WorldNavigationPanel::onButton(Slot slot) {
    // A tap while the bookmarks are already open is not counted.
    if (slot == FIRST && switchTo(BOOKMARK_DIALOG)) AnaliticsManager::uiClick("bookmark");
    // Clears the old selection before the camp's dialog opens or is offered; the tap's handler
    // selects the camp button afterwards.
    if (slot == CAMP) deselectAll();
    BottomBar::onButton(slot);
}

void WorldNavigationPanel::onLastDialogClosed(const std::string& name) {
    if (const auto slot = name == BOOKMARK_DIALOG ? FIRST : slotOf(name)) {
        setSelected(*slot, false);
    } else {
        // A dialog without a button of its own says nothing about which one is still marked, so
        // all are cleared.
        deselectAll();
    }
}

void WorldNavigationPanel::showLeftSlot(bool dialogOpen) {
    BottomBar::showLeftSlot(dialogOpen);
    // The coordinates give way to a dialog and return when the last one has closed.
    _coordinatesBox->setVisible(!dialogOpen);
}

void WorldNavigationPanel::deselectAll() {
    for (int slot = 0; slot < SLOTS; ++slot) setSelected(static_cast<Slot>(slot), false);
}

void WorldNavigationPanel::showCoordinates(Point position) {
    _coordinates->show(Language::coordinatePair(Language::captionValue("X", numberText(position.x)),
                                                Language::captionValue("Y", numberText(position.y))));
}

} // namespace qm
