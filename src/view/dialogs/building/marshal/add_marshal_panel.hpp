#pragma once

#include "game/rules/fwd.hpp"
#include "view/components/action_bars.hpp"
#include "view/components/marshal_card.hpp"
#include "view/components/requirement_slot.hpp"

namespace qm {

/// A price cell of the hire panel: an icon, a figure and the lock of a resource that falls short.
class ResourceRequirementF : public View {
public:
    static constexpr Size SIZE{144, 44};

    Ref<Image> lock;
    Ref<Sprite> icon;
    Ref<Label> value;
    int resourceId = 0;

protected:
    void onCreate() override;
};

/// The price block: its strip and caption, five cells, the hire button and the bar of the crystal price.
class BuyGeneralResources : public TexturizedSprite {
public:
    Ref<Image> back;
    Ref<Label> caption;
    std::array<Ref<ResourceRequirementF>, 5> prices;
    Ref<GreenRegularButton> btnAdd;
    Ref<PurchaseBar> btnBuy;

protected:
    void visualize() override;
};

/// The staff level that the next marshal needs, and the way to the upgrade.
class BuyGeneralObteins : public TexturizedSprite {
public:
    Ref<Label> obtainLabel;
    Ref<GreenRegularButton> buttonUpgrade;
    Ref<Sprite> itemIconSlot;

protected:
    void visualize() override;
};

/// Kept hidden: the hire panel shows no experience.
class BuyGeneralXpBlock : public View {
public:
    Ref<Label> xpValue;

protected:
    void onCreate() override;
};

class BuyGeneralDialogTemplateIF : public TexturizedSprite {
public:
    static TextureNames textureNames() {
        return {"item_image_back", "outline_243_243", "improve_icon_up", "improve_icon_down", "experience_icon"};
    }

    Ref<ImageContainer243x243> iconSlot;
    Ref<BuyGeneralObteins> obtains;
    Ref<BuyGeneralXpBlock> xpBlock;
    Ref<BuyGeneralResources> resources;
    Ref<Label> captionLabel;
    Ref<Label> descriptionLabel;

protected:
    void visualize() override;
};

/// The view of the hire panel. It raises its events on itself and sends nothing.
class AddMarshalDialogUi : public TexturizedSprite {
public:
    static constexpr int ICON_SIZE = 238;
    static constexpr LocalEvent<> NEED_SHTAB_CLICK{"needShtabClick"};
    static constexpr LocalEvent<> NEED_RESOURCES_CLICK{"needResourcesClick"};
    static constexpr LocalEvent<> BUY_CLICK{"marshalBuyClick"};
    static constexpr LocalEvent<> BUY_REAL_CLICK{"buyRealClick"};

    AddMarshalDialogUi(int contentWidth, int contentHeight)
        : _contentWidth(contentWidth), _contentHeight(contentHeight) {}

    /// Once; later calls do nothing.
    void initialize(std::shared_ptr<const MarshalData> current);
    void finalize();
    void updateLanguage();
    void updateQuestHelp();
    void updateRequirements(bool resourcesVisible, int shtabLevel);
    /// Only resource slots of the four resources fill cells; the rest have none.
    void setResources(const RequirementSlots& slots);
    void lockResources(int resourceId);
    void unlockResources(int resourceId);
    void setReal(int value);

    BuyGeneralDialogTemplateIF* layout() const { return _layout.get(); }
    ScrollContainer* scroll() const { return _scroll.get(); }
    /// The cell that shows a resource, or null.
    ResourceRequirementF* cellOf(int resourceId) const;

protected:
    void visualize() override;

private:
    void setLocked(int resourceId, bool locked);

    int _contentWidth;
    int _contentHeight;
    std::shared_ptr<const MarshalData> _current;
    bool _initialized = false;
    Ref<ScrollContainer> _scroll;
    Ref<BuyGeneralDialogTemplateIF> _layout;
};

/// The hire panel's logic: which marshal comes next, what he costs, and what the player can do about it.
class AddMarshalPanel : public Sprite {
public:
    AddMarshalPanel(int contentWidth, int contentHeight) : _contentWidth(contentWidth), _contentHeight(contentHeight) {}

    void open();
    void close();
    void updateQuestHelp();

    AddMarshalDialogUi* view() const { return _view.get(); }
    bool shortage() const { return _shortage; }

private:
    void fillPrice();
    void checkResources();
    void buy();
    void buyReal();
    void waitForHire();
    void offerResources();
    void toStaffUpgrade();

    int _contentWidth;
    int _contentHeight;
    std::shared_ptr<const MarshalData> _next;
    bool _shortage = false;
    Ref<AddMarshalDialogUi> _view;
    bool _waiting = false; ///< for the marshal that was ordered
};

} // namespace qm
