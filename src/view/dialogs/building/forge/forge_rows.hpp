#pragma once

#include "platform/kit/list.hpp"
#include "view/dialogs/building/forge/forge_rules.hpp"
#include "view/widgets/labels.hpp"
#include "view/widgets/view.hpp"

namespace qm {

/// What one row of the forge's lists shows, whatever it stands for.
struct ForgeRowSource {
    int classId = 0;
    std::string picture; ///< 120 pixels
    std::string caption;
    std::string description;
    int count = 0;
    bool progressed = false;
};

/// A row of the recipe list.
struct RecipeRowData {
    std::shared_ptr<const ArmorData> armorData;
    bool isProgressed = false;
};

/// A row of the inventory: an armour's first piece, or a material in one class.
struct InventoryRowData {
    std::shared_ptr<model::ArmorInfo> armor;
    CombineTileInfo material;
};

/// The forge's list row: the picture on a square of its class's colour, the name with the class, the description, the
/// count held, the mark of a craft under way and an arrow.
class ForgeItemRow : public ListItemRenderer {
public:
    static constexpr double HEIGHT = 160;
    static constexpr double WIDTH = 768;

    void show(const ForgeRowSource& source);

    const std::string& captionText() const { return _name->text(); }
    const std::string& descriptionText() const { return _description->text(); }
    bool showsCount() const { return _strip->visible(); }
    const std::string& countText() const { return _count->text(); }
    bool showsProgress() const { return _progress->visible(); }

protected:
    void initialize() override;
    Size measure() const override { return {WIDTH, HEIGHT}; }

private:
    Ref<View> _parts;
    Ref<Image> _separator;
    Ref<Quad> _square;
    Ref<ImageURL> _picture;
    Ref<MeasurableLabel> _name;
    Ref<Label> _class;
    Ref<Label> _description;
    Ref<Quad> _strip;
    Ref<Label> _count;
    Ref<Image> _progress;
};

class RecipeTile : public ForgeItemRow {
public:
    void setData(const RecipeRowData& row);
};

class InventoryTile : public ForgeItemRow {
public:
    void setData(const InventoryRowData& row);
};

} // namespace qm
