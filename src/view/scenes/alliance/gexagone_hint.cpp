/*
 * Fills the hint in one go when it is created: the text methods turn the cell into strings,
 * `addLine` makes a line of each, and `layOut` places them. An empty owner or alliance text leaves
 * its line out, so those members can stay null and `layOut` tests them. The emblem comes later
 * through a loader, and its arrival runs `layOut` again, which is why positions are worked out
 * from whatever exists at that moment.
 */
#include "view/scenes/alliance/gexagone_hint.hpp"

#include "game/content/file_list.hpp"
#include "game/content/resource_manager.hpp"
#include "game/core/math_ex.hpp"
#include "game/language/common.hpp"
#include "game/language/location.hpp"
#include "game/language/phrases.hpp"
#include "game/protocol/records/alliance.hpp"
#include "platform/display/image.hpp"
#include "platform/display/text/vector_text.hpp"
#include "view/scenes/alliance/alliance_map_constants.hpp"
#include "view/scenes/alliance/alliance_world.hpp"
#include "view/widgets/classic/text_field_utils.hpp"

#include <cmath>

namespace qm {
namespace {

constexpr int TYPE_CITY = 3;
constexpr int TYPE_WONDER = 12;

constexpr Point CONTENT_POSITION{-58, -100};
constexpr Point SELECT_POSITION{13, -6};
constexpr Color INK = 0x3B2A17;
/// Where the three lines stand in the box, from its top.
constexpr double LOCATION_Y = 10;
constexpr double POSITION_Y = 28;
constexpr double OWNER_Y = 48;
constexpr double GAP = 4;

VectorStyle hintStyle() {
    return {.face = "PT Sans",
            .size = 12,
            .color = INK,
            .bold = true,
            .wordWrap = false,
            .multiline = false,
            .letterSpacing = 0.4};
}

// An alliance record alone does not make a holder: with an id of 0 or less the place counts as
// free.
bool heldByAlliance(const model::AllianceLocation& cell) {
    return cell.alliance && cell.alliance->id > 0;
}

} // namespace

// A city goes by its alliance's description and may yield an empty line; other types go by the
// name of the type, to which a wonder adds its level.
std::string GexagoneHint::locationText() const {
    const auto& cell = *_cell;
    if (cell.type == TYPE_CITY) return cell.alliance ? cell.alliance->description : std::string();
    const auto& name = Language::location::name(cell.type);
    return cell.type == TYPE_WONDER ? Language::nameWithLevel(name, cell.level) : name;
}

std::string GexagoneHint::positionText() const {
    return Language::mapPosition(MathEX::numberToString(_cell->worldX), MathEX::numberToString(_cell->worldY));
}

// A city gets no caption, but `allianceText` makes no such exception, so a held city still shows
// its alliance in the bottom row.
std::string GexagoneHint::ownerText() const {
    if (_cell->type == TYPE_CITY) return {};
    return heldByAlliance(*_cell) ? Language::common::master() : Language::common::masterEmpty();
}

std::string GexagoneHint::allianceText() const {
    const auto& alliance = _cell->alliance;
    if (!alliance || alliance->id <= 0) return {};
    return "[" + alliance->tag + "] " + alliance->name;
}

void GexagoneHint::onCreate() {
    Sprite::onCreate();
    setTouchable(false);
    setPosition(_position);
    _content = add<Sprite>();
    _content->setPosition(CONTENT_POSITION);
    _background = _content->addImage(AllianceWorld::getTexture(AllianceMapConstants::HINT_TEXTURE));
    addImage(AllianceWorld::getTexture(AllianceMapConstants::SELECT_TEXTURE), SELECT_POSITION);

    _location = addLine(locationText(), LOCATION_WIDTH);
    _coordinates = addLine(positionText(), _background->width());
    if (const auto owner = ownerText(); !owner.empty()) _owner = addLine(owner, _background->width());
    if (const auto alliance = allianceText(); !alliance.empty()) {
        _alliance = addLine(alliance, ALLIANCE_WIDTH);
        if (!_cell->alliance->arms.empty()) loadEmblem(_cell->alliance->arms);
    }
    layOut();
}

Ref<VectorText> GexagoneHint::addLine(const std::string& text, double width) {
    // The text is cut with the same style that draws it; with another style the measured width
    // would not match the drawn one.
    const auto line = _content->add<VectorText>("", hintStyle());
    line->setTouchable(false);
    line->setText(MathEX::cutToWidth(text, width, hintStyle()));
    return line;
}

void GexagoneHint::layOut() {
    const double width = _background->width();
    const auto centre = [&](VectorText& line, double y) {
        line.setPosition(std::trunc((width - line.width()) / 2), y);
    };
    centre(*_location, LOCATION_Y);
    centre(*_coordinates, POSITION_Y);

    // The owner's caption, the emblem and the alliance stand in one row.
    const double emblemWidth = _emblem ? EMBLEM_SIZE + GAP : 0;
    const double ownerWidth = _owner ? _owner->width() + GAP : 0;
    const double allianceWidth = _alliance ? _alliance->width() : 0;
    // In a box 200 wide, with a caption of 50 and an alliance of 80, the row starts at (200 - 54 -
    // 80) / 2 = 33 and the alliance stands at 87. Once the emblem adds 36, the row starts at 15,
    // the emblem stands at 69 and the alliance at 105.
    double x = std::trunc((width - ownerWidth - emblemWidth - allianceWidth) / 2);
    const double middle = OWNER_Y + EMBLEM_SIZE / 2.0;
    if (_owner) {
        _owner->setPosition(x, std::trunc(middle - _owner->height() / 2));
        x += ownerWidth;
    }
    if (_emblem) {
        _emblem->setPosition(x, OWNER_Y);
        x += emblemWidth;
    }
    if (_alliance) _alliance->setPosition(x, std::trunc(middle - _alliance->height() / 2));
}

void GexagoneHint::loadEmblem(const std::string& armsName) {
    _loader = ResourceManager::global().loadFile(
        content::ResourceInfo(FileList::contentArmsPath() + armsName, content::ResourceInfo::IMAGE_TYPE), false);
    listen(_loader->completeLoaded, [this] {
        // The bitmap is taken before the loader is let go. An empty one ends here, and the row
        // keeps the layout it had.
        const auto bitmap = _loader->bitmap();
        _loader.reset();
        if (!bitmap || bitmap->empty()) return;
        _emblem = _content->addImage(Texture::fromBitmap(*bitmap));
        _emblem->setSize(EMBLEM_SIZE, EMBLEM_SIZE);
        _emblem->setSmoothing(true);
        layOut();
    });
    // A hint without the picture says all the same.
    listen(_loader->errorLoad, [this] { _loader.reset(); });
    // Loading starts after both listeners are in place, so that even an answer given during this
    // call reaches them.
    _loader->load();
}

} // namespace qm
