#pragma once

#include "view/components/info_tab_bonuses.hpp"
#include "view/widgets/buttons.hpp"
#include "view/widgets/fitted_label.hpp"

/// The blocks of the academy's card. Each is made at its place on the card and builds itself on arrival; the card
/// fills their texts. Those with buttons raise SELECT with the button's type.
namespace qm {

namespace ResearchEvent {

inline constexpr BubblingEvent<std::string> SELECT{"select"};

// Raised by the card and the list, and handled by the research tab.
inline constexpr BubblingEvent<> OBTAIN_CLICK{"obtainClick"};
inline constexpr BubblingEvent<> BUY_CLICK{"buyClick"};
inline constexpr BubblingEvent<> RESEARCH_CLICK{"researchClick"};
inline constexpr BubblingEvent<> SPEED_UP_CLICK{"speedUpClick"};
inline constexpr BubblingEvent<> CANCEL_CLICK{"cancelClick"};
inline constexpr BubblingEvent<> FREE_SPEED_UP_CLICK{"freeSpeedUpClick"};
inline constexpr BubblingEvent<> NEED_RESOURCES_CLICK{"needResourcesClick"};
inline constexpr BubblingEvent<> TILE_CLICK{"tileClick"};

} // namespace ResearchEvent

/// Every block of the card: placed at its position, it builds its parts in `create`.
class BaseResearchComponent : public TexturizedSprite {
public:
    explicit BaseResearchComponent(Point position) : _position(position) {}

protected:
    void onCreate() override;
    void visualize() override { create(); }
    virtual void create() {}

    /// A word-wrapping label; the plain fonts take the colour, the others draw in their own.
    Ref<Label> createLabel(std::string text, double size = 25, double width = 700, std::string_view font = "text_white",
                           Color color = INK, TextAlign align = TextAlign::LEFT);
    void select(std::string type) { raise(ResearchEvent::SELECT, std::move(type)); }

private:
    Point _position;
};

/// One resource of a price: its icon and amount over a red veil while the city holds too little.
class ResearchResourceItem : public View {
public:
    explicit ResearchResourceItem(std::string icon) : _iconName(std::move(icon)) {}

    void updateState(bool locked);
    void updateValue(std::string text);
    bool isLocked() const { return _locked; }
    void setLockWidth(double width);

protected:
    void onCreate() override;

private:
    void layOut();

    std::string _iconName;
    bool _locked = false;
    double _width = 0;
    Ref<Image> _lock;
    Ref<Image> _icon;
    Ref<Label> _label;
};

/// The next level's price: its time with the research button, its crystals with the buy button, and its resources.
class ResourceBlock : public BaseResearchComponent {
public:
    static constexpr double BACKGROUND_WIDTH = 720;
    static constexpr double RESOURCES_Y = 321;

    using BaseResearchComponent::BaseResearchComponent;

    /// `index` is the resource's id less one. The stock is read later, by `updateItem`.
    void addItem(int index, int amount, int resourceId, int stock);
    /// Locks the cell while the stock is below the price.
    void updateItem(int index, int price, int count, int stock);
    /// Takes out the cells of the resources that the price no longer holds.
    void keepItems(const std::vector<int>& indexes);
    /// The crystal price and its buy button, which a level without such a price does not show.
    void showPremium(bool visible);
    const std::map<int, Ref<ResearchResourceItem>>& cells() const { return _cells; }

    Label& researchLabel() const { return *_researchLabel; }
    Label& buyLabel() const { return *_buyLabel; }
    Button* researchButton() const { return _researchButton.get(); }
    Button* buyButton() const { return _buyButton.get(); }

protected:
    void create() override;

private:
    Ref<View> addRow(double y, std::string_view icon, std::string_view font, Ref<Label>& label);
    void layOutCells();

    Ref<Label> _researchLabel;
    Ref<Label> _buyLabel;
    Ref<Button> _researchButton;
    Ref<FittedLabel> _saveCaption;
    Ref<View> _premiumRow;
    Ref<Button> _buyButton;
    std::map<int, Ref<ResearchResourceItem>> _cells;
};

/// The caption and what the research does.
class InformationBlock : public BaseResearchComponent {
public:
    using BaseResearchComponent::BaseResearchComponent;

    Label& caption() const { return *_caption; }
    Label& description() const { return *_description; }

protected:
    void create() override;

private:
    Ref<Label> _caption;
    Ref<Label> _description;
};

/// The research's picture with the player's level.
class IconBlock : public BaseResearchComponent {
public:
    using BaseResearchComponent::BaseResearchComponent;

    Label& label() const { return *_label; }
    void leveleVisibility(bool visible);
    void addIcon(std::string path);

protected:
    void create() override;

private:
    Ref<Image> _back;
    Ref<Image> _frame;
    Ref<ImageURL> _icon;
    Ref<Image> _badge;
    Ref<Label> _label;
};

/// "Might: 55" and, in the narrow font, " + 12".
class PowerBlock : public BaseResearchComponent {
public:
    using BaseResearchComponent::BaseResearchComponent;

    void addText(std::string main, std::string additional);

protected:
    void create() override;

private:
    Ref<Image> _icon;
    Ref<Label> _main;
    Ref<Label> _additional;
};

/// The experience that the next level brings.
class XPBlock : public BaseResearchComponent {
public:
    using BaseResearchComponent::BaseResearchComponent;

    Label& label() const { return *_label; }
    void setText(std::string text);
    double getWidth() const;

protected:
    void create() override;

private:
    Ref<Image> _icon;
    Ref<Label> _label;
};

/// What a level lacks, with a button that leads to it.
class ObtainsBlock : public BaseResearchComponent {
public:
    using BaseResearchComponent::BaseResearchComponent;

    Label& label() const { return *_label; }
    Button* button() const { return _button.get(); }

protected:
    void create() override;

private:
    Ref<Label> _label;
    Ref<Button> _button;
};

/// Shown once the research has reached its highest level.
class MaxLevelBlock : public BaseResearchComponent {
public:
    using BaseResearchComponent::BaseResearchComponent;

protected:
    void create() override;
};

/// The bar of the research's effect. A research without an icon has none, and `update` then does nothing.
class ResearchBlock : public BaseResearchComponent {
public:
    ResearchBlock(Point position, int researchId) : BaseResearchComponent(position), _researchId(researchId) {}

    void update(const BonusRow& row);
    bool hasBar() const { return _tile != nullptr; }

protected:
    void create() override;

private:
    int _researchId;
    std::optional<BonusRow> _row;
    Ref<InfoTabBonusesTile> _tile;
};

} // namespace qm
