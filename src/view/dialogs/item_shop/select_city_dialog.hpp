#pragma once

#include "game/core/panels/shop.hpp"
#include "game/model/city_info.hpp"
#include "view/windows/base_popup.hpp"

namespace qm {

/// A city's castle and name, with a mark while it is the chosen one.
class CityCard : public View {
public:
    static constexpr Size SIZE{204, 188};

    explicit CityCard(std::shared_ptr<const model::CityInfo> city) : _city(std::move(city)) {}

    void setSelected(bool selected) { _tick->setVisible(selected); }
    Rect localBounds() const override { return {{}, SIZE}; }

protected:
    void onCreate() override;

private:
    std::shared_ptr<const model::CityInfo> _city;
    Ref<Image> _tick;
};

/// Asks in which of the player's cities an item is used, or which one moves.
class SelectCityDialog : public WithData<BaseMiniDialog, SelectCityDialogData> {
protected:
    void template_visualizedHandler() override;

private:
    void select(int cityId);
    void confirm();

    std::map<int, Ref<CityCard>> _cards; ///< by city id
    int _selectedId = 0;
};

} // namespace qm
