/*
 * Draws the rows of the forge list, the large picture of an armor item and the blocks that
 * describe its bonuses. A row and a picture block build their parts once and are then filled by
 * `show()`, which can be called again for another item and sets the picture's address only when it
 * differs. A bonus block is instead fixed by the boost it is made with. `addBonusRows()` makes one
 * block for each boost and sets them out in the two columns that `bonusPlaces()` works out.
 */
#include "view/components/armor_tiles.hpp"

#include "game/content/file_list.hpp"
#include "game/core/math_ex.hpp"
#include "game/language/craft_dialog.hpp"
#include "game/rules/armor_data.hpp"
#include "platform/display/text/markup.hpp"
#include "view/widgets/fitted_label.hpp"
#include "view/widgets/small_components.hpp"

#include <algorithm>
#include <numbers>

namespace qm {

namespace {

constexpr Point PICTURE_CENTER{100, 82};
constexpr double SQUARE = 118;
constexpr double TEXT_X = 178;
constexpr double STRIP_DROP = 40;
constexpr double INNER_FRAME = 220;
constexpr double DESCRIPTION_LINE = 510;
constexpr double ARROW_RIGHT = 750;
/// What a text keeps clear of the arrow beside it.
constexpr double ARROW_GAP = 8;

} // namespace

void ForgeItemRow::initialize() {
    ListItemRenderer::initialize();
    _parts = add<View>();
    _separator = _parts->addImage("resource_helper_separator");
    _separator->setWidth(WIDTH - 24);
    _separator->setX(12);

    const auto back = _parts->addImage("recipe_item_back_border");
    // A rectangle without size serves as a point: centring on it puts the frame's middle at
    // `PICTURE_CENTER`.
    place(back).centerHorizontally(Rect(PICTURE_CENTER.x, 0, 0, 0)).centerVertically(Rect(0, PICTURE_CENTER.y, 0, 0));
    // Added between the back and the line frame, so that the class colour lies over the one and
    // under the other. Its corner is at 100 - 59 = 41 and 82 - 59 = 23.
    _square = _parts->addAt(make<Quad>(SQUARE, SQUARE), {PICTURE_CENTER.x - SQUARE / 2, PICTURE_CENTER.y - SQUARE / 2});
    place(_parts->addImage("recipe_item_back_line_square")).centerIn(back);
    _picture = _parts->addPicture({}, PICTURE_CENTER, {.alphaEffect = false});
    place(_parts->addImage("outline_120_120_cn")).centerIn(back);

    // Centred 40 below the picture's middle, the strip spans y from 103.5 to 140.5, just inside
    // the square's lower edge at 141.
    _strip = _parts->addAt(make<Quad>(117, 37, BLACK), {PICTURE_CENTER.x - 58.5, PICTURE_CENTER.y + STRIP_DROP - 18.5});
    _strip->setAlpha(0.6);
    // A figure, so that the label is a line high when it is centred on the strip.
    _count = _parts->addLabel("x0", TextStyle::white(26).rightAligned().boxed(105));
    // The box of 105 starts 4 inside the strip, so the right-aligned count ends 117 - 4 - 105 = 8
    // short of the strip's right edge.
    place(_count).x(_strip->x() + 4).centerVertically(_strip);
    _progress = _parts->addImage("craft_progress");
    place(_progress).centerIn(_strip);

    _name = _parts->addAt(make<MeasurableLabel>(std::string(), TextStyle::white(36, INK).boxed(450)), {TEXT_X, 11});
    _class = _parts->addLabel({}, TextStyle::narrow(30, INK));
    const auto arrow = _parts->addImage("ico_back_btn");
    // With the pivot in the middle the half turn leaves the arrow in its place. The position then
    // names that middle, which is why half the width and height enter into it below.
    arrow->setPivot(arrow->width() / 2, arrow->height() / 2);
    arrow->setRotation(std::numbers::pi);
    arrow->setPosition({ARROW_RIGHT - arrow->width() / 2, 49.05 + arrow->height() / 2});
    // The title and the description keep short of the arrow at the row's right end.
    _titleLine = ARROW_RIGHT - arrow->width() - ARROW_GAP - TEXT_X;
    // With an arrow 60 wide the title has 750 - 60 - 8 - 178 = 504, and the description takes that
    // instead of its usual 510.
    const double line = std::min(DESCRIPTION_LINE, _titleLine);
    _description =
        _parts->addLabel({}, TextStyle::narrow(28, INK).wrapped(line).limitedTo(2).withLeading(-4), {TEXT_X, 61});
}

void ForgeItemRow::show(const ForgeRowSource& source) {
    // The separator is drawn at the top of a row, so the first row goes without.
    _separator->setVisible(index() != 0);
    if (!source.caption.empty()) _name->setText(source.caption);
    _class->setText(" (" + Language::craftDialog::captionChangeTypeOne(source.classId) + ")");
    // Comes after both texts are set, since it measures them together.
    fitTitle();
    _description->setText(source.description);
    if (_picture->url() != source.picture) _picture->setUrl(source.picture);
    _square->setColor(ArmorData::getArmorTextColor(source.classId));

    _count->setText("x" + MathEX::numberToString(source.count, false));
    _count->setVisible(source.count > 0);
    _progress->setVisible(source.progressed);
    // The strip backs both the count and the progress picture, so it is hidden only when neither
    // shows.
    _strip->setVisible(source.count > 0 || source.progressed);
    invalidate();
}

// A title too long for its line is drawn smaller, the name and its class alike, down to the smallest scale of a fitted
// label.
void ForgeItemRow::fitTitle() {
    // Back to full size first, so that a row used again is not measured at the scale of its last
    // title.
    _name->setScale(1);
    _class->setScale(1);
    const double nameWidth = _name->textWidth(), both = nameWidth + _class->textSize().width;
    // A line of 504 and a title of 630 give 504 / 630 = 0.8. The scale stops at `SMALLEST_SCALE`
    // even where a longer title would need less.
    const double scale = both > _titleLine ? std::max(_titleLine / both, FittedLabel::SMALLEST_SCALE) : 1;
    _name->setScale(scale);
    _class->setScale(scale);
    // `nameWidth` was measured at full size, so it is scaled here to find where the drawn name
    // ends: 400 at 0.8 puts the class 320 after the name's start.
    place(_class).x(_name->x() + nameWidth * scale).alignBottom(*_name, 2);
}

void ArmorPictureBlock::onCreate() {
    View::onCreate();
    const auto back = addImage("inventory_icon_back");
    const Point center = back->bounds().center();
    _square = addAt(make<Quad>(ICON_SIZE, ICON_SIZE), center - Point(ICON_SIZE / 2, ICON_SIZE / 2));
    place(addImage("outline_243_243")).centerIn(back);
    const auto inner = addImage("recipe_item_back_line_square");
    // Resized before it is centred, because centring goes by the size.
    inner->setSize({INNER_FRAME, INNER_FRAME});
    place(inner).centerIn(back);
    _picture = addPicture({}, center);
}

void ArmorPictureBlock::show(const std::string& picture, int classId) {
    _square->setColor(ArmorData::getArmorTextColor(classId));
    if (_picture->url() != picture) _picture->setUrl(picture);
}

const std::string& ArmorPictureBlock::pictureUrl() const {
    return _picture->url();
}

BonusBlock::BonusBlock(const BoostDataObject& boost) : _id(boost.id), _value(boost.value) {}

void BonusBlock::onCreate() {
    View::onCreate();
    const Point center{30, 30};
    const auto back = addImage("round_dark_back_02");
    place(back).centerIn(Rect(center.x, center.y, 0, 0));
    place(addImage("bonus_icon_line")).centerIn(back);
    // The boost's id picks the picture: id 7 loads "boost7.jxr".
    addPicture(FileList::craftBoostPath() + "boost" + std::to_string(_id) + ".jxr", center, {.alphaEffect = false});

    const auto text = ArmorData::boostText({.id = _id, .value = _value});
    // The value is the first word, with its percent sign where French sets the sign apart: "+5 %".
    auto blank = text.find(' ');
    // In "+5 % attack" the first blank is at 2 and is followed by the percent sign, so the search
    // goes on from 4 and finds the blank before "attack". In "+5% attack" the first blank already
    // ends the value.
    if (blank != std::string::npos && text.compare(blank, 2, " %") == 0) blank = text.find(' ', blank + 2);
    // Without a blank the whole text is the value and is set in bold. Otherwise the blank goes
    // with the second part, which keeps the two words apart.
    const auto marked = blank == std::string::npos
                            ? "<b>" + literal(text) + "</b>"
                            : "<b>" + literal(text.substr(0, blank)) + "</b>" + literal(text.substr(blank));
    _caption =
        addLabel(marked, TextStyle::narrow(28, INK).wrapped(300).withLeading(-8).withBold(TextStyle::white(28, INK)));
    // One line stands level with the ring; two are centred on it.
    _caption->setPosition({68, _caption->height() <= 50 ? 15.0 : -4.0});
}

std::vector<Ref<BonusBlock>> addBonusRows(View& holder, const std::vector<BoostDataObject>& boosts, double top,
                                          double left, double columnWidth) {
    std::vector<Ref<BonusBlock>> rows;
    // The places come in the order of the boosts and count from the grid's own corner, so `left`
    // and `top` are added to each.
    const auto places = ArmorTiles::bonusPlaces(static_cast<int>(boosts.size()), columnWidth, BonusBlock::BLOCK_HEIGHT);
    for (std::size_t index = 0; index < boosts.size(); ++index) {
        rows.push_back(holder.addAt(make<BonusBlock>(boosts[index]), {left + places[index].x, top + places[index].y}));
    }
    return rows;
}

namespace ArmorTiles {

std::vector<BonusPlace> bonusPlaces(int count, double columnWidth, double rowHeight) {
    std::vector<BonusPlace> places;
    for (int index = 0; index < count; ++index) {
        // Blocks fill a row from left to right and then go down. Index 3 with columns of 200 and
        // rows of 60 gives x = 200 and y = 60 * (3 / 2) = 60, since the integer division drops the
        // half. A count of 0 gives no places.
        places.push_back({index % 2 == 0 ? 0 : columnWidth, rowHeight * (index / 2)});
    }
    return places;
}

} // namespace ArmorTiles

} // namespace qm
