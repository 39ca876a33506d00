/*
 * Builds two hint panels in code, with empty text fields that are found by name. Both stack a
 * head, a one-pixel centre piece and a bottom in that order, since each later piece covers the
 * rounded ends of the one before. A panel grows by stretching "center" and moving "bottom" down by
 * the same amount; the fields come last and lie on top.
 */
#include "view/widgets/classic/hint_templates.hpp"

#include "platform/display/shape.hpp"
#include "platform/display/text/vector_text.hpp"

namespace qm {

namespace {

constexpr Color RIM = 0xC59845;
constexpr Color BOARD = 0x2E2118;
constexpr Color RULE = 0x5C4530;
constexpr Color LABEL = 0xC9B48A;
constexpr Color VALUE = 0xF6EAD0;
constexpr double CORNER = 5;
constexpr double BOTTOM_HEIGHT = 8;

Ref<VectorText> addField(Sprite& panel, std::string name, const Rect& area, VectorStyle style) {
    const auto field = panel.add<VectorText>(area.width, area.height, "", std::move(style));
    field->setName(std::move(name));
    field->setPosition(area.origin());
    return field;
}

VectorStyle labelStyle() {
    return {.size = 14, .color = LABEL, .wordWrap = false, .multiline = false};
}

VectorStyle valueStyle() {
    return {.size = 14, .color = VALUE, .bold = true};
}

/// The panel's head: rounded above, square where the centre piece goes on.
void addHead(Sprite& panel, double width, double height) {
    // The shape runs 5 pixels past `height`, so its lower rounding falls where the later pieces
    // cover it and the visible sides stay straight.
    panel.add<Shape>()
        ->addRect({0, 0, width, height + CORNER}, {RIM}, CORNER)
        .addRect({1, 1, width - 2, height + CORNER - 2}, {BOARD}, CORNER - 1);
}

/// One pixel high: its rim stays one pixel wide however far it is stretched.
void addCenter(Sprite& panel, double width, double y) {
    const auto center = panel.add<Sprite>();
    center->setName("center");
    center->setY(y);
    center->addQuad({0, 0, width, 1}, RIM);
    center->addQuad({1, 0, width - 2, 1}, BOARD);
}

/// Rounded below and square above, where it overlaps the centre piece, so that the side rims run on straight.
void addBottom(Sprite& panel, double width) {
    const auto bottom = panel.add<Shape>();
    bottom->setName("bottom");
    // Y = 0 is where the visible bottom begins; the shape reaches from -10 to 8. The last two
    // rectangles square off the rounding between -10 and -5. The board ends at 7, which leaves one
    // pixel of rim below, and starts level with the rim so that no line crosses the panel.
    bottom->addRect({0, -2 * CORNER, width, BOTTOM_HEIGHT + 2 * CORNER}, {RIM}, CORNER)
        .addRect({1, -2 * CORNER, width - 2, BOTTOM_HEIGHT + 2 * CORNER - 1}, {BOARD}, CORNER - 1)
        .addRect({0, -2 * CORNER, width, CORNER}, {RIM})
        .addRect({1, -2 * CORNER, width - 2, CORNER}, {BOARD});
}

} // namespace

Ref<Sprite> armorHintTemplate() {
    constexpr double WIDTH = 280, LABEL_X = 12, LABEL_WIDTH = 84, VALUE_X = 100, ROW = 22, TOP = 8;
    const auto panel = make<Sprite>();
    panel->setName("ArmorHintTemplate");
    // Gives 8 + 3 * 22 + 6 = 80: the rows start at 8, 30 and 52, the rule lies at 76 and the
    // bottom at 81. The boost row starts at 80 and needs 22 pixels, so the centre piece has to be
    // stretched to hold it.
    const double head = TOP + 3 * ROW + 6;
    addHead(*panel, WIDTH, head);
    panel->add<Shape>()->addRect({LABEL_X, head - 4, WIDTH - 2 * LABEL_X, 1}, {RULE});
    addCenter(*panel, WIDTH, head);
    addBottom(*panel, WIDTH);
    panel->child("bottom")->setY(head + 1);

    const char* rows[] = {"type", "name", "class"};
    for (int row = 0; row < 3; ++row) {
        const double y = TOP + row * ROW;
        addField(*panel, std::string(rows[row]) + "Caption", {LABEL_X, y, LABEL_WIDTH, ROW}, labelStyle());
        addField(*panel, std::string(rows[row]) + "Value", {VALUE_X, y, WIDTH - VALUE_X - LABEL_X, ROW}, valueStyle());
    }
    addField(*panel, "boostCaption", {LABEL_X, head, LABEL_WIDTH, ROW}, labelStyle());
    addField(*panel, "boostValue", {VALUE_X, head, WIDTH - VALUE_X - LABEL_X, ROW}, valueStyle());
    return panel;
}

Ref<Sprite> legendaryHintTemplate() {
    constexpr double WIDTH = 250, MARGIN = 12, TOP = 8, CAPTION_HEIGHT = 24;
    const auto panel = make<Sprite>();
    panel->setName("LegendaryHintTemplate");
    const double head = TOP + CAPTION_HEIGHT + 6;
    addHead(*panel, WIDTH, head);
    panel->add<Shape>()->addRect({MARGIN, head - 4, WIDTH - 2 * MARGIN, 1}, {RULE});
    addCenter(*panel, WIDTH, head);
    addBottom(*panel, WIDTH);
    panel->child("bottom")->setY(head + 1);

    auto captionStyle = valueStyle();
    captionStyle.size = 16;
    captionStyle.color = RIM;
    captionStyle.align = TextAlign::CENTER;
    addField(*panel, "caption", {MARGIN, TOP, WIDTH - 2 * MARGIN, CAPTION_HEIGHT}, captionStyle);
    auto descriptionStyle = valueStyle();
    descriptionStyle.bold = false;
    // Starts where the head ends, at 8 + 24 + 6 = 38, over the part that stretches.
    addField(*panel, "description", {MARGIN, head, WIDTH - 2 * MARGIN, CAPTION_HEIGHT}, descriptionStyle);
    return panel;
}

} // namespace qm
