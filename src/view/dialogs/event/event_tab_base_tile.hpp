#pragma once

#include "view/widgets/texturized.hpp"

namespace qm {

/// The 720 x 165 row of the event dialog's lists: an icon on its back, a name, a description, an optional level badge
/// and separator, and for a clickable row an arrow and tap selection. The steps of its build are the subclasses' to
/// fill or replace; `visualize` runs them in a fixed order.
class EventTabBaseTile : public TexturizedSprite {
public:
    static constexpr int WIDTH = 720;
    static constexpr int HEIGHT = 165;
    static constexpr std::string_view TILE_SELECTED = "tileSelected";

    EventTabBaseTile(int descriptionSize, bool clickable, bool addSeparator)
        : _descriptionSize(descriptionSize), _clickable(clickable), _addSeparator(addSeparator) {}

    Rect localBounds() const override { return {0, 0, WIDTH, double(HEIGHT)}; }
    bool clickable() const { return _clickable; }

protected:
    void visualize() override;
    void onDispose() override;

    virtual void addIcon();
    virtual void addBorder();
    virtual void addUnitNameLabel();
    virtual void addUnitDescriptionLabel();
    /// Called once for each tap that began on the tile and ended over it.
    virtual void tileSelected() {}

    void addLevelBackground();
    void addLevelValue();
    void removeLevelBackground() { discard(_levelBackground); }
    void removeLevelValue() { discard(_levelValue); }
    void removeUnitNameLabel() { discard(_unitNameLabel); }
    void removeUnitDescriptionLabel() { discard(_unitDescriptionLabel); }
    /// The icon back's bottom, where the separator hangs from.
    double iconBottom() const;

    Ref<DisplayObject> _icon; ///< created by the subclass before `addIcon`
    Ref<Image> _backgroundIcon;
    Ref<Label> _unitNameLabel;
    Ref<Label> _unitDescriptionLabel;
    Ref<Image> _levelBackground;
    Ref<Label> _levelValue;
    Ref<Image> _separator;
    int _descriptionSize;

private:
    void onTouch(const TouchEvent& event);

    bool _clickable;
    bool _addSeparator;
    int _touchId = -1; ///< the tracked touch; -1 for none
    Ref<Quad> _touchRect;
    Ref<Image> _iconBorder;
    Ref<Button> _arrow;
};

} // namespace qm
