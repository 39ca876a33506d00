#pragma once

#include "platform/kit/list.hpp"
#include "view/widgets/buttons.hpp"

namespace qm {

/// A tab with a golden title, which turns blue while it is pressed or selected.
class SkinnableTabButton : public SkinnableButton {
public:
    /// It takes the size only if both sides are above 0.
    SkinnableTabButton(int index, std::string label, int tabWidth = 0, int tabHeight = 0)
        : SkinnableButton(index, std::move(label)), _firstSize(tabWidth, tabHeight) {}

    int fontSize() const { return _fontSize; }
    void setFontSize(int size);

protected:
    void onCreate() override;
    void initLabel() override;

    int _fontSize = 30;

private:
    Size _firstSize;
};

/// One tab of a DialogTabsBar.
class DialogTabButton : public SkinnableTabButton {
public:
    DialogTabButton(int index, std::string label, int viewType, int tabWidth = 0, int tabHeight = 0)
        : SkinnableTabButton(index, std::move(label), tabWidth, tabHeight), _viewType(viewType) {}

    /// It has been built, on a stage now or not.
    bool visualized() const { return _visualized; }
    /// Shows or hides the line under it.
    void updateSeparator(bool visible);

protected:
    void visualize() override;
    void initStates() override;

    int _viewType;

private:
    Ref<Image> _separator;
    bool _visualized = false;
};

/// A tab as the row of a list, such as a category of the item shop. Its item is its title, or has that as `text`.
class ItemDialogTab : public ListItemRenderer {
public:
    static constexpr int MIN_TAB_HEIGHT = 85;
    static constexpr int TAB_SPACE = 30;

    ItemDialogTab(Texture up, Texture down, Texture separator)
        : _up(std::move(up)), _down(std::move(down)), _separatorTexture(std::move(separator)) {}

    /// The height of each of that many tabs in a list.
    static int tabHeight(double listHeight, int items);

    void setData(const std::string& text);
    void setData(const auto& item)
        requires requires { item.text; }
    {
        setData(item.text);
    }

protected:
    void initialize() override;
    void refresh() override;

private:
    Texture _up, _down, _separatorTexture;
    Ref<Image> _separator;
};

} // namespace qm
