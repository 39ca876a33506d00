/*
 * Draws a ring of prize tiles, runs a highlight round it to the tile of the awarded prize and
 * announces that prize in the middle. A spin goes through preRotate(), which waits, rotate(),
 * which fixes the target, onHighlight(), which steps and slows down, stop(), which shows the
 * prize, and endAnnouncement(), which returns to rest and tells the listeners. The flags
 * _isRotate, _startRotate and _announcing hold the phase, and calls that do not suit the phase are
 * turned away. Tiles are addressed by their index in the ring, so the order of RING is also the
 * highlight's path.
 */
#include "view/dialogs/roulette/roulette_wheel.hpp"

#include "game/content/file_list.hpp"
#include "game/core/buses.hpp"
#include "game/core/events/user.hpp"
#include "game/core/game_constants.hpp"
#include "game/core/logger.hpp"
#include "game/core/math_ex.hpp"
#include "game/core/new_error.hpp"
#include "game/language/common.hpp"
#include "game/language/phrases.hpp"
#include "game/model/game_utils.hpp"
#include "game/model/profile_records.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/item_data.hpp"
#include "game/rules/material_data.hpp"
#include "game/rules/unit_data.hpp"
#include "game/services/sound/sound_data.hpp"
#include "platform/base/text.hpp"
#include "view/components/award_row.hpp"
#include "view/widgets/image_url.hpp"

#include <numbers>

namespace qm {
namespace {

constexpr double PICTURE_SIDE = 116;
constexpr int CLIP_FPS = 24;
constexpr double LABEL_WIDTH = 290;
// How much higher the text starts when it is expected to need two lines.
constexpr double LABEL_RAISE = 30;
/// The centre's picture stands at the top of the middle, its text under it.
constexpr double CENTRE_TOP = Roulette::PITCH + 8;
constexpr double TEXT_TOP = CENTRE_TOP + RouletteTile::SIDE + 6;

/// Clockwise from the top-left corner: the cell of each tile and the way its arrow points.
struct RingPlace {
    int column;
    int row;
    double angle;
};
// A corner already points along the side it begins: index 3, at column 3 and row 0, has 90 and
// points down to index 4. The highlight moves by index, so reordering the rows would make it jump
// across the ring.
constexpr std::array<RingPlace, Roulette::COUNT_TILE> RING{{
    {0, 0, 0},
    {1, 0, 0},
    {2, 0, 0},
    {3, 0, 90},
    {3, 1, 90},
    {3, 2, 90},
    {3, 3, 180},
    {2, 3, 180},
    {1, 3, 180},
    {0, 3, -90},
    {0, 2, -90},
    {0, 1, -90},
}};

/// A prize as a mail lists it: "25 Kristalle", "Еда: 1 000".
std::string prizeLine(Language::RewardKind kind, const std::string& name, double count) {
    return Language::awardLine(Language::RewardList::MAIL, kind, name, count);
}

// The result is positioned by its centre, not its corner, and both users rely on that.
Ref<ImageURLFitted> fittedPicture(const std::string& url) {
    return make<ImageURLFitted>(url, static_cast<int>(PICTURE_SIDE), static_cast<int>(PICTURE_SIDE),
                                ImageURL::Options{.smoothing = true});
}

} // namespace

void RouletteTile::visualize() {
    addImage("roulette_icon_background");
    _frame = addImage("background_border_cn");
    const auto arrow = add<TexturizedMovieClip>(6, "arrow_animation", CLIP_FPS);
    arrow->setRotation(_arrowAngle * std::numbers::pi / 180);
    // On the edge toward the next tile, near the corner that the highlight reaches first.
    const double half = arrow->width() / 2;
    // In the order right, bottom, left, top. An angle of 90 picks index 1, the point on the bottom
    // edge half an arrow in from the right corner; -90 falls through to index 3, the top edge.
    const Point places[]{{SIDE, half}, {SIDE - half, SIDE}, {0, SIDE - half}, {half, 0}};
    const int side = _arrowAngle == 0 ? 0 : _arrowAngle == 90 ? 1 : _arrowAngle == 180 ? 2 : 3;
    arrow->setPosition(places[side]);
    // Neighbours start half of the six-frame clip apart, so their arrows pulse in turn.
    arrow->gotoAndPlay(_index % 2 == 0 ? 0 : 3);
    // An award set before the tile was visualized could not be drawn then, and is drawn now.
    if (_award) showPicture();
}

// Turns an award into an icon and a line of text by its type. When the prize's id is not found,
// the icon stays empty, and neither the tile nor the centre draws a picture.
void RouletteTile::update(const RoleteAward& award, bool) {
    _award = award;
    _id = award.id;
    discard(_picture);
    _icon.clear();
    namespace words = Language::common;
    using Language::RewardKind;
    const int count = award.count;
    switch (award.type) {
    case GameConstants::TYPE_PRESENT_MONEY:
        _icon = FileList::iconMoney();
        _awardText = prizeLine(RewardKind::CRYSTALS, words::realMoney(), count);
        break;
    case GameConstants::TYPE_PRESENT_ITEM:
        if (const auto item = DictionaryInfo::items()[award.itemId]) {
            _icon = item->iconSource();
            _awardText = item->name();
        }
        break;
    case GameConstants::TYPE_PRESENT_RESOURCE:
        if (award.resourseId >= GameConstants::FOOD && award.resourseId <= GameConstants::STONE) {
            _icon = GameUtils::getResourceIcon(award.resourseId);
            _awardText = prizeLine(RewardKind::RESOURCE, GameUtils::getResourceName(award.resourseId), count);
        }
        break;
    case GameConstants::TYPE_PRESENT_UNIT:
        if (const auto unit = DictionaryInfo::units()[award.unitId]) {
            _icon = unit->iconSource();
            _awardText = prizeLine(RewardKind::UNIT, unit->name(), count);
        }
        break;
    case GameConstants::TYPE_PRESENT_MATERIAL:
        // Only the first material of the list is shown, with the amount stored beside it rather
        // than the award's count.
        if (!award.presentData.listMaterial().empty()) {
            const auto [id, amount] = *award.presentData.listMaterial().begin();
            if (const auto material = DictionaryInfo::materials()[id]) {
                _icon = material->iconMobile120Source();
                _awardText = prizeLine(RewardKind::MATERIAL, material->caption(), amount);
            }
        }
        break;
    case GameConstants::TYPE_PRESENT_XP:
        // As rewards show experience elsewhere.
        for (const Award& part : awardsOf(award.presentData)) _icon = part.icon;
        // The amount of experience lies in the present's data, not in the award's count.
        if (award.presentData.xp() > 0)
            _awardText = prizeLine(RewardKind::EXPERIENCE, words::hintXP(), award.presentData.xp());
        break;
    default:
        Logger::addMsg("roulette: a prize of type " + std::to_string(award.type) + " is not drawn");
        _awardText.clear();
        break;
    }
    // Before visualize() there is no frame to put the picture under.
    if (isVisualized()) showPicture();
}

void RouletteTile::showPicture() {
    discard(_picture);
    if (_icon.empty()) return;
    const auto picture = fittedPicture(_icon);
    // Placed by its centre, which keeps it at (1, 1) from the corner whatever its proportions.
    picture->setPosition({1 + PICTURE_SIDE / 2, 1 + PICTURE_SIDE / 2});
    // Stays faint until the image has loaded, then fades in to full.
    picture->setAlpha(0.6);
    // Takes the frame's place in the child order, which leaves the frame drawn over the picture.
    addChildAt(picture, childIndex(_frame));
    listen(picture, ImageURL::COMPLETE_LOAD, [this, picture = picture.get()] { tween(picture, 1, {.alpha = 1}); });
    _picture = picture;
}

// Clears the earlier light and frame first, so selecting a lit tile again restarts its light
// instead of stacking a second one.
void RouletteTile::select(bool selected) {
    discard(_light);
    discard(_blueFrame);
    if (!selected) return;
    _blueFrame = addImage("roulette_blue_border");
    place(_blueFrame).centerIn(Rect(0, 0, SIDE, SIDE));
    _light = add<TexturizedMovieClip>(11, "roulette_icon_animation", CLIP_FPS);
    _light->gotoAndPlay(0);
    // The light runs once; the blue frame stays.
    listen(_light, Events::COMPLETE, [this] { discard(_light); });
}

void RouletteBackgroundTile::visualize() {
    const double inner = SIDE - 64;
    addImage("roulette_top_left", {0, 0});
    addImage("roulette_top_right", {SIDE - 64, 0});
    addImage("roulette_bottom_left", {0, SIDE - 64});
    addImage("roulette_bottom_right", {SIDE - 64, SIDE - 64});
    // The strip fills the gap between two 64-wide corners: it starts at 64 and is SIDE - 128 wide.
    // The bottom one mirrors it, both keeping 8 from the outer edge.
    addStretched("roulette_top", Rect(64, 8, inner - 64, 24));
    addStretched("roulette_bottom", Rect(64, SIDE - 32, inner - 64, 24));
    // The pattern runs down both sides, turned to lie along them.
    for (double y = 72; y + 72 <= SIDE - 64; y += 72) {
        addImage("roulette_patterns", {8, y});
        addImage("roulette_patterns", {SIDE - 32, y});
    }
    const auto middle = addImage("roulette_middle_border");
    place(middle).centerIn(Rect(0, 0, SIDE, SIDE));
    for (const double angle : {90.0, -90.0}) {
        const auto pattern = addImage("roulette_patterns");
        pattern->setRotation(angle * std::numbers::pi / 180);
        // Turned about its corner, a piece 72 long reaches left from its position at 90 degrees
        // and right at -90. The offsets of +36 and -36 therefore centre both on the middle line.
        pattern->setPosition(angle > 0 ? Point(SIDE / 2 + 36, middle->y() - 20)
                                       : Point(SIDE / 2 - 36, middle->bottom() + 20));
    }
}

void Roulette::visualize() {
    // The two inner cells each way, without the gap after the second. If the pitch were 120 and a
    // tile 100, that would be 240 - 20 = 220.
    const Rect centre(PITCH, PITCH, 2 * PITCH - (PITCH - RouletteTile::SIDE), 2 * PITCH - (PITCH - RouletteTile::SIDE));
    _question = add<View>();
    const auto back = _question->addImage("roulette_icon_background");
    _question->addImage("background_border_cn");
    place(_question->addImage("roulette_question")).centerIn(*back);
    place(_question).centerHorizontally(centre).y(CENTRE_TOP);

    _prize = add<View>();
    _prize->setVisible(false);

    _awardText = addLabel("", TextStyle::white(28, INK).centered().wrapped(LABEL_WIDTH).limitedTo(2));
    _awardText->setVisible(false);

    for (int index = 0; index < COUNT_TILE; ++index) {
        // The loop index serves as the tile's number, its place in RING and its position in
        // _tiles, and these have to stay equal.
        const RingPlace& ring = RING.at(static_cast<std::size_t>(index));
        _tiles.push_back(addAt(make<RouletteTile>(index, ring.angle), {ring.column * PITCH, ring.row * PITCH}));
    }
}

// Needs the tiles to exist: called before visualize(), it would record the set's id and fill
// nothing, and later calls with that id would return early.
void Roulette::update(const model::RoleteInfo& rolete, bool quickly) {
    if (rolete.roleteIdSlot == _setId) return;
    _setId = rolete.roleteIdSlot;
    const auto set = DictionaryInfo::rouletteSets()[_setId];
    // The id is already recorded, so an unknown set is reported once and not on every later
    // update; the tiles keep what they show.
    if (!set) return NewError::add("Rlet set " + std::to_string(_setId) + " not found");
    // Stops at the shorter of the two lists; tiles beyond a short set are left unchanged.
    for (std::size_t index = 0; index < _tiles.size() && index < set->awards.size(); ++index) {
        _tiles[index]->update(set->awards[index], quickly);
    }
    if (!quickly) SoundData::playSound("rolete/roulette_restart");
}

// Opens the wait for an award. No tile is lit yet, and if the timer fires before the award is
// there, onHighlight() merely stops it. _isRotate stays true, so a late award is still accepted.
void Roulette::preRotate() {
    _isRotate = true;
    _startRotate = false;
    _delay = PRE_ROTATE_DELAY.count();
    _highlight.restart(PRE_ROTATE_DELAY);
}

void Roulette::rotate(int awardId) {
    // One award is taken for each preRotate(): none without a spin, and no second one while the
    // highlight is running.
    if (!_isRotate || _startRotate) {
        Logger::addMsg("roulette: an award that no spin of this wheel asked for is left alone");
        return;
    }
    const auto* tile = findIf(_tiles, [&](const auto& each) { return each->id() == awardId; });
    if (!tile) {
        Logger::addMsg("roulette: the award " + std::to_string(awardId) + " is on no tile");
        _highlight.stop();
        // With no tile to stop on, the spin ends without an announcement but raises the same
        // events as a normal one, so that listeners do not wait for ever. The wheel is idle before
        // they are told, because they may ask for its state.
        goIdle();
        dispatch(ManagerStream::ROULETTE_STOP);
        raise(GET_AWARD);
        raise(UI_UPDATE_AWARDS);
        return;
    }
    // The distance from the start of the tiles' storage is the tile's index.
    _stopIndex = static_cast<int>(tile - _tiles.data());
    // The highlight sets out from a random tile, which is not lit itself; the first step lights
    // the one after it.
    _currIndex = MathEX::randomRange(COUNT_TILE - 1, 0);
    _tick = 0;
    _startRotate = true;
    _delay = DELAY;
    _highlight.restart(Milliseconds(static_cast<int>(DELAY)));
}

bool Roulette::refuse() {
    // Once the award is known the spin can no longer be taken back, and a wheel at rest has
    // nothing to undo. The caller learns from the result whether anything changed.
    if (!_isRotate || _startRotate) return false;
    _highlight.stop();
    goIdle();
    return true;
}

// The smallest number of steps, at least 44, that leads from start to stop. From 0 to 5: 5 - 44 =
// -39, whose remainder by 12 is -3; adding 12 gives 9, so 53 steps, and 53 leaves 5. The addition
// is needed because the remainder of a negative number is not positive in C++.
int Roulette::stepsOf(int start, int stop) {
    constexpr int LEAST = 44;
    return LEAST + ((stop - start - LEAST) % COUNT_TILE + COUNT_TILE) % COUNT_TILE;
}

void Roulette::onHighlight() {
    if (!_isRotate || !_startRotate) return _highlight.stop();
    _tick += TICK_INC;
    // The timer's period stays fixed and the growing _delay does the slowing: with an increment of
    // 10 a delay of 30 steps on each third firing, and a delay of 60 on each sixth.
    if (_tick >= _delay) {
        _tiles[static_cast<std::size_t>(_currIndex)]->select(false);
        _currIndex = (_currIndex + 1) % COUNT_TILE;
        _tiles[static_cast<std::size_t>(_currIndex)]->select(true);
        _tick = 0;
        // Capped exactly at the maximum, which the stopping test below waits for.
        _delay = std::min(_delay + DELAY_INC, MAX_DELAY);
        SoundData::playSound("rolete/roulette_single_click", 1, 0, true);
    }
    // The highlight stops only at its slowest. From then on it passes every tile in turn, so it
    // meets the target within one round.
    if (_delay >= MAX_DELAY && _currIndex == _stopIndex) {
        _highlight.stop();
        stop();
    }
}

void Roulette::stop() {
    RouletteTile& won = *_tiles[static_cast<std::size_t>(_stopIndex)];
    _question->setVisible(false);
    // Removes what an earlier prize left in the centre before the new one is built.
    _prize->disposeChildren();
    const Rect centre(PITCH, PITCH, 2 * PITCH - (PITCH - RouletteTile::SIDE), 2 * PITCH - (PITCH - RouletteTile::SIDE));
    if (!won.icon().empty()) {
        _prize->addChild(fittedPicture(won.icon()))->setPosition({RouletteTile::SIDE / 2, RouletteTile::SIDE / 2});
    }
    // Hidden until the opening clip has finished, when the callback below shows it.
    _prizeFrame = _prize->addImage("background_border_cn");
    _prizeFrame->setVisible(false);
    _prize->setVisible(true);
    _prize->setPosition({centre.center().x - RouletteTile::SIDE / 2, CENTRE_TOP});
    // The highlight has already lit this tile; selecting it again plays its light once more for
    // the win.
    won.select(true);

    // A long text takes two lines, and rises over the picture's foot to keep clear of what lies under it.
    const bool twoLines = text::length(won.awardText()) > LONGEST_LINE;
    _awardText->setText(won.awardText());
    place(_awardText).centerHorizontally(centre).y(TEXT_TOP - (twoLines ? LABEL_RAISE : 0));
    _awardText->setVisible(true);

    _isRotate = false;
    _startRotate = false;
    // The highlight is over but the wheel is not yet at rest; goIdle() clears this flag.
    _announcing = true;
    startWinClip("icon_win_start_animation", 14, [this] {
        _prizeFrame->setVisible(true);
        _winDelay.restart();
    });
    // Marks the end of the highlight's run. GET_AWARD follows later, from endAnnouncement().
    dispatch(ManagerStream::ROULETTE_STOP);
    SoundData::playSound("rolete/prize");
}

void Roulette::removeWinClip() {
    discard(_winClip);
}

void Roulette::startWinClip(std::string_view name, int frames, std::function<void()> atEnd) {
    removeWinClip();
    _winClip = add<TexturizedMovieClip>(frames, std::string(name), CLIP_FPS);
    // Centred on the square of one tile rather than on the prize's own bounds, which change with
    // the picture.
    place(_winClip).centerIn(Rect(_prize->x(), _prize->y(), RouletteTile::SIDE, RouletteTile::SIDE));
    _winClip->gotoAndPlay(0);
    listen(_winClip, Events::COMPLETE, [this, atEnd = std::move(atEnd)] {
        removeWinClip();
        atEnd();
    });
}

void Roulette::endAnnouncement() {
    // goIdle() does not touch the tiles, so without this the blue frame would stay on the winning
    // one.
    _tiles[static_cast<std::size_t>(_currIndex)]->select(false);
    goIdle();
    raise(GET_AWARD);
    raise(UI_UPDATE_AWARDS);
}

// The common way back to rest after a refusal, an unknown award or an announcement. It neither
// stops the highlight's timer nor raises events; the callers do that where they need it.
void Roulette::goIdle() {
    _announcing = false;
    _isRotate = false;
    _startRotate = false;
    _question->setVisible(true);
    _awardText->setVisible(false);
    removeWinClip();
    // Takes _prizeFrame away too; stop() makes a new one for each prize.
    _prize->disposeChildren();
    _prize->setVisible(false);
}

void Roulette::onDispose() {
    // Both timers are stopped before the wheel's parts go, so that neither fires into a disposed
    // wheel.
    _highlight.stop();
    _winDelay.stop();
    // Sent even when no spin was running, so listeners must accept it at rest.
    dispatch(ManagerStream::ROULETTE_STOP);
    TexturizedSprite::onDispose();
}

} // namespace qm
