/*
 * Common ground of the small pop-ups that open on a cell of the world map. Once the window
 * template is ready, the handler takes the cell, sets the title and lets the subclass build its
 * content from the helpers here, which ask row() how the position link, the bookmark and the
 * marches behave. The helpers' buttons end in a dispatched action, a march or a move of the map. A
 * pop-up may also step aside for a dialog it opened: a flag, two listener tokens and a one-shot
 * timer hold that state until it is shown again or closed.
 */
#include "view/dialogs/location/location_popup.hpp"

#include "game/content/file_list.hpp"
#include "game/core/events/alliance.hpp"
#include "game/core/events/march.hpp"
#include "game/core/events/world.hpp"
#include "game/core/new_error.hpp"
#include "game/language/common.hpp"
#include "game/language/cooperative_dialog.hpp"
#include "game/language/location_view_dialog.hpp"
#include "game/model/world_location.hpp"
#include "view/widgets/buttons.hpp"
#include "view/widgets/image_frames.hpp"
#include "view/widgets/labels.hpp"
#include "view/widgets/small_components.hpp"

namespace qm {

namespace {

// Goes with the SIZE_94x94 frame made in addEmblem; change the two together.
constexpr double EMBLEM_SIDE = 94;

} // namespace

void LocationPopup::template_visualizedHandler() {
    if (!data().location) {
        NewError::add(std::string(panelName()) + " opened without a location");
        return close();
    }
    // Has to come before title() and initializeContent(), because both may read record(), which
    // dereferences _cell unchecked.
    _cell = data().location;
    window().setTitle(title());
    initializeContent();
    SoundData::playSound(openingSound());
}

void LocationPopup::setCell(std::shared_ptr<model::WorldLocation> cell) {
    // A null is ignored, so a cell once set is never lost and record() stays usable.
    if (cell) _cell = std::move(cell);
}

const LocationDataObject& LocationPopup::record() const {
    return *_cell->location;
}

Point LocationPopup::position() const {
    return record().position();
}

Ref<OutlineImage> LocationPopup::addFramedPicture(const std::string& url, int level) {
    const auto frame = window().add<OutlineImage>(OutlineImage::SIZE_120x120);
    frame->setContent(make<ImageURLFitted>(url, 120, 120));
    // Level 0 still gets a badge; a negative level leaves it out.
    if (level >= 0) addBadge(*frame, level);
    return frame;
}

Ref<LevelTileComponent> LocationPopup::addBadge(View& frame, int level) {
    // In the frame, so that it follows wherever the frame is placed.
    const Rect edge(0, 0, frame.width(), frame.height());
    const auto badge = frame.add<LevelTileComponent>();
    badge->value->setText(std::to_string(level));
    // The negative margins push the badge out over the corner by a third of its size: one 30 wide
    // ends 10 beyond the frame's right edge.
    place(badge).alignRight(edge, -badge->width() / 3).alignTop(edge, -badge->height() / 3);
    return badge;
}

Ref<HyperLinkEX> LocationPopup::addPositionLink(int size) {
    const auto link = window().add<HyperLinkEX>(position(), TextStyle::white(size, LINK_BLUE));
    link->setName("positionLink");
    listen(link, HyperLinkEX::CLICKED, [this] {
        // The target and the row's choices are copied before close(), so the move that follows
        // reads nothing from the pop-up.
        const Point target = position();
        const auto [how, closing] = std::pair(row().link, row().closing);
        close();
        goToPosition(target, how, closing);
    });
    return link;
}

Ref<BookmarkToggle> LocationPopup::addBookmarkToggle() {
    return window().add<BookmarkToggle>(_cell, row().bookmark.value_or(BookmarkToggle::TWO_BUTTONS));
}

Ref<Button> LocationPopup::addSearchButton() {
    const auto button = window().addChild(iconButton("ico_search_btn"));
    button->setName("lookAt");
    return onTrigger(button, [this] {
        const Point target = position();
        close();
        goToPosition(target, GoTo::LOOK_AT);
    });
}

Ref<BaseRegularButton> LocationPopup::addMarchButton(int mType) {
    using namespace Language;
    Ref<BaseRegularButton> button;
    switch (mType) {
    case MARCH_ATTACK: button = window().add<RedRegularButton>(locationViewDialog::attackBtn()); break;
    case MARCH_SPY: button = window().add<RedRegularButton>(locationViewDialog::spyBtn()); break;
    case MARCH_REINFORCE: button = window().add<GreenRegularButton>(locationViewDialog::reinforcementBtn()); break;
    // Types other than the three above are labelled as a capture, yet march() still gets the type
    // exactly as passed.
    default: button = window().add<RedRegularButton>(cooperativeDialog::btnCapture()); break;
    }
    return onTrigger(button, [this, mType] { march(mType); });
}

void LocationPopup::march(int mType) {
    const auto& marches = row().marches;
    // The row's list decides the sound and nothing else: a type that is not listed marches too,
    // silently.
    const auto each = std::ranges::find(marches, mType, &PopupRow::March::mType);
    marchTo(_cell, mType, row().source);
    if (each != marches.end() && !each->sound.empty()) SoundData::playSound(each->sound);
    close();
}

Ref<Label> LocationPopup::addOwnerCaption(int size) {
    return window().addLabel(Language::common::master() + Language::common::doubleDot(), TextStyle::narrow(size, INK));
}

Ref<OutlineImage> LocationPopup::addEmblem() {
    _emblem = window().add<OutlineImage>(OutlineImage::SIZE_94x94);
    _emblem->setName("allianceEmblem");
    onTap(_emblem, [this] {
        // Read at the moment of the tap, so the handler follows later showEmblem() calls without
        // being set again.
        if (_emblemAlliance <= 0) return;
        SoundData::playSound(SoundData::BASE_CLICK_SOUND);
        dispatch(UserActionStream::ALLIANCE_GET_INFO_ALLIANCE, {_emblemAlliance});
        hideDialog();
    });
    return _emblem;
}

// Needs addEmblem() first. Hiding returns before _emblemUrl is touched, so going from alliance 5
// to 0 and back to 5 with the same arms shows the picture again without another load.
void LocationPopup::showEmblem(int allianceId, const std::string& arms) {
    _emblemAlliance = allianceId;
    _emblem->setVisible(allianceId > 0);
    if (allianceId <= 0) return;
    const auto url = FileList::contentArmsPath() + arms;
    if (url == _emblemUrl) return;
    _emblemUrl = url;
    _emblem->setContent(make<ImageURLFitted>(url, EMBLEM_SIDE, EMBLEM_SIDE));
}

Ref<Image> LocationPopup::addSeparator(std::string_view texture, double y) {
    const auto line = window().addImage(texture);
    place(line).centerHorizontally(window().area()).y(y);
    return line;
}

void LocationPopup::hideDialog() {
    // A second call while hidden would only register the two listeners again.
    if (_hidden) return;
    _hidden = true;
    setVisible(false);
    _closedListener = listen(PanelEvent::CLOSE_NEW_GUI, &LocationPopup::onChildClosed);
    _lookListener = listen(ManagerStream::CHANGE_LOOK_AT_WORLD_LOCATON, &LocationPopup::closeDialog);
}

void LocationPopup::onChildClosed(const std::string& name) {
    // The wait dialog closes while the action behind it may still open the child.
    if (name == "waitResponseDialog") return;
    // The timer puts the check off until this notice has been dealt with. If PanelManager still
    // reports an open panel then, the pop-up stays hidden and waits for the next closing.
    _restore.restart();
}

void LocationPopup::restoreDialog() {
    _hidden = false;
    setVisible(true);
    _restore.stop();
    _closedListener.cancel();
    _lookListener.cancel();
}

void LocationPopup::closeDialog() {
    _closedListener.cancel();
    _lookListener.cancel();
    // Stopped before closing, so a restore already under way cannot make the pop-up visible again.
    _restore.stop();
    close();
}

void LocationPopup::listenToSquads(const std::function<void()>& handler, bool defenders) {
    // A message of many squads is answered once, when it has been handled.
    const auto soonOnce = [this, handler] {
        // An active token means that a run is already waiting, so five notices in a row lead to
        // one call. The token belongs to the whole pop-up, so register one handler per pop-up.
        if (!_squadsChanged.active()) _squadsChanged = soon(scope(), handler);
    };
    for (const auto& notice : {ManagerStream::UNITS_REINFORCE_ADD, ManagerStream::UNITS_REINFORCE_REMOVE,
                               ManagerStream::UNITS_REINFORCE_UPDATE}) {
        listen(notice, soonOnce);
    }
    if (!defenders) return;
    for (const auto& notice :
         {ManagerStream::UNITS_DEFENCE_ADD, ManagerStream::UNITS_DEFENCE_REMOVE, ManagerStream::UNITS_DEFENCE_UPDATE}) {
        listen(notice, soonOnce);
    }
}

void LocationPopup::layButtons(const std::vector<DisplayObject*>& buttons, double bottomGap, double gap) {
    // Starting at minus one gap cancels the one added after the last button: two buttons of 200
    // with a gap of 20 give -20 + 220 + 220 = 420. In an area 800 wide the first then stands 190
    // from the left and the second ends 190 from the right.
    double width = -gap;
    for (auto* each : buttons) {
        if (each->visible()) width += each->width() + gap;
    }
    // The area is read here, so the window must have its final height before this is called.
    const Rect area = window().area();
    double x = area.x + (area.width - width) / 2;
    for (auto* each : buttons) {
        if (!each->visible()) continue;
        each->setPosition({x, area.bottom() - bottomGap - each->height()});
        x += each->width() + gap;
    }
}

} // namespace qm
