#pragma once

#include "platform/kit/list.hpp"
#include "view/widgets/labels.hpp"
#include "view/widgets/view.hpp"

#include <string>
#include <vector>

namespace qm {

struct BoostDataObject;
class ImageURL;
class Quad;

/// What one row of the forge's lists shows, whatever it stands for.
struct ForgeRowSource {
    int classId = 0;
    std::string picture; ///< 120 pixels
    std::string caption;
    std::string description;
    int count = 0;
    bool progressed = false;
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
    /// The name and its class on one line that ends short of the arrow.
    void fitTitle();

    double _titleLine = 0;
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

/// An armour's or a material's large picture, 240 pixels on a square of its class's colour in a frame.
class ArmorPictureBlock : public View {
public:
    static constexpr double ICON_SIZE = 240;

    /// Keeps a picture that is already shown as it has loaded.
    void show(const std::string& picture, int classId);
    const std::string& pictureUrl() const;

protected:
    void onCreate() override;

private:
    Ref<Quad> _square;
    Ref<ImageURL> _picture;
};

/// One boost of an armour class: its picture in a ring, and its text with the first word in bold.
class BonusBlock : public View {
public:
    static constexpr double BLOCK_HEIGHT = 70;

    explicit BonusBlock(const BoostDataObject& boost);

    Rect localBounds() const override { return {0, 0, 360, BLOCK_HEIGHT}; }
    const std::string& captionText() const { return _caption->text(); }

protected:
    void onCreate() override;

private:
    int _id;
    double _value;
    Ref<Label> _caption;
};

/// The boost rows of a class, two to a line, from the top of the holder down.
std::vector<Ref<BonusBlock>> addBonusRows(View& holder, const std::vector<BoostDataObject>& boosts, double top,
                                          double left, double columnWidth);

namespace ArmorTiles {

/// Where a list of boost rows stands: two columns, `rowHeight` apart.
struct BonusPlace {
    double x = 0;
    double y = 0;

    bool operator==(const BonusPlace&) const = default;
};
std::vector<BonusPlace> bonusPlaces(int count, double columnWidth, double rowHeight);

} // namespace ArmorTiles

} // namespace qm
