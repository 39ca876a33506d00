#pragma once

#include "platform/display/sprite.hpp"
#include "view/components/requirement_slot.hpp"
#include "view/widgets/classic/button_skin.hpp"

namespace qm {

class ImageURL;

namespace classic {

/// A requirement or price drawn on the overlay: a slot record with its picture and its texts in the overlay's
/// wording. It is a record as soon as it is made; `initialize` draws it and fixes its texts once.
class RequirementIconSlot : public Sprite {
public:
    explicit RequirementIconSlot(const RequirementSlot& slot) : _slot(slot) {}
    RequirementIconSlot(RequirementSlot::Kind type, int subType, bool allowed, int amount = 0, int owned = -1,
                        int classId = -1)
        : _slot{type, subType, allowed, amount, owned, classId} {}

    const RequirementSlot& record() const { return _slot; }
    int type() const { return _slot.type; }
    int subType() const { return _slot.subType; }
    bool allowed() const { return _slot.allowed; }
    int amount() const { return _slot.amount; }
    int owned() const { return _slot.owned; }
    int classId() const { return _slot.classId; }
    /// 0 until it is initialized.
    int condType() const { return _condType; }
    const std::string& hintText() const { return _hintText; }
    const std::string& nameItem() const { return _nameItem; }

    /// With `newIcons`, a building's slot gets a green button.
    void initialize(bool newIcons = false);
    void openShop(std::string_view caller, const std::shared_ptr<const Obtains>& obtains, int buildingType,
                  int count = 1) const;
    /// A new picture of the material, which the caller owns.
    Ref<ImageURL> getMaterialIcon() const;
    void finalise();

    // Null when there is none.
    DisplayObject* icon() const { return _icon.get(); }
    ButtonSkin* iconButton() const { return _iconButton.get(); }

    /// The texts that `initialize` fixes, for a slot whose `owned` is already known.
    static std::string hintOf(const RequirementSlot& slot);
    static std::string nameOf(const RequirementSlot& slot);

private:
    void fillOwned();
    Ref<DisplayObject> makeIcon() const;

    RequirementSlot _slot;
    int _condType = 0;
    std::string _hintText;
    std::string _nameItem;
    Ref<DisplayObject> _icon;
    Ref<ButtonSkin> _iconButton;
};

} // namespace classic

} // namespace qm
