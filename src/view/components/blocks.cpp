/*
 * Builds the blocks that pair a slot's picture with a label, and the separate resource icon with a
 * number. BaseBlock stores the slot, replaces the picture only when the slot stands for another
 * thing, and calls the virtual layOut when picture or label changes. Its subclasses choose the
 * font, the picture and the placement. The label is made in onCreate, so slots and texts can be
 * set only after that.
 */
#include "view/components/blocks.hpp"

#include "game/core/math_ex.hpp"
#include "game/language/common_mobile.hpp"
#include "game/model/game_utils.hpp"
#include "game/rules/material_data.hpp"

namespace qm {

void RequirementIconSlot::onCreate() {
    View::onCreate();
    if (const auto texture = _slot.iconTexture(); !texture.empty()) _icon = addImage(texture);
    if (_newIcons && _slot.type == RequirementSlot::BUILDING) _iconButton = add<TexturizedImproveButton>();
}

Ref<ImageURL> RequirementIconSlot::getMaterialIcon() const {
    return make<ImageURL>(MaterialData::iconMobile48SourceStatic(_slot.subType),
                          ImageURL::Options{.alphaEffect = false});
}

void BaseBlock::onCreate() {
    View::onCreate();
    const auto style = getLabelTextFormat();
    _label = addLabel({}, style.withLeading(-8).withBold(TextStyle::white(style.size, style.color)));
}

void BaseBlock::setSlot(const RequirementSlot& slot) {
    const auto former = std::exchange(_slot, slot);
    // Amount and permission are left out of the comparison: the stored slot is already the new
    // one, and the caller updates label and lock itself.
    if (former && former->type == slot.type && former->subType == slot.subType && former->classId == slot.classId)
        return;
    discard(_slotView);
    _slotView = addSlot(slot);
    // The layout reads the picture's width, so it runs again when the picture reports that it is
    // built, besides the direct call below.
    listen(_slotView, TexturizedObjectEvent::VISUALIZED, &BaseBlock::layOut);
    layOut();
}

void BaseBlock::setLabelText(std::string text) {
    if (text == _label->text()) return;
    _label->setText(std::move(text));
    // Before the first slot there is no picture, and the layouts of the subclasses dereference it.
    if (_slotView) layOut();
}

TextStyle RequirementBlock::getLabelTextFormat() const {
    return TextStyle::narrow(27, INK).wrapped();
}

Ref<RequirementIconSlot> RequirementBlock::addSlot(const RequirementSlot& slot) {
    auto view = add<RequirementIconSlot>(slot, true);
    if (const auto* frame = view->iconButton()) {
        const auto button = onTrigger(frame->content(), [this] { raise(RequirementBlockEvent::ACTIVATE); });
        button->setLabelStyle(TextStyle::white(32, ButtonLook::GREEN.labelColor));
        button->setLabel(Language::commonMobile::btnGoTo());
    }
    return view;
}

void RequirementBlock::layOut() {
    const Rect box = localBounds();
    place(_slotView).alignRight(box).centerVertically(box);
    // The width is set before centring because wrapping decides the label's height. A box of 420
    // with a picture 100 wide leaves 310.
    _label->setWidth(box.width - _slotView->width() - 10);
    place(_label).x(-20).centerVertically(box);
}

void PriceBlock::onCreate() {
    // Added before the base class makes the label, so that the veil lies beneath the label and the
    // picture.
    _back = addQuad(localBounds(), SHORTAGE_COLOR, SHORTAGE_ALPHA);
    _back->setVisible(false);
    BaseBlock::onCreate();
}

void PriceBlock::showPrice(const RequirementSlot& slot) {
    setSlot(slot);
    // A building or research that stands beside the prices is no price: it keeps an empty block.
    const bool price = slot.type == RequirementSlot::RESOURCE || slot.type == RequirementSlot::POPULATION ||
                       slot.type == RequirementSlot::ITEM;
    // A slot that is no price stays unlocked even when it is not allowed, so a tap on it in a
    // strip does nothing.
    setLocked(price && !slot.allowed);
    if (!price) return setLabelText({});
    auto text = slot.type == RequirementSlot::ITEM ? std::to_string(slot.amount) : MathEX::numberToString(slot.amount);
    if (slot.type == RequirementSlot::POPULATION) text += "/" + MathEX::numberToString(slot.owned);
    setLabelText(std::move(text));
}

TextStyle PriceBlock::getLabelTextFormat() const {
    return TextStyle::of("titles_gold", 28);
}

void PriceBlock::layOut() {
    // Icon and figure stand at the block's left, so that the prices of a strip line up under one another.
    const Rect box = localBounds();
    _slotView->setX(2);
    place(_slotView).centerVertically(box);
    const double labelX = _slotView->x() + _slotView->width();
    // Undoes the shrinking for the previous text, so that a shorter one is measured at full size.
    // In a box of 100 with a picture 40 wide, the label starts at 42 and has 58 left.
    _label->setScale(1);
    place(_label).shrinkToFit(box.width - labelX);
    place(_label).x(labelX).centerVertically(box, 1);
}

// Veil and label are made here rather than in visualize, which lets their setters work before the
// build.
PriceIcon::PriceIcon(int texture, std::string text, std::string_view font, Color textColor)
    : _textureName(GameUtils::getResourseTexture(texture + 1)),
      _veil(make<Quad>(144, 48.55, SHORTAGE_COLOR)),
      _label(make<Label>(std::move(text), TextStyle::of(font, 28, textColor))) {}

void PriceIcon::onCreate() {
    TexturizedSprite::onCreate();
    addChild(_veil)->setAlpha(SHORTAGE_ALPHA);
    _veil->setVisible(false);
}

void PriceIcon::visualize() {
    _icon = add<Image>();
    setIcon(_textureName);
    addAt(_label, {50, (_veil->height() - _label->style().lineHeight()) / 2});
}

void PriceIcon::setIcon(std::string textureName) {
    _textureName = std::move(textureName);
    // Before the build only the name is kept; visualize passes it in again once the image exists.
    if (!_icon) return;
    _icon->setTexture(_textureName.empty() ? Texture() : guiTexture(_textureName));
    _icon->readjustSize();
    place(_icon).centerVertically(_veil);
}

void PriceIcon::setTextFont(std::string_view font) {
    _label->setStyle(TextStyle::of(font, _label->style().size, _label->style().color));
}

} // namespace qm
