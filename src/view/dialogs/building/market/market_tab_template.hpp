#pragma once

#include "view/components/image_containers.hpp"
#include "view/widgets/buttons.hpp"
#include "view/widgets/fitted_label.hpp"
#include "view/widgets/sliders.hpp"

namespace qm {

using MarketTileSelected = ImageContainer120x120;

class MarketSlider : public LongMobileSlider {
public:
    /// A disabled one is dimmed.
    void setEnabled(bool enabled) override;

protected:
    void visualize() override;
};

/// One half of the exchange: a title, the resource's picture and name, and the amount.
class MarketSide : public View {
public:
    static constexpr int WIDTH = 384;

    MarketSide(std::string title, std::string slotName) : _title(std::move(title)), _slotName(std::move(slotName)) {}

    /// 0 until one is chosen; the field shows only with one.
    int resourceId() const { return _resourceId; }
    void setResource(int id);
    void setDimmed(bool dimmed);

    /// The field's text without its blanks, and as a number.
    std::string digits() const;
    int amount() const;
    /// Leaves a field alone that the player has emptied to type in.
    void setAmount(int amount);

    Ref<MarketTileSelected> selectedIcon;
    Ref<TextInput> field;

protected:
    void onCreate() override;

private:
    std::string _title;
    std::string _slotName;
    int _resourceId = 0;
    Ref<FittedLabel> _name;
    Ref<Image> _countBack;
};

/// The layout of the exchange page.
class MarketTabTemplateIF : public TexturizedSprite {
public:
    void showOffer(int secondsLeft, int count);

    Ref<MarketSide> give;
    Ref<MarketSide> receive;
    Ref<MarketSlider> scrollBar;
    Ref<GreenRegularButton> btnChange;

protected:
    void visualize() override;

private:
    Ref<Image> _topTitleBack;
    Ref<Label> _timeLabel;
    Ref<Label> _availableLabel;
};

} // namespace qm
