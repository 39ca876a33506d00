#pragma once

#include "view/widgets/classic/hover_hint.hpp"

namespace qm {

struct ArmorData;
class VectorText;

/// Describes a weapon, armour or helmet beside its target: type, name, class and the bonuses of its class. The panel
/// opens below the target, or above it where the screen ends.
class ArmorHint : public HoverHint {
public:
    static constexpr Color BOOST_COLOR = 0xDCA227;
    static constexpr double BOOST_LINE_HEIGHT = 17.5;

    /// The layer of every armour hint; the application sets the overlay when the game starts.
    static void setTarget(Weak<Sprite> layer) { _layer = std::move(layer); }

    ArmorHint(Weak<DisplayObject> target, std::shared_ptr<const ArmorData> armorData)
        : HoverHint(std::move(target)), _armorData(std::move(armorData)) {}

protected:
    void onCreate() override;
    void placePanel(Point origin, const DisplayObject& target) override;

private:
    void fill();

    static inline Weak<Sprite> _layer;

    std::shared_ptr<const ArmorData> _armorData;
};

/// A caption over a description beside its target, with the might of a legendary achievement under the description.
class LegendaryHint : public HoverHint {
public:
    static constexpr std::string_view DIRECTION_TOP = "top";
    static constexpr std::string_view DIRECTION_BOTTOM = "bottom";

    /// The layer of every legendary hint; the application sets the overlay when the game starts.
    static void setTarget(Weak<Sprite> layer) { _layer = std::move(layer); }

    /// An `id` above 0 names the achievement whose might is shown. `x` and `y` shift the panel from the target; with
    /// a direction other than "top" it hangs below.
    LegendaryHint(int id, std::string caption, std::string description, double x, double y, Weak<DisplayObject> target,
                  std::string_view direction = DIRECTION_TOP, bool bold = true)
        : HoverHint(std::move(target)),
          _id(id),
          _caption(std::move(caption)),
          _description(std::move(description)),
          _position(x, y),
          _direction(direction),
          _bold(bold) {}

    void setCaption(std::string caption);
    void setDescription(std::string description);

protected:
    void onCreate() override;
    void placePanel(Point origin, const DisplayObject& target) override;

    /// Makes the panel.
    virtual Ref<Sprite> init();
    VectorText* captionTextField() const;
    VectorText* descriptionTextField() const;
    /// The centre piece follows the description, and the bottom piece the centre.
    virtual void updateSize();

private:
    static inline Weak<Sprite> _layer;

    int _id;
    std::string _caption;
    std::string _description;
    Point _position;
    std::string _direction;
    bool _bold;
};

} // namespace qm
