#pragma once

#include "view/dialogs/building_shop/building_offers.hpp"
#include "view/widgets/texturized_controls.hpp"

namespace qm {

/// The card of one building in the shop: its price with Build and Buy, or what must be obtained first. It shows the
/// model as it stood when it was given the building.
class BuildingViewUI : public TexturizedScrollContainer {
public:
    explicit BuildingViewUI(Size size) : _size(size) {}

    /// Of the building's record; 0 without one.
    int id() const { return _building ? _building->id : 0; }
    void setNewData(std::shared_ptr<const BuildingData> building);
    /// Points at Build if the guided quest asks for this building. It does nothing while the card is out of sight.
    void updateTutorial();

protected:
    void visualize() override;

private:
    void fill();
    void addGains(const Level& level);
    void addButtons();
    void addObtainArea();
    Ref<DisplayObject> addPrice();
    void addCharacteristics(double top);

    void build();
    void requestPlacing(bool real);
    void obtain();

    Size _size;
    bool _built = false;
    std::shared_ptr<const BuildingData> _building;
    std::optional<BuildingOffer> _offer;
};

} // namespace qm
