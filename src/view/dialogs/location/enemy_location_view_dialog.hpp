#pragma once

#include "view/dialogs/location/location_popup.hpp"

namespace qm {

class BaseRegularButton;
class OutlineImage;

namespace model {
struct BaseGlobalEventInfo;
} // namespace model

/// A camp of the realm's own troops, or the running global event's camp with its onyx bonus. It offers attack and
/// spy, the enemy camp also a bookmark and a look at it; the attack quest points its arrow at the attack.
class EnemyLocationViewDialog : public LocationPopup {
protected:
    const PopupRow& row() const override;
    void initializeContent() override;
    std::string title() const override;
    std::string_view openingSound() const override;
    void onDispose() override;

private:
    bool isEventMode() const;
    bool isBurning() const;
    std::string pictureUrl() const;
    void addCampRow();
    void addEventRow();
    void updateBurning();
    void updateBonus();
    void updateArrow();

    int _eventType = -1;
    /// The event whose bonus is shown.
    std::shared_ptr<const model::BaseGlobalEventInfo> _event;
    bool _burning = false;
    Ref<OutlineImage> _picture;
    Ref<BaseRegularButton> _attack;
    Ref<Image> _bar, _fill;
    Ref<Label> _bonusLine;
};

} // namespace qm
