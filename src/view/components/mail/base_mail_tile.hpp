#pragma once

#include "game/core/events/mail.hpp"
#include "platform/kit/list.hpp"
#include "view/components/mail/base_mail_data.hpp"
#include "view/widgets/texturized.hpp"

#include <functional>

namespace qm {

class MailTileRenderer;

/// One item of a mail list: its row model under the field name that the renderer reads.
struct MailListItem {
    std::shared_ptr<BaseMailData> mailTileData;
};

/// What every row of the mail lists shares: the content that slides aside in edit mode for a check mark, the unread
/// marker, the date, the separator, an optional delete button, and the passing of touches to the row. A subclass sets
/// its size and list in its constructor, puts its texts and picture in `_movableContainer`, and applies its model in
/// `update` after the base's.
class BaseMailTile : public TexturizedSprite {
public:
    static constexpr double XPOS_DEFAULT_STATE = 15;
    static constexpr double XPOS_EDIT_STATE = 85;
    static constexpr double EDIT_TWEEN_DURATION = 0.5;
    /// Where the check mark stands in edit mode.
    static constexpr double RADIO_X = 25;
    /// How far below the row's middle its edit buttons stand, so that they keep clear of the date above them.
    static constexpr double EDIT_BUTTONS_DROP = 10;
    static constexpr Color UNREAD_COLOR = 0xC69946;
    /// Enough to tell the row apart, little enough to keep its texts easy to read.
    static constexpr double UNREAD_ALPHA = 0.45;

    static TextureNames TEXTURE_NAMES();

    const std::shared_ptr<BaseMailData>& data() const { return _data; }
    /// Keeps the model and applies it, now or once the tile has built itself.
    void setData(std::shared_ptr<BaseMailData> data);
    const Rect& tileSize() const { return _tileSize; }
    int typeIndex() const { return _typeIndex; }
    bool isEditState() const { return _isEditState; }

    void showSeparator(bool show);
    void setSelections(bool state);
    /// The row that hosts the tile.
    void setRendedrer(MailTileRenderer* renderer);

protected:
    TextureNames listTextureNames() const override { return TEXTURE_NAMES(); }
    /// Builds the shared parts, then applies the model. Subclasses extend `initialize` and `update`, not this.
    void visualize() override;
    void onDispose() override;

    /// Builds the shared parts; a subclass calls it first.
    virtual void initialize();
    /// Applies the model's shared part; a subclass returns without a model, else calls it first.
    virtual void update();
    /// Brings every part to the current edit state; a subclass calls it first and adds its own fades.
    virtual void tweenElementsOnEditModeToggled(bool tween);
    /// The delete button, for the tiles that want one. It goes on the list of buttons whose touches are their own.
    virtual void addDeleteButton();
    virtual void deleteButton_triggeredHandler();

    /// Places an element; width and height only when above 0.
    template <class T>
    Ref<T> addElement(Sprite& container, Ref<T> element, double x, double y, double width = -1, double height = -1) {
        element->setPosition({x, y});
        if (width > 0) element->setWidth(width);
        if (height > 0) element->setHeight(height);
        return container.addChild(std::move(element));
    }
    /// Takes it off its parent and disposes it.
    void removeElement(Ref<DisplayObject>& element);
    /// Fades to transparent and hides at the end, or shows and fades in, in the slide's time; or at once.
    void fade(DisplayObject& view, bool show, bool tween);
    /// Its touches do not reach the row.
    void ignoreTouches(DisplayPtr button) { _ignoreTouchButtonsList.push_back(button.get()); }
    /// Whether a touch may act on the row's own parts, rather than only select it: outside edit mode.
    bool actsOnTouch() const { return !_isEditState; }
    /// True while the touch in progress, which began over `view`, has been acted on by one of the tile's own parts,
    /// so that the row is not opened for it too.
    void claimTouch() { _touchClaimed = true; }

    std::shared_ptr<BaseMailData> _data;
    Ref<Sprite> _movableContainer;
    Ref<Quad> _unreadIndicator;
    Ref<Button> _radioButton;
    Ref<Image> _separator;
    Ref<Label> _dateLabel;
    Ref<Button> _deleteBtn;
    int _typeIndex = 0;
    Weak<MailTileRenderer> _renderer;
    bool _isEditState = false;
    bool _isMailTile = true;
    Rect _tileSize{0, 0, 768, 145};
    std::vector<DisplayObject*> _ignoreTouchButtonsList;

private:
    friend class MailTileRenderer;

    void onEditModeToggle(const MailEditMode& mode);
    void onTouch(const TouchEvent& event, const DisplayEvent& delivery);

    bool _built = false;
    bool _showSeparator = true;
    bool _touchClaimed = false;
    std::vector<Token> _slides;
};

/// The row of a mail list: it hosts one tile of the class that it was made with, shows the row's selection on it, and
/// takes the presses that the tile lets through.
class MailTileRenderer : public ListItemRenderer {
public:
    using Factory = std::function<Ref<BaseMailTile>()>;

    explicit MailTileRenderer(Factory factory) : _factory(std::move(factory)) {}

    template <std::derived_from<BaseMailTile> Tile>
    static Factory of() {
        return [] { return make<Tile>(); };
    }

    /// Null until the row first reaches a stage.
    BaseMailTile* tile() const { return _tile.get(); }
    /// The name of the item field that holds the model; the list sets it, and the renderer reads that field.
    std::string mailTileData = "mailTileData";

    void setData(const MailListItem& item);
    void setSelected(bool selected) override;

protected:
    void onCreate() override;
    Size measure() const override;
    void trigger() override;

private:
    Factory _factory;
    Ref<BaseMailTile> _tile;
};

} // namespace qm
