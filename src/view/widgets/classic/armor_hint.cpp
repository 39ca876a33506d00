/*
 * Fills two kinds of hover hint from templates and places them beside their targets. Each
 * onCreate() makes the panel, attaches it to the layer shared by hints of its class, and writes
 * its texts into children found by name. The panels grow with their text: the text field's height
 * sets the centre piece, and the centre piece sets where the bottom piece lies, so the sizes must
 * be worked out in that order. placePanel() then uses the resulting panel size to choose a
 * position.
 */
#include "view/widgets/classic/armor_hint.hpp"

#include "game/core/math_ex.hpp"
#include "game/language/common.hpp"
#include "game/language/craft_dialog.hpp"
#include "game/language/rating_window.hpp"
#include "game/rules/achievement_data.hpp"
#include "game/rules/armor_data.hpp"
#include "game/rules/dictionary_info.hpp"
#include "platform/display/text/vector_text.hpp"
#include "view/widgets/classic/hint_templates.hpp"

#include <fmt/format.h>

namespace qm {

namespace {

constexpr double GAP = 3;
/// What the description's field and the centre piece take beyond the text.
constexpr double DESCRIPTION_SPARE = 7;

VectorText& field(const Sprite& panel, std::string_view name) {
    const auto found = panel.child<VectorText>(name);
    // A renamed or missing child stops the hint's creation with its name in the message, rather
    // than failing later on a null reference.
    if (!found) throw std::invalid_argument(fmt::format("The hint's template lacks the text field \"{}\"", name));
    return *found;
}

DisplayObject& piece(const Sprite& panel, std::string_view name) {
    const auto found = panel.child(name);
    if (!found) throw std::invalid_argument(fmt::format("The hint's template lacks the piece \"{}\"", name));
    return *found;
}

void setBold(VectorText& text, bool bold) {
    // The style is copied, changed and set again as a whole, so the template's font, size and
    // colour survive.
    auto style = text.style();
    style.bold = bold;
    text.setStyle(std::move(style));
}

} // namespace

// The armour hint.

void ArmorHint::onCreate() {
    HoverHint::onCreate();
    _panel = addChild(armorHintTemplate());
    _panel->setVisible(false);
    fill();
    attach(_layer.get(), "An armour hint");
}

void ArmorHint::fill() {
    using namespace Language;
    const Sprite& panel = *_panel;
    field(panel, "typeCaption").setText(ratingWindow::labelType());
    field(panel, "nameCaption").setText(craftDialog::itemView());
    field(panel, "classCaption").setText(craftDialog::itemClass());
    field(panel, "boostCaption").setText(craftDialog::itemBonus());
    // Without armour data the captions stand alone and the pieces keep the template's layout.
    if (!_armorData) return;

    const ArmorData& armor = *_armorData;
    field(panel, "typeValue").setText(craftDialog::radioType(armor.protectionId - 1));
    field(panel, "nameValue").setText(armor.caption());
    field(panel, "classValue").setText(craftDialog::captionChangeTypeOne(armor.classId()));

    std::string bonuses;
    const auto colour = fmt::format("#{:06X}", BOOST_COLOR);
    for (const auto& boost : armor.classData.boosts) {
        // The break goes before each entry but the first, so no empty line at the end adds to
        // numLines() below.
        if (!bonuses.empty()) bonuses += "\n";
        bonuses += ArmorData::boostTextColor(boost, colour);
    }
    VectorText& boostValue = field(panel, "boostValue");
    setBold(boostValue, true);
    boostValue.setHtml(bonuses);

    DisplayObject& center = piece(panel, "center");
    DisplayObject& bottom = piece(panel, "bottom");
    boostValue.setY(center.y());
    // The height comes from the line count, with one line as the minimum: three lines give 3 *
    // 17.5 + 2 = 54.5, and an empty list still gives 19.5. The text must already be set here.
    boostValue.setHeight(std::max(boostValue.numLines(), 1) * BOOST_LINE_HEIGHT + 2);
    center.setHeight(boostValue.height());
    bottom.setY(center.y() + center.height());
    VectorText& boostCaption = field(panel, "boostCaption");
    // Centres the caption beside the bonuses; truncation keeps the offset whole.
    boostCaption.setY(boostValue.y() + std::trunc((boostValue.height() - boostCaption.height()) / 2));
}

void ArmorHint::placePanel(Point origin, const DisplayObject& target) {
    const double width = _panel->width(), height = _panel->height();
    // Takes `origin` as the target's top left corner and centres the panel on the target: origin
    // 100, target width 40 and panel width 200 give 100 - 100 + 20 = 20.
    _panel->setX(origin.x - width / 2 + target.width() / 2);
    // With origin 500, target height 50, panel height 100 and a screen of 600, the sum 650 does
    // not fit, so the panel goes above, at 500 - 100 - 3 = 397.
    const bool below = origin.y + target.height() + height <= screenHeight();
    _panel->setY(below ? origin.y + target.height() + GAP : origin.y - height - GAP);
}

// The legendary hint.

void LegendaryHint::onCreate() {
    HoverHint::onCreate();
    // init() is virtual, so a subclass can bring its own panel, but that needs the children
    // "caption", "description", "center" and "bottom".
    _panel = init();
    setBold(*captionTextField(), _bold);
    setBold(*descriptionTextField(), _bold);
    attach(_layer.get(), "A legendary hint");
    setCaption(_caption);

    std::string description = _description;
    if (_id > 0) {
        const auto& record = DictionaryInfo::legendaryAchievements()[_id];
        // An id without a record shows a might of 0 instead of failing.
        const int might = record ? record->power : 0;
        description += fmt::format("\n\n{}{} {}", Language::ratingWindow::might(), Language::common::doubleDot(),
                                   MathEX::numberToString(might));
    }
    setDescription(std::move(description));
    _panel->setAlpha(0);
    _panel->setVisible(false);
}

Ref<Sprite> LegendaryHint::init() {
    return legendaryHintTemplate();
}

VectorText* LegendaryHint::captionTextField() const {
    return &field(*_panel, "caption");
}

VectorText* LegendaryHint::descriptionTextField() const {
    return &field(*_panel, "description");
}

void LegendaryHint::setCaption(std::string caption) {
    captionTextField()->setText(std::move(caption));
}

void LegendaryHint::setDescription(std::string description) {
    VectorText& text = *descriptionTextField();
    text.setText(std::move(description));
    // The spare is added twice, here and in updateSize(): a text 40 high makes a field of 47 and a
    // centre piece of 54.
    text.setHeight(text.textSize().height + DESCRIPTION_SPARE);
    updateSize();
}

void LegendaryHint::updateSize() {
    DisplayObject& center = piece(*_panel, "center");
    center.setHeight(descriptionTextField()->height() + DESCRIPTION_SPARE);
    piece(*_panel, "bottom").setY(center.y() + center.height());
}

void LegendaryHint::placePanel(Point origin, const DisplayObject& target) {
    const double width = _panel->width(), height = _panel->height();
    // Unlike ArmorHint, this takes `origin` as the target's middle, hence the half heights below.
    _panel->setX(origin.x + _position.x - width / 2);
    // The y shift counts downward above the target and upward below it. With origin 300, shift 10,
    // panel height 80 and target height 40, "top" gives 300 + 10 - 80 - 20 = 210, and other
    // directions give 300 - 10 + 20 = 310.
    const double y = _direction == DIRECTION_TOP ? origin.y + _position.y - height - target.height() / 2
                                                 : origin.y - _position.y + target.height() / 2;
    // A tall panel is held at the screen's top edge.
    _panel->setY(std::max(y, 0.0));
}

} // namespace qm
