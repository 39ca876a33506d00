#pragma once

#include "view/dialogs/roulette/roulette_wheel.hpp"
#include "view/widgets/buttons.hpp"
#include "view/windows/base_dialog.hpp"

namespace qm {

/// The wheel in its frame, the plate with the price or the free spin, the spin button and the chips the player owns.
class RouletteTab : public TexturizedSprite {
public:
    static constexpr std::string_view GET_AWARD = Roulette::GET_AWARD.name();
    static constexpr std::string_view UI_UPDATE_AWARDS = Roulette::UI_UPDATE_AWARDS.name();
    static constexpr int FISHKA = 110;

    explicit RouletteTab(double height) : _height(height) {}

    Roulette& wheel() const { return *_roulette; }

protected:
    void visualize() override;
    void onDispose() override;

private:
    void updateControls();
    void spin();
    void updateButton();

    double _height;
    int _freeCount = 0;
    int _ownedChips = 0;
    Ref<RouletteBackgroundTile> _frame;
    Ref<Roulette> _roulette;
    Ref<View> _plate;
    Ref<Label> _price;
    Ref<Image> _chip;
    Ref<Label> _free;
    Ref<ButtonBuyEX> _button;
    Ref<View> _owned;
    Ref<Label> _ownedCaption;
    Ref<Label> _ownedValue;
};

class RouletteDialog : public BaseDialog {
protected:
    void initialize() override;
    void onDispose() override;

private:
    Ref<RouletteTab> _tab;
};

} // namespace qm
