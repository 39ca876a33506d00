/*
 * Draws a drawer at the right edge of the stage that lists counts and nearest times of marches,
 * and lets the player open, close and drag it. March events, a tick each second and changes of
 * buildings lead to `updatePanel`, which reads a `MarchSummary` and hands its rows to `showRow`.
 * `_open` is the lasting state and is written to the settings, while `_tracking` makes the drawer
 * count as open during a drag. `visualize` has to build the rows and both tab faces before the
 * first `updatePanel`, which uses them unchecked.
 */
#include "view/hud/attack_panel.hpp"

#include "game/core/events/alliance_territory.hpp"
#include "game/core/events/building.hpp"
#include "game/core/events/lifecycle.hpp"
#include "game/core/events/march.hpp"
#include "game/core/game_settings.hpp"
#include "game/core/math_ex.hpp"
#include "game/core/panels/hud.hpp"
#include "game/language/attack_panel.hpp"
#include "game/language/attack_panel_mobile.hpp"
#include "game/model/game_proxy.hpp"
#include "game/model/game_utils.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/rules/building_data.hpp"
#include "game/services/analytics/analitics_manager.hpp"
#include "platform/runtime/timer.hpp"
#include "view/hud/hud_actions.hpp"

namespace qm {

namespace {

constexpr std::string_view OPEN_SETTING = "attackPanel";
constexpr double TWEEN_DELAY = 0.5;
// Where the panel's left edge rests when closed: the panel lies wholly past the stage, and just
// the tab, which sticks out to the left by `TAB_OVERHANG`, can be seen.
constexpr int MAX_X = LogicalStage::WIDTH;
// The longest step between two touch events that still drags the drawer along; a longer one flips
// it at once.
constexpr int FLING_STEP = 50;
constexpr int TAB_OVERHANG = 66;

// Across a section, the icon spans 20 to 68, the arrow starts at 82 and the texts span 130 to 402.
constexpr int MARGIN = 10;
constexpr int TITLE_HEIGHT = 44;
constexpr int ROW_HEIGHT = 55;
constexpr int ICON_SIZE = 48;
constexpr int ARROW_X = 82;
constexpr int TEXT_X = 130;
constexpr int TEXT_WIDTH = 272;

// The texts are functions, since the table is built at compile time and the words are asked for
// when a row is made or shown.
struct RowLook {
    std::string_view arrow, greyArrow;
    Color color;
    std::string (*word)(int form);
    std::string (*emptyText)();
};

namespace Words = Language::attackPanel;
namespace Mobile = Language::attackPanelMobile;

constexpr auto ATTACKS = [](int form) { return Words::attack(form); };
constexpr auto NO_ATTACKS = [] { return Mobile::noAttack(); };
constexpr auto REINFORCEMENTS = [](int form) { return Words::OutputReinforce(form); };
constexpr auto NO_REINFORCEMENTS = [] { return Mobile::noReinforce(); };

// One index serves this table, `_rows` and `MarchSummary::rows`, so the order here must be that of
// the summary.
constexpr std::array<RowLook, MarchSummary::ROWS> ROW_LOOKS{{
    {"ArrowRed", "arrowGrey", 0xFF3A3A, [](int form) { return Words::inputAttack(form); },
     [] { return Mobile::noDefence(); }},
    {"arrowGreen", "arrowGrey", 0xB6DC31, [](int form) { return Mobile::reinforce(form); }, NO_REINFORCEMENTS},
    {"ArrowOrangeRight", "arrowGreyRight", 0xFF8503, ATTACKS, NO_ATTACKS},
    {"ArrowOrange", "arrowGrey", 0xFF8503, ATTACKS, NO_ATTACKS},
    {"ArrowBlueRight", "arrowGreyRight", 0x84CEFF, REINFORCEMENTS, NO_REINFORCEMENTS},
    {"ArrowBlue", "arrowGrey", 0x84CEFF, REINFORCEMENTS, NO_REINFORCEMENTS},
}};

/// Rows under one icon, and the title that may stand over them.
struct SectionLook {
    std::string_view icon;
    int rows;
    // Without a title, a thin line parts the section from the one above.
    std::string (*title)() = nullptr;
};

// `addSections` numbers the rows straight through, so the row counts must add up to the entries of
// `ROW_LOOKS`: 1 + 1 + 2 + 2 = 6.
constexpr std::array<SectionLook, 4> SECTIONS{{
    {"inputAttack", 1, [] { return Words::incomingArmyCaption(); }},
    {"inputReinforce", 1},
    {"outputAttack", 2, [] { return Words::myArmyCaption(); }},
    {"outputReinforce", 2},
}};

void openMarchDialog() {
    constexpr int ON_THE_WAY_TAB = 2;
    Hud::openBuilding(Hud::firstBuilding(BuildingData::TYPE_COMMAND_CENTER), ON_THE_WAY_TAB);
    AnaliticsManager::uiClick("attack_panel");
}

} // namespace

void AttackPanel::initialize() {
    listen(ManagerStream::ALLIANCE_WORLD_OPEN, [] { PanelManager::bringPanelToFront(Panels::ATTACK_PANEL); });
}

void AttackPanel::visualize() {
    const Rect area = addImage("attack_background")->bounds();
    addSections(area);
    addTab(area);
    _minX = MAX_X - area.width;
    // It starts closed even if the settings say open, so that `slide` below then brings an open
    // drawer in from the edge.
    setPosition(MAX_X, std::floor((LogicalStage::height() - area.height) / 2));

    // Any value but "1", a missing one included, leaves the drawer closed.
    _open = GameProxy::settings().getParams(OPEN_SETTING) == "1";
    slide();
    updateBuildingHandler();

    using namespace ManagerStream;
    const auto refreshOn = [this](const auto&... events) { (listen(events, &AttackPanel::refreshSoon), ...); };
    refreshOn(UNITS_MARCH_ADD_QUEUE, UNITS_MARCH_UPDATE_QUEUE, UNITS_MARCH_DELETE_QUEUE, UNITS_NOTES_ADD_QUEUE,
              UNITS_NOTES_UPDATE_QUEUE, UNITS_NOTES_DELETE_QUEUE);
    // The arrival times run down, so they are read again each second, though no march has changed.
    listenToSecondsWhileSeen([this] { refresh(); });
    listen(BUILDING_UPDATE, &AttackPanel::updateBuildingHandler);
}

// With the constants above, the first title stands at 10 and its row at 54, the second section's
// row at 109, the next title at 164 with rows at 208 and 263, and the last rows at 318 and 373.
void AttackPanel::addSections(const Rect& area) {
    // All texts go into one sprite that is added last, over the pictures. It takes no touches, so
    // taps reach the sections' hit areas beneath.
    const auto texts = make<Sprite>();
    texts->setTouchable(false);
    double top = MARGIN;
    int row = 0;
    for (const auto& section : SECTIONS) {
        if (section.title) {
            const auto ribbon = addImage("e4", {MARGIN, top});
            texts->add<FittedText>(TextStyle::of("titles_gold", 28).centered(), ribbon->bounds().inflated(-40, 0))
                ->show(section.title());
            top += TITLE_HEIGHT;
        } else {
            addStretched("border_panel_tile", {2 * MARGIN, top - 1, area.width - 4 * MARGIN, 2})->setAlpha(0.35);
        }
        // The icon is centred on all rows of its section: for rows from 208 to 318 it stands at
        // 239, between the two.
        const Rect rows(MARGIN, top, area.width - 2 * MARGIN, section.rows * ROW_HEIGHT);
        place(addStretched(section.icon, {2 * MARGIN, 0, ICON_SIZE, ICON_SIZE})).centerVertically(rows);
        for (int count = 0; count < section.rows; ++count, top += ROW_HEIGHT) addRow(row++, top, *texts);

        const auto target = add<Sprite>();
        target->setName("marchRows");
        target->setHitArea(rows);
        onTap(target, [] { openMarchDialog(); });
    }
    addChild(texts);
}

void AttackPanel::addRow(int index, double top, Sprite& texts) {
    const auto& look = ROW_LOOKS[index];
    const Rect box(TEXT_X, top, TEXT_WIDTH, ROW_HEIGHT);
    auto& row = _rows[index];
    row.arrow = addImage(look.arrow);
    place(row.arrow).x(ARROW_X).centerVertically(box);
    // Both arrows share one place, and `showRow` lets just one of them be seen.
    row.greyArrow = addImage(look.greyArrow, row.arrow->position());
    // Two lines fit the row: for one that begins at 54, the count takes 56 to 82 and the time 82
    // to 106, and the row ends at 109.
    row.count = texts.add<FittedText>(TextStyle::white(25, look.color), Rect(TEXT_X, top + 2, TEXT_WIDTH, 26));
    row.time = texts.add<FittedText>(TextStyle::white(22, look.color), Rect(TEXT_X, top + 28, TEXT_WIDTH, 24));
    row.emptyText = texts.add<FittedText>(TextStyle::white(25, 0xFCEFCC), box);
    row.emptyText->show(look.emptyText());
    // Starts the row as empty, since a closed drawer fills no rows until it is opened or dragged.
    showRow(index, {});
}

void AttackPanel::addTab(const Rect& area) {
    const auto addFace = [&](std::string_view texture) {
        // Index 0 puts the face behind the background, which covers the part of it that reaches
        // under the panel.
        const auto face = addChildAt(skinnedButton(texture), 0);
        face->setName("marchTab");
        place(face).x(-TAB_OVERHANG).centerVertically(area);
        listen(face, Events::TOUCH, &AttackPanel::onTabTouch);
        return onTrigger(face, &AttackPanel::hideClickHandler);
    };
    _normalFace = addFace("attackpanelButtonUp");
    _redFace = addFace("AttackPanelButtonHide");
}

void AttackPanel::updateBuildingHandler() {
    // The level is read only when there is a radar, as the result is dereferenced. Without one the
    // last level stays, which is 0 at first.
    if (!HelperUserInfo::getCityBuildingsForType(model::MAIN_CITY, BuildingData::TYPE_RADAR).empty()) {
        _levelTower = HelperUserInfo::getCityBuildingInfoMaxLevel(model::MAIN_CITY, BuildingData::TYPE_RADAR)->level;
    }
    updatePanel();
}

void AttackPanel::refreshSoon() {
    // A message of many marches reads them all once, when it has been handled.
    if (!_pending.active()) _pending = soon(scope(), [this] { refresh(); });
}

void AttackPanel::refresh() {
    // A tick or another caller may come before the queued refresh; dropping that one saves a
    // second reading of the same marches.
    _pending.cancel();
    if (unseen()) return catchUpWhenSeen();
    updatePanel();
}

void AttackPanel::updatePanel() {
    // Closed, only its tab shows, and the tab only whether anything marches: the times to the hundred arrivals that a
    // player may have out wait for the panel to open.
    const bool open = _open || _tracking;
    const auto summary = open ? MarchSummary::read(_levelTower) : MarchSummary();
    const bool any = open ? summary.any() : MarchSummary::anyCounted(_levelTower);
    _redFace->setVisible(any);
    _normalFace->setVisible(!any);
    // The rows keep what they last showed; `setOpen` and the start of a drag call this again, so
    // they are fresh before they come into view.
    if (!open) return;
    for (int index = 0; index < MarchSummary::ROWS; ++index) showRow(index, summary.rows[index]);
}

void AttackPanel::showRow(int index, MarchSummary::Count count) {
    const auto& row = _rows[index];
    const bool filled = count.marches > 0;
    for (const DisplayPtr part : {DisplayPtr(row.arrow), DisplayPtr(row.count), DisplayPtr(row.time)}) {
        part->setVisible(filled);
    }
    row.greyArrow->setVisible(!filled);
    row.emptyText->setVisible(!filled);
    if (!filled) return;

    const auto word = ROW_LOOKS[index].word;
    // `numeral` picks among the three word forms by the count.
    row.count->show(std::to_string(count.marches) + " " + MathEX::numeral(count.marches, word(0), word(1), word(2)));
    // Below the radar level `TIME_LEFT` the arrival of an incoming attack is not told; the other
    // rows do not depend on the level.
    const bool unknown = index == MarchSummary::INPUT_ATTACK && _levelTower < model::QueueNotes::TIME_LEFT;
    row.time->show(unknown ? "?" : GameUtils::getTimeToStringUniversal(count.nearestTime));
}

std::vector<std::string> AttackPanel::shownRows() const {
    std::vector<std::string> shown;
    for (const auto& row : _rows) {
        // Before `visualize` has run the rows hold no texts, and the result is empty.
        if (!row.count) continue;
        shown.push_back(row.emptyText->visible() ? row.emptyText->shown() : row.count->shown());
    }
    return shown;
}

void AttackPanel::onTabTouch(const TouchEvent& event) {
    if (event.touch(this, TouchPhase::BEGAN)) {
        _dragDecided = false;
        _tracking = event.touch(_normalFace) != nullptr;
        // Now that `_tracking` may be set, this fills the rows of a closed drawer before the drag
        // uncovers them.
        return updatePanel();
    }
    if (!_tracking) return;
    if (event.touch(this, TouchPhase::ENDED)) {
        _tracking = false;
        // Let go before the far end, the drawer returns to the side that `_open` still names.
        return slide();
    }
    const auto* touch = event.touch(this, TouchPhase::MOVED);
    if (!touch) return;

    const double step = touch->movementIn(parent()).x;
    if (std::abs(step) <= FLING_STEP) {
        // A running slide would go on moving the drawer against the finger.
        Tween::kill(this);
        setX(clampTo(x() + step, _minX, MAX_X));
        // Short of the far end the drag goes on. A closed drawer is flipped on reaching `_minX`,
        // an open one on reaching `MAX_X`; clamping makes the exact comparison work. From closed,
        // a step of -20 moves it by 20, while one of -60 skips this block and opens it.
        if (x() != (_open ? MAX_X : _minX)) return;
    }
    _tracking = false;
    _dragDecided = true;
    setOpen(!_open);
}

void AttackPanel::hideClickHandler() {
    // The drag has flipped the drawer already, so the trigger of the same touch must not flip it
    // back. The next touch to begin clears the mark.
    if (_dragDecided) return;
    setOpen(!_open);
    Hud::playClick();
}

void AttackPanel::setOpen(bool open) {
    // Set first, because `slide` and `updatePanel` both go by it.
    _open = open;
    GameProxy::settings().setParams(OPEN_SETTING, open ? "1" : "0");
    slide();
    updatePanel();
}

void AttackPanel::slide() {
    tween(this, TWEEN_DELAY, {.x = _open ? _minX : MAX_X});
}

} // namespace qm
