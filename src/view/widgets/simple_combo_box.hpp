#pragma once

#include "view/widgets/image_frames.hpp"
#include "view/widgets/texturized_controls.hpp"

namespace qm {

/// How wide a drop-down's rows are, and the separator under each.
struct ComboBoxLook {
    int width = 342;
    std::string_view separator = "separator_small";
    int separatorWidth = 342;
    double separatorDrop = 0; ///< how far the separator's bottom lies below the row
};

/// One row of a drop-down.
struct ComboBoxRow {
    std::string text;
    int id = 0;
    /// Whatever else the owner tells by a row, such as a range of levels or a class.
    std::vector<int> data{};
    bool hideSeparator = false;
};

/// A row of the open list, which lies unscaled on the stage and so scales its parts itself.
class SimpleComboBoxItem : public ListItemRenderer {
public:
    static constexpr int HEIGHT = 50;

    using Look = ComboBoxLook;

    explicit SimpleComboBoxItem(bool formatted, Look look = {}) : _formatted(formatted), _look(look) {}

    virtual void setData(const ComboBoxRow& row);

protected:
    void initialize() override;

    /// In logical units.
    Ref<View> _parts;

private:
    bool _formatted;
    Look _look;
    Ref<BitmapText> _text;
    Ref<Image> _separator;
};

/// The backdrop of the open list.
class PickerListBackground : public ImageBackground {
public:
    using ImageBackground::ImageBackground;

protected:
    void visualize() override {
        build("background_4_ccc", "pickerlist_side", "pickerlist_side_top", "pickerlist_side_bottom");
    }
};

/// The picker inside a SimpleComboBox, with its skins and rows.
class PickerListUpdated : public TexturizedPickerList<ComboBoxRow> {
public:
    static constexpr int WIDTH = 342;

    explicit PickerListUpdated(bool formatted = false, SimpleComboBoxItem::Look look = {},
                               std::string_view buttonSkin = {})
        : _formatted(formatted), _look(look), _buttonSkin(buttonSkin) {}

    /// Sizes the open list's backdrop for the rows that there are now.
    virtual void updateBackground();

protected:
    void visualize() override;

    bool _formatted;

private:
    void dressButton();

    SimpleComboBoxItem::Look _look;
    /// Without one, the radar's: a closed and an open state, each pressed or not.
    std::string_view _buttonSkin;
};

/// A row's text as its label sets it. Formatted, the word that holds the row's number (the first word in a row
/// without one) is wide and the rest narrow; a text of one word is narrow whole.
std::string rowMarkup(const std::string& text, bool formatted);

/// A drop-down. When it is formatted, each text's word with its number is set in the wide font and the rest in the
/// narrow one.
///
///     _filter = add<SimpleComboBox>();
///     _filter->addItem(title, id);
///     _filter->updateBackground();
///     _filter->selectIndex(0);
///     listen(_filter, SimpleComboBox::ITEM_CHANGE, &RatingTab::onFilter);
class SimpleComboBox : public Sprite {
public:
    /// Another row was selected, by a tap or by `selectIndex`.
    static constexpr LocalEvent<ComboBoxRow> ITEM_CHANGE{"itemChange"};

    explicit SimpleComboBox(bool formatted = false) : _formatted(formatted) {}

    /// Of the row last selected; 0 before that.
    int id() const { return _id; }
    /// It selects nothing.
    void addItem(std::string text, int id, std::vector<int> data = {}, bool hideSeparator = false);
    void removeAll();
    /// An index without a row clears the selection.
    void selectIndex(int index) { _list->setSelectedIndex(index); }
    /// After the last `addItem`.
    void updateBackground() { _list->updateBackground(); }

protected:
    void onCreate() override;
    /// A subclass may bring a picker with other rows.
    virtual Ref<PickerListUpdated> makeList() const { return make<PickerListUpdated>(_formatted); }
    virtual void list_changeHandler();

    Ref<PickerListUpdated> _list;
    int _id = 0;

private:
    bool _formatted;
};

} // namespace qm
