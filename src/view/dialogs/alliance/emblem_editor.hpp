#pragma once

#include "platform/base/bitmap.hpp"
#include "platform/kit/scroll_container.hpp"
#include "view/widgets/texturized.hpp"
#include "view/widgets/texturized_controls.hpp"

#include <array>
#include <optional>

namespace qm {

class LoaderBaseEX;
class PurchaseBar;
class RecommendationBar;

/// The events of the founding form. All bubble and carry nothing.
namespace CreateAllianceTabEvent {
inline constexpr BubblingEvent<> CREATE_CLICK{"createClick"};
inline constexpr BubblingEvent<> CHECK_NAME{"checkName"};
inline constexpr BubblingEvent<> CHECK_TAG{"checkTag"};
} // namespace CreateAllianceTabEvent

/// The choice made for one layer type; `color` is 1 where the layer has none.
struct ArmsData {
    int type = 0;
    int id = 0;
    int color = 1;
};

namespace EmblemComponentSwitchEvent {
/// Carries the switch's id: 0 up, 1 down.
inline constexpr BubblingEvent<int> SWITCH{"switch"};
} // namespace EmblemComponentSwitchEvent

/// One entry of a column: a part's picture on its back, or for the colour column a swatch.
class EmblemComponentIcon : public TexturizedSprite {
public:
    static constexpr int TILE_SIZE = 115;

    EmblemComponentIcon(int id, int type, int color = 1) : _id(id), _type(type), _color(color) {}

    int id() const { return _id; }
    int type() const { return _type; }
    int color() const { return _color; }
    void setColor(int color);
    bool selected() const { return _selected; }
    void setSelected(bool selected) { _selected = selected; }
    /// The picture's address, empty for a swatch.
    std::string pictureUrl() const;

    double width() const override { return TILE_SIZE; }
    double height() const override { return TILE_SIZE; }

protected:
    void visualize() override;

private:
    void showPicture();

    int _id;
    int _type;
    int _color;
    bool _selected = false;
    Ref<ImageURL> _picture;
};

/// An arrow over or under a column.
class EmblemComponentSwitch : public TexturizedSprite {
public:
    EmblemComponentSwitch(int id, double width, double height, std::string_view arrow)
        : _id(id), _width(width), _height(height), _arrow(arrow) {}

    int id() const { return _id; }
    double width() const override { return _width; }
    double height() const override { return _height; }

protected:
    void visualize() override;

private:
    int _id;
    double _width;
    double _height;
    std::string_view _arrow;
    Ref<Quad> _highlight;
};

/// The scrolling entries of one layer type, the chosen one under the frame in the middle.
class ScrollableEmblemComponentList : public Texturized<ScrollContainer> {
public:
    struct Choice {
        int id = 0;
        int type = 0;
        int color = 1;
    };
    /// Raised for every layer type, not only colours.
    static constexpr BubblingEvent<Choice> TILE_SELECT{"colorChange"};
    static constexpr double FIRST_TOP = 145;
    static constexpr double STEP = 130;

    ScrollableEmblemComponentList(int id, int type, double width, double height)
        : _id(id), _type(type), _width(width), _height(height) {}

    /// The number of entries of each layer type.
    static int lengthOf(int type);

    int id() const { return _id; }
    int type() const { return _type; }
    int selectedIndex() const { return _selectedIndex; }
    int length() const { return lengthOf(_type); }
    /// Every entry exists from the start; each is put in the list a few frames later, nearest the chosen one first.
    bool built() const { return !_tiles.empty(); }
    /// Whether every entry is in the list.
    bool complete() const { return _shown == _tiles.size(); }
    /// `updatePage` applies the index even when it is the chosen one.
    void selectIndex(int index, bool updatePage = false);
    void selectRandomTile();
    /// Every form tile takes the colour.
    void updateColor(int color);
    const std::vector<Ref<EmblemComponentIcon>>& tiles() const { return _tiles; }
    /// Where the list scrolls to put an entry under the frame.
    double scrollFor(int index) const;

protected:
    void onCreate() override;
    void visualize() override;

private:
    int _id;
    int _type;
    double _width;
    double _height;
    /// Puts up to `count` of the entries that are not in the list yet into it, the nearest to the chosen one first.
    void showTiles(std::size_t count);
    void showSomeTiles();
    /// When the list comes to rest away from the chosen entry.
    void settleOnNearest();

    int _selectedIndex = 0;
    bool _applied = false;
    std::vector<Ref<EmblemComponentIcon>> _tiles;
    std::vector<bool> _inList;
    std::size_t _shown = 0;
    Token _showing;
};

/// One column: its up arrow, its list and its down arrow.
class EmblemComponentContainer : public TexturizedSprite {
public:
    EmblemComponentContainer(int id, int type, double width, double listHeight, double switchHeight)
        : _id(id), _type(type), _width(width), _listHeight(listHeight), _switchHeight(switchHeight) {}

    int id() const { return _id; }
    int type() const { return _type; }
    ScrollableEmblemComponentList* emblemComponentList() const { return _list.get(); }
    EmblemComponentSwitch* upArrow() const { return _up.get(); }
    EmblemComponentSwitch* downArrow() const { return _down.get(); }

protected:
    void visualize() override;

private:
    int _id;
    int _type;
    double _width;
    double _listHeight;
    double _switchHeight;
    Ref<EmblemComponentSwitch> _up, _down;
    Ref<ScrollableEmblemComponentList> _list;
};

/// The lower half of the founding form: the preview of the emblem, a column for each of form, colour, frame and logo,
/// the price and the create button. It keeps the layers' pictures as they load, and composes them on request.
class EmblemEditorBlock : public TexturizedSprite {
public:
    static constexpr std::array LIST_TYPES{1, 2, 3, 4};
    static constexpr int SIZE = 120;
    static constexpr double WIDTH = 720;
    static constexpr double LIST_HEIGHT = 400;

    /// The entry chosen of each layer type, in the order of `LIST_TYPES`; 0 for none.
    using Entries = std::array<int, LIST_TYPES.size()>;

    /// It starts with the `kept` entries when it has one of every layer type, such as those of the editor that the
    /// form had before; else with a random emblem.
    explicit EmblemEditorBlock(int offset, Entries kept = {}) : _offset(offset), _kept(kept) {}

    /// A new picture of the layers stored now, or null while none is.
    std::shared_ptr<Bitmap> armsBitmap() const;
    /// Whether a layer's picture is on its way.
    bool loading() const;
    /// What a tap on the create button does: it raises "createClick" now, or once the loads under way have ended.
    void requestCreate();
    /// Draws every column anew.
    void generateRandomLogo();

    const std::optional<ArmsData>& choice(int type) const { return _choices.at(type - 1); }
    Entries entries() const;
    const std::vector<Ref<EmblemComponentContainer>>& columns() const { return _columns; }
    /// The layer's stored picture, null while it has none: 0 form, 1 frame, 2 logo.
    const std::shared_ptr<const Bitmap>& storedLayer(int layer) const { return _layers.at(layer).stored; }
    DisplayObject* preview() const { return _preview.get(); }
    PurchaseBar* purchaseBar() const { return _purchase.get(); }
    RecommendationBar* recommendationBar() const { return _advice.get(); }

    double width() const override { return WIDTH; }

protected:
    void visualize() override;
    void onRemovedFromStage() override;

private:
    struct Layer {
        Ref<Sprite> holder;
        std::shared_ptr<const Bitmap> stored;
        Ref<LoaderBaseEX> load;
        Token fade;
    };

    void onChoice(const ScrollableEmblemComponentList::Choice& choice);
    void redraw(int layer, std::string url);
    void onLoadEnded();

    int _offset;
    Entries _kept;
    std::array<std::optional<ArmsData>, 4> _choices;
    std::array<Layer, 3> _layers;
    bool _createPending = false;
    Ref<RecommendationBar> _advice;
    Ref<Sprite> _preview;
    Ref<PurchaseBar> _purchase;
    std::vector<Ref<EmblemComponentContainer>> _columns;
};

} // namespace qm
