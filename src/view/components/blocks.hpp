#pragma once

#include "view/components/requirement_slot.hpp"
#include "view/widgets/buttons.hpp"

/// Blocks show one requirement or price each. They are made inside another view's `visualize`, or after it.
namespace qm {

/// The veil over a price that the player cannot pay.
inline constexpr Color SHORTAGE_COLOR = 0xF30E0E;
inline constexpr double SHORTAGE_ALPHA = 0.5;

/// The picture of a slot: its icon or, for a building with `newIcons`, a green button. Other kinds are empty.
class RequirementIconSlot : public View {
public:
    explicit RequirementIconSlot(const RequirementSlot& slot, bool newIcons = false)
        : _slot(slot), _newIcons(newIcons) {}

    // Each may be null.
    Image* icon() const { return _icon.get(); }
    TexturizedImproveButton* iconButton() const { return _iconButton.get(); }
    /// A new centred picture of a material, 48 by 48.
    Ref<ImageURL> getMaterialIcon() const;

protected:
    void onCreate() override;

private:
    RequirementSlot _slot;
    bool _newIcons;
    Ref<Image> _icon;
    Ref<TexturizedImproveButton> _iconButton;
};

/// A box of a fixed size with a slot's picture and a label.
class BaseBlock : public View {
public:
    BaseBlock(double contentWidth, double contentHeight) : _contentSize(contentWidth, contentHeight) {}

    /// Empty until one is set.
    const std::optional<RequirementSlot>& slot() const { return _slot; }
    /// The picture stays as long as the slot stands for the same thing, so a press on it outlasts a refresh.
    void setSlot(const RequirementSlot& slot);
    const std::string& labelText() const { return _label->text(); }
    void setLabelText(std::string text);

    double contentWidth() const { return _contentSize.width; }
    double contentHeight() const { return _contentSize.height; }
    Rect localBounds() const override { return {{}, _contentSize}; }

protected:
    void onCreate() override;

    /// `<b>` runs get the plain white font in its colour.
    virtual TextStyle getLabelTextFormat() const { return TextStyle::white(10, 0); }
    /// Adds the picture of a slot.
    virtual Ref<RequirementIconSlot> addSlot(const RequirementSlot& slot) { return add<RequirementIconSlot>(slot); }
    /// Places the picture and the label, whenever there is a picture and one of them has changed.
    virtual void layOut() {}

    Ref<RequirementIconSlot> _slotView;
    Ref<Label> _label;

private:
    std::optional<RequirementSlot> _slot;
    Size _contentSize;
};

namespace RequirementBlockEvent {

inline constexpr LocalEvent<> ACTIVATE{"requirementBlockActivate"};

} // namespace RequirementBlockEvent

/// A requirement in words; that of a building has a "go to" button, which raises RequirementBlockEvent::ACTIVATE.
class RequirementBlock : public BaseBlock {
public:
    using BaseBlock::BaseBlock;

protected:
    TextStyle getLabelTextFormat() const override;
    Ref<RequirementIconSlot> addSlot(const RequirementSlot& slot) override;
    void layOut() override;
};

/// A price, over a red veil while it is locked.
class PriceBlock : public BaseBlock {
public:
    using BaseBlock::BaseBlock;

    bool locked() const { return _back->visible(); }
    void setLocked(bool locked) { _back->setVisible(locked); }
    /// Sets the slot, the lock and the usual label: the amount, and for the population also how many are idle. A
    /// building or research slot leaves the block empty and open.
    void showPrice(const RequirementSlot& slot);

protected:
    void onCreate() override;
    TextStyle getLabelTextFormat() const override;
    void layOut() override;

private:
    Ref<Quad> _back;
};

/// A resource's icon with a number and a veil, for a fixed row of prices. Its setters work at any time.
class PriceIcon : public TexturizedSprite {
public:
    static constexpr Color GOLD = 0xC69946;

    /// `texture` is the resource's id less one.
    explicit PriceIcon(int texture, std::string text = {}, std::string_view font = "text_white",
                       Color textColor = GOLD);

    bool lock() const { return _veil->visible(); }
    void setLock(bool lock) { _veil->setVisible(lock); }
    void setLockWidth(double width) { _veil->setWidth(width); }
    /// Another GUI texture, by name.
    void setIcon(std::string textureName);
    void setTextValue(std::string text) { _label->setText(std::move(text)); }
    void setTextColor(Color color) { _label->setColor(color); }
    void setTextFont(std::string_view font);

    int itemId = 0; ///< free for its user

protected:
    void onCreate() override;
    void visualize() override;

private:
    std::string _textureName;
    Ref<Quad> _veil;
    Ref<Image> _icon;
    Ref<Label> _label;
};

} // namespace qm
