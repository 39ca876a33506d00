/*
 * Draws buttons, price plates and steppers in code, as trees of sprites whose children are found
 * by name. The function button makes the common base, a rim with one face for each state, and the
 * other templates add plates, labels or chevrons to it. Colours run from paletteOf through lighter
 * and darker into the gradients of face. The names are a contract: NumericStepperEX, for one,
 * looks up "btnLeft", "btnRight", "labelText", "labelText2" and "bg", so a renamed child is no
 * longer found.
 */
#include "view/widgets/classic/widget_templates.hpp"

#include "platform/display/shape.hpp"
#include "platform/display/text/vector_text.hpp"

namespace qm::ClassicTemplates {

namespace {

constexpr Color RIM = 0xC59845;
constexpr Color RIM_DARK = 0x6B4A22;
constexpr Color BOARD = 0x2E2118;
constexpr Color INK = 0xF6EAD0;
constexpr Color CRYSTAL = 0x6FC3F0;
constexpr Color CRYSTAL_DARK = 0x2A6FA8;
constexpr double ROUND = 10;

struct Palette {
    Color top, bottom;
};

Palette paletteOf(Face face) {
    switch (face) {
    case Face::GREEN: return {0x7BC143, 0x2F7A1F};
    case Face::BLUE: return {0x5AA7E6, 0x1F5796};
    case Face::RED: return {0xE0644A, 0x8E2418};
    case Face::BRONZE: return {0xD9A95B, 0x8A5A22};
    }
    // Reached only by a value that is none of the enumerators; it gets the green palette.
    return {0x7BC143, 0x2F7A1F};
}

Color lighter(Color color, double share) {
    const auto mix = [&](int shift) {
        const auto channel = (color >> shift) & 0xFF;
        // Moves the channel towards 255 by the share and drops the fraction. For RIM and 0.2, red
        // goes from 197 to 197 + 11 = 208, and the whole colour becomes 0xD0AC6A. A share above 1
        // would push a channel past its 8 bits and spill into its neighbour.
        return Color(channel + Color((255 - channel) * share)) << shift;
    };
    return mix(16) | mix(8) | mix(0);
}

Color darker(Color color, double share) {
    // Scales the channel towards 0: the green palette's bottom 0x2F7A1F with a share of 0.15
    // becomes 0x27671A.
    const auto mix = [&](int shift) { return Color(((color >> shift) & 0xFF) * (1 - share)) << shift; };
    return mix(16) | mix(8) | mix(0);
}

Ref<Shape> face(Sprite& parent, std::string name, Size size, Palette palette) {
    const auto shape = parent.add<Shape>();
    shape->setName(std::move(name));
    const Rect area({}, size);
    // The radius shrinks with the inset, 3 pixels in and 3 less, so that the corner runs parallel
    // to the rim's.
    shape->addRect(area.inflated(-3, -3), {palette.top, 1, palette.bottom}, ROUND - 3);
    // A gloss on the upper half.
    shape->addRect({6, 5, size.width - 12, size.height / 2 - 5}, {WHITE, 0.18, palette.top}, ROUND - 5);
    return shape;
}

Ref<VectorText> field(Sprite& parent, std::string name, const Rect& area, double size, Color color,
                      TextAlign align = TextAlign::CENTER) {
    const auto text = parent.add<VectorText>(area.width, area.height, "",
                                             VectorStyle{.size = size,
                                                         .color = color,
                                                         .bold = true,
                                                         .align = align,
                                                         .verticalAlign = VerticalAlign::CENTER,
                                                         .wordWrap = false,
                                                         .multiline = false});
    text->setName(std::move(name));
    text->setPosition(area.origin());
    text->setShadow(Shadow{.color = BLACK, .distance = 1, .angle = 90, .blur = 2, .strength = 1});
    return text;
}

void crystal(Sprite& parent, Point center, double radius) {
    const auto gem = parent.add<Shape>();
    // A kite, widest at 0.3 of the radius above the centre; for a radius of 11 it reaches 8.8 to
    // each side. The second polygon lays a translucent white facet over its upper part.
    gem->addPolygon({{center.x, center.y - radius},
                     {center.x + radius * 0.8, center.y - radius * 0.3},
                     {center.x, center.y + radius},
                     {center.x - radius * 0.8, center.y - radius * 0.3}},
                    {CRYSTAL, 1, CRYSTAL_DARK});
    gem->addPolygon({{center.x, center.y - radius},
                     {center.x + radius * 0.8, center.y - radius * 0.3},
                     {center.x, center.y - radius * 0.1},
                     {center.x - radius * 0.8, center.y - radius * 0.3}},
                    {WHITE, 0.45});
}

void hourglass(Sprite& parent, Point center, double radius) {
    const auto glass = parent.add<Shape>();
    const double w = radius * 0.7;
    // The two bars stick out 2 pixels beyond the glass at the sides and mirror each other: for a
    // radius of 11 they cover -13 to -10 and 10 to 13 around the centre.
    glass->addRect({center.x - w - 2, center.y - radius - 2, 2 * w + 4, 3}, {RIM})
        .addRect({center.x - w - 2, center.y + radius - 1, 2 * w + 4, 3}, {RIM})
        .addPolygon({{center.x - w, center.y - radius}, {center.x + w, center.y - radius}, {center.x, center.y}},
                    {0xF0D9A0, 1, 0xC59845})
        .addPolygon({{center.x, center.y}, {center.x + w, center.y + radius}, {center.x - w, center.y + radius}},
                    {0xC59845, 1, 0xF0D9A0});
}

/// A chevron pointing right, or left, centred on `center`.
void chevron(Shape& shape, Point center, double size, bool right, Color color) {
    // The sign mirrors the x offsets about the centre. At size 20 the tip lies 7 ahead, the tails
    // 7 behind and 10 up and down, and the notch 1 behind.
    const double s = right ? 1 : -1;
    shape.addPolygon({{center.x - s * size * 0.35, center.y - size * 0.5},
                      {center.x + s * size * 0.35, center.y},
                      {center.x - s * size * 0.35, center.y + size * 0.5},
                      {center.x - s * size * 0.05, center.y}},
                     {color});
}

/// The arrows of a disabled button are as grey as its face.
Color inkOf(std::string_view skin) {
    return skin == "skinDisable" ? 0x2F2A26 : INK;
}

} // namespace

Ref<Sprite> button(Size size, Face look, bool disabledSkin, bool activeSkin) {
    const auto clip = make<Sprite>();
    const Palette palette = paletteOf(look);
    // Children are drawn in the order they are added: the border lies lowest, the faces over it,
    // then the hit area and the label.
    const auto border = clip->add<Sprite>();
    border->setName("border");
    border->add<Shape>()
        ->addRect(Rect({}, size), {RIM, 1, RIM_DARK}, ROUND)
        .addRect(Rect({}, size).inflated(-2, -2), {BOARD}, ROUND - 2);
    face(*clip, "skinUp", size, palette);
    face(*clip, "skinOver", size, {lighter(palette.top, 0.3), lighter(palette.bottom, 0.2)});
    // The gradient is turned over, with the dark end on top, so that the face looks pressed in.
    face(*clip, "skinDown", size, {darker(palette.bottom, 0.15), darker(palette.top, 0.2)});
    if (activeSkin) face(*clip, "skinActive", size, {lighter(RIM, 0.2), RIM_DARK});
    if (disabledSkin) face(*clip, "skinDisable", size, {0x9A9288, 0x5E5850})->setVisible(false);
    const auto hit = clip->add<Shape>();
    hit->setName("skinHit");
    // Alpha 0 keeps it unseen, while it spans the full size, rim included, where the faces are 3
    // pixels smaller on each side.
    hit->addRect(Rect({}, size), {BLACK, 0});
    field(*clip, "label", {8, 0, size.width - 16, size.height}, size.height * 0.42, INK);
    return clip;
}

Ref<Sprite> buyButton(Size size, Face look, Price price) {
    constexpr double DESCRIPTION = 26, PLATE = 34, GAP = 6;
    const auto clip = make<Sprite>();
    field(*clip, "descriptionLabel", {0, 0, size.width, DESCRIPTION}, 17, RIM);
    const auto plate = clip->add<Shape>();
    plate->addRect({0, DESCRIPTION, size.width, PLATE}, {RIM_DARK}, 8)
        .addRect({2, DESCRIPTION + 2, size.width - 4, PLATE - 4}, {BOARD}, 6);
    // For a width of 160 the icon is centred at x 36 and the value runs from 50 to 152, which is 8
    // short of the right edge at any width.
    const Point icon{size.width / 2 - 44, DESCRIPTION + PLATE / 2};
    price == Price::TIME ? hourglass(*clip, icon, 11) : crystal(*clip, icon, 11);
    field(*clip, "value", {size.width / 2 - 30, DESCRIPTION, size.width / 2 + 22, PLATE}, 19, INK, TextAlign::LEFT);
    const auto btn = button(size, look);
    btn->setName("btn");
    // The size given is that of the button alone; it starts at 26 + 34 + 6 = 66, so the whole
    // template is 66 higher.
    btn->setY(DESCRIPTION + PLATE + GAP);
    clip->addChild(btn);
    return clip;
}

Ref<Sprite> numericStepper(double width, bool twoLabels) {
    constexpr double HEIGHT = 48, ARROW = 48;
    const auto clip = make<Sprite>();
    const auto bg = clip->add<Shape>();
    bg->setName("bg");
    bg->setX(ARROW + 4);
    // A width of 200 leaves a plate of 96, from 52 to 148, with 4 pixels between it and each
    // arrow. The width must be well above 104 for the plate to hold text.
    const double plate = width - 2 * (ARROW + 4);
    bg->addRect({0, 0, plate, HEIGHT}, {RIM, 1, RIM_DARK}, 8).addRect({2, 2, plate - 4, HEIGHT - 4}, {BOARD}, 6);
    for (const bool right : {false, true}) {
        const auto arrow = button({ARROW, HEIGHT}, Face::BRONZE, true);
        arrow->setName(right ? "btnRight" : "btnLeft");
        arrow->setX(right ? width - ARROW : 0);
        // Drawn into the skins themselves, so that the arrow shows and hides with its face.
        // "skinDisable" exists only because button was asked for it above; without it the lookup
        // would have nothing to dereference.
        for (const char* skin : {"skinUp", "skinOver", "skinDown", "skinDisable"}) {
            chevron(*arrow->child<Shape>(skin), {ARROW / 2, HEIGHT / 2}, 22, right, inkOf(skin));
        }
        clip->addChild(arrow);
    }
    const Color shade = 0xE8C27A;
    if (twoLabels) {
        // The halves are only a starting layout: NumericStepperEX sets the widths anew and centres
        // the pair over "bg" whenever it writes the text.
        field(*clip, "labelText", {ARROW + 4, 0, plate / 2, HEIGHT}, 22, shade, TextAlign::LEFT);
        field(*clip, "labelText2", {ARROW + 4 + plate / 2, 0, plate / 2, HEIGHT}, 22, INK, TextAlign::LEFT);
    } else {
        field(*clip, "labelText", {ARROW + 4, 0, plate, HEIGHT}, 22, shade);
    }
    return clip;
}

Ref<Sprite> arrowButton(bool right, Arrow arrow) {
    constexpr double SIZE = 44;
    const auto clip = button({SIZE, SIZE}, Face::BRONZE, true);
    for (const char* skin : {"skinUp", "skinOver", "skinDown", "skinDisable"}) {
        auto& shape = *clip->child<Shape>(skin);
        const Color ink = inkOf(skin);
        const double s = right ? 1 : -1;
        const Point center{SIZE / 2, SIZE / 2};
        if (arrow == Arrow::ONE) chevron(shape, center, 20, right, ink);
        if (arrow == Arrow::PAGE) {
            // The pair sits 5 pixels to either side of the centre, so it stays centred in both
            // directions.
            chevron(shape, {center.x - s * 5, center.y}, 18, right, ink);
            chevron(shape, {center.x + s * 5, center.y}, 18, right, ink);
        }
        if (arrow == Arrow::ALL) {
            chevron(shape, {center.x - s * 3, center.y}, 18, right, ink);
            // The bar is 4 wide and centred 7 pixels ahead, so it covers 5 to 9 on the side the
            // chevron points to, just past the tip at 3.3.
            shape.addRect({center.x + s * 7 - 2, center.y - 9, 4, 18}, {ink});
        }
    }
    clip->removeChild(clip->child("label"));
    return clip;
}

} // namespace qm::ClassicTemplates
