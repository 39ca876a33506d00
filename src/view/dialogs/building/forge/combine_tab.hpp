/*
 * Holds the combine page's widgets and the small set of flags that decide what the forge may do
 * next. CombineTab is the section that the window switches to; it creates one CombineTabUI, which
 * does the work. The widgets are made in visualize(), and the accessors that return references
 * dereference them, so they may be called only after the build.
 */
#pragma once

#include "view/dialogs/building/forge/combine_widgets.hpp"
#include "view/widgets/buttons.hpp"
#include "view/widgets/empty_ui.hpp"
#include "view/widgets/texturized_movie_clip.hpp"
#include "view/windows/section.hpp"

namespace qm {

// Declaring the type is enough here, since the class only keeps a shared pointer to it.
struct MaterialData;

/// Combining materials: the player's materials as tiles under a class filter, and the forge where four pieces of the
/// chosen one merge into one of the next class. The manager checks the price; the merge plays at once.
class CombineTabUI : public TexturizedSprite {
public:
    static constexpr int TRIGGER_FRAME = 5; ///< counted from 0
    // Both the number of slots drawn and the number of pieces needed before a merge plays. The
    // list of centres in visualize() has to have as many entries.
    static constexpr int SLOTS = 4;

    CombineTabUI(double width, double height) : _width(width), _height(height) {}

    void updateTiles();

    // What a test reads.
    const std::vector<CombineTileInfo>& tiles() const { return _tilesInfo; }
    List<CombineTileInfo>& strip() const { return *_list; }
    CombineComboBox& filter() const { return *_filter; }
    const std::optional<CombineTileInfo>& selection() const { return _currentItemData; }
    bool isCombining() const { return _isCombining; }
    bool combineEnabled() const { return _combineEnabled; }
    bool showsArea() const { return _area->visible(); }
    bool showsNoMaterial() const { return _noMaterial->visible(); }
    bool showsMaximum() const { return _maximum->visible(); }
    bool showsConversion() const { return _conversion->visible(); }
    // Stays 0 after a choice until the first light reaches TRIGGER_FRAME.
    int slotIcons() const { return static_cast<int>(_slotIcons.size()); }
    int visibleSlots() const;
    Button& combineButton() const { return *_combine; }
    Button& shopButton() const { return *_shop; }
    TexturizedMovieClip& mergeAnimation() const { return *_merge; }
    TexturizedMovieClip& slotAnimation(int index) const { return *_slotAnimations[index]; }

protected:
    void visualize() override;

private:
    struct SlotPlace {
        Point center;
    };

    void addTilesByType(int filter);
    void updateNoItems();
    void onTileSelected();
    void clearMaterialIconsListeners();
    void setBack(int classId);
    void updateConvertPanel();
    void playAnimation();
    void enterFrameHandler();
    void completeHandler();
    void combine();
    void mainAnimComplete();
    void onFilter(int id);
    void openShop();
    void setButtonEnable(bool enabled);
    Ref<ImageURL> growIcon(const std::string& url, Point center, double scale, double side);

    double _width;
    double _height;
    // The id of the filter's row, set by onFilter(); 5 replaces the forge with the plug for the
    // highest class.
    int _classId = 0;
    std::vector<CombineTileInfo> _tilesInfo;
    // A copy of the tile taken when it was picked, not a pointer into _tilesInfo, which is
    // replaced whenever the stock changes.
    std::optional<CombineTileInfo> _currentItemData;
    // The rules' record for _currentItemData, set and cleared together with it. It can be null
    // while a tile is chosen, if the rules have no such material.
    std::shared_ptr<const MaterialData> _currentData;
    bool _canUpgrade = false;
    // True from the start of the merge clip to its end; onTileSelected() and combine() do nothing
    // meanwhile.
    bool _isCombining = false;
    // Keeps the frame handler from adding the icons a second time for the same choice.
    bool _isIconsCreated = false;
    bool _watching = false;
    bool _combineEnabled = false;

    Ref<CombineComboBox> _filter;
    Ref<Image> _separator;
    Ref<List<CombineTileInfo>> _list;
    Ref<View> _area;
    Ref<Label> _description;
    Ref<View> _conversion;
    Ref<Image> _leftBadge;
    Ref<Image> _rightBadge;
    Ref<ImageURL> _leftIcon;
    Ref<ImageURL> _rightIcon;
    Ref<Label> _leftLabel;
    Ref<Label> _rightLabel;
    Ref<Image> _arrow;
    std::vector<std::vector<Ref<Image>>> _tiers; ///< by class less one: the four slots' images and the centre's
    // In the coordinates of _area, with the same index as _slotAnimations.
    std::vector<Point> _slotCenters;
    Point _centre;
    std::vector<Ref<TexturizedMovieClip>> _slotAnimations;
    std::vector<Ref<ImageURL>> _slotIcons;
    Ref<TexturizedMovieClip> _merge;
    Ref<ImageURL> _resultIcon;
    Ref<Button> _combine;
    Ref<Button> _shop;
    Ref<EmptyUI> _noMaterial;
    Ref<EmptyUI> _maximum;
};

class CombineTab : public Section {
public:
    void clickBackHandler() override { applyTabHandler(-1); }
    CombineTabUI* ui() const { return _ui.get(); }

protected:
    void visualize() override;
    void onActivate() override;

private:
    Ref<CombineTabUI> _ui;
};

} // namespace qm
