#pragma once

#include "game/model/game_utils.hpp"
#include "platform/kit/list.hpp"
#include "view/widgets/buttons.hpp"
#include "view/widgets/sliders.hpp"
#include "view/widgets/small_components.hpp"
#include "view/windows/section.hpp"

#include <optional>

namespace qm {

/// One wounded unit type, shared by the page and its row: the row writes the count chosen and its prices.
struct RecoveryItem {
    GameUtils::UnitEntry unitData; ///< `value` is the wounded count
    int index = 0;
    std::optional<int> count;
    int price = 0;     ///< at the healing rate
    int priceFull = 0; ///< at the full rate
};

/// The hospital row's slider: the number's box above the right end of a long track.
class UnitRecoverySlider : public MobileSlider {
public:
    static constexpr double TRACK_WIDTH = 578;

    /// For whoever finds the box by name.
    void setFieldName(const std::string& name) {
        if (_textInput) _textInput->setName(name);
    }

protected:
    void visualize() override;
};

/// A row of the hospital: a wounded unit type, its slider and what the chosen count costs. Raises UNITS_CHANGE when it
/// has written its item.
class UnitsRecoveryTile : public TexturizedSprite {
public:
    static constexpr BubblingEvent<> UNITS_CHANGE{"unitsChange"};
    static constexpr int DISCOUNT = 70;

    void setData(const std::shared_ptr<RecoveryItem>& item);
    void showSeparator(bool visible);

    // Null before the build.
    UnitRecoverySlider* slider() const { return _slider.get(); }
    Label* fullPriceLabel() const { return _full.get(); }
    Label* sumLabel() const { return _sum.get(); }
    const std::shared_ptr<RecoveryItem>& item() const { return _item; }

protected:
    void visualize() override;

private:
    void update();
    void onSliderChange();
    void layOutPrices();
    void pointTutorial();

    std::shared_ptr<RecoveryItem> _item;
    int _unitId = 0;
    bool _showSeparator = false;
    Ref<Image> _frame;
    Ref<ImageURL> _picture;
    Ref<Label> _name;
    Ref<Label> _caption;
    Ref<Image> _diamond;
    Ref<Label> _full;
    Ref<Label> _discount;
    Ref<Label> _sum;
    Ref<UnitRecoverySlider> _slider;
    Ref<Image> _separator;
};

/// The hospital: the wounded of each type with a slider each, the full price of the choice, the discount and what is
/// paid, and the button that heals them.
class UnitsRecoveryTab : public Section {
public:
    void clickBackHandler() override { applyTabHandler(-1); }
    void updatePrice(int price, int fullPrice, int discount);

    /// The choice as the intent carries it: every row's unit with its count, 0 where none is chosen.
    const std::map<int, int>& selection() const { return _selection; }

    // Null before the build.
    List<std::shared_ptr<RecoveryItem>>* list() const { return _list.get(); }
    Button* recoverButton() const { return _recover.get(); }
    Label* sumLabel() const { return _sum.get(); }
    Label* fullPriceLabel() const { return _full.get(); }
    Label* discountLabel() const { return _discount.get(); }
    EmptyListPlug* emptyNotice() const { return _empty.get(); }

protected:
    void visualize() override;
    void onActivate() override;
    void finalize() override;

private:
    void refreshList();
    void resetSummary() { updatePrice(0, 0, UnitsRecoveryTile::DISCOUNT); }
    void onUnitsChange();
    void recover();

    std::map<int, int> _selection;
    Ref<View> _title;
    Ref<View> _summary;
    Ref<Image> _summaryFrame;
    Ref<Label> _full;
    Ref<Label> _discount;
    Ref<Label> _sum;
    Ref<BlueRegularButton> _recover;
    Ref<List<std::shared_ptr<RecoveryItem>>> _list;
    Ref<EmptyListPlug> _empty;
};

} // namespace qm
