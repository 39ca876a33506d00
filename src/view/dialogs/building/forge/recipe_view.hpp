#pragma once

#include "game/rules/obtains.hpp"
#include "view/components/action_bars.hpp"
#include "view/components/armor_tiles.hpp"
#include "view/components/block_groups.hpp"
#include "view/components/blocks.hpp"
#include "view/dialogs/building/progress_block.hpp"
#include "view/widgets/flow.hpp"
#include "view/widgets/texturized_controls.hpp"

namespace qm {

struct ArmorData;
struct BoostDataObject;
namespace model {
class Task;
}

/// A material that a recipe needs, with a mark for whether the player holds enough.
class MaterialBlock : public BaseBlock {
public:
    static constexpr double TILE_HEIGHT = 60;

    using BaseBlock::BaseBlock;

    void setText(std::string name, std::string classSuffix);
    bool enough() const { return slot() && slot()->allowed; }

protected:
    void onCreate() override;
    TextStyle getLabelTextFormat() const override;
    Ref<RequirementIconSlot> addSlot(const RequirementSlot& slot) override;
    void layOut() override;

private:
    Ref<Label> _class;
    Ref<Image> _mark;
    Ref<Image> _ring;
    Ref<ImageURL> _icon;
};

/// The page of one recipe: the piece, what it gives, and what crafting it costs; or, while it is made, the work under
/// way; or, while the forge is too low, what is missing. It raises the armour manager's intents.
class RecipeView : public TexturizedScrollContainer {
public:
    RecipeView(double contentWidth, double contentHeight) : _width(contentWidth), _height(contentHeight) {}

    /// Shows a recipe; without one it only forgets the one shown.
    void update(std::shared_ptr<const ArmorData> recipe);
    void updateLockedState();
    /// The running craft, which may come before the build.
    void updateTask(std::shared_ptr<model::Task> task);
    const std::shared_ptr<const ArmorData>& target() const { return _target; }

    // What a test reads.
    bool unlocked() const { return _unlocked; }
    bool showsCraft() const { return _craft && _craft->visible(); }
    bool showsProgress() const { return _progress && _progress->visible(); }
    bool showsLock() const { return _lock && _lock->visible(); }
    const std::string& craftTimeText() const { return _craftBar->labelText(); }
    const std::string& premiumText() const { return _buyBar->labelText(); }
    UpgradeBar& craftBar() const { return *_craftBar; }
    PurchaseBar& buyBar() const { return *_buyBar; }
    ProgressBlock& progress() const { return *_progress; }
    const std::vector<Ref<MaterialBlock>>& materialRows() const { return _materialRows; }
    const std::vector<Ref<BonusBlock>>& bonusRows() const { return _bonusRows; }
    const std::vector<Ref<RequirementBlock>>& requirementBlocks() const { return _requirementBlocks; }
    CostStrip& costStrip() const { return *_costStrip; }
    View& materialsSection() const { return *_materials; }
    Label& bonusesTitle() const { return *_bonusesTitle; }

protected:
    void visualize() override;

private:
    void fillInformation();
    void rebuildBonuses();
    void rebuildMaterials();
    void rebuildBlocks();
    void applyLockLayout();
    void applyProgressState();
    void applyButtons();
    void layOut();
    void onTick();
    void onMaterials();
    void startCraft(bool real);
    void onProgressSelect(const std::string& type);

    double _width;
    double _height;
    std::shared_ptr<const ArmorData> _target;
    std::shared_ptr<const Obtains> _obtains;
    std::shared_ptr<model::Task> _task;
    bool _unlocked = false;
    bool _built = false;

    Ref<View> _image;
    Ref<ImageURL> _picture;
    Ref<View> _craft;
    Ref<UpgradeBar> _craftBar;
    Ref<PurchaseBar> _buyBar;
    Ref<CostStrip> _costStrip;
    Ref<View> _information;
    Ref<View> _titleRow;
    Ref<Label> _title;
    Ref<Label> _classSuffix;
    Ref<Label> _description;
    Ref<Label> _bonusesTitle;
    Ref<View> _bonusHolder;
    Ref<View> _materials;
    Ref<Label> _materialsTitle;
    Ref<View> _lock;
    Ref<ProgressBlock> _progress;
    Ref<Spacer> _end;

    std::vector<Ref<BonusBlock>> _bonusRows;
    std::vector<Ref<MaterialBlock>> _materialRows;
    std::vector<Ref<RequirementBlock>> _requirementBlocks;
};

} // namespace qm
