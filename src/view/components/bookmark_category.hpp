#pragma once

#include "platform/kit/toggles.hpp"
#include "view/widgets/texturized.hpp"

namespace qm::bookmark {

/// One category of bookmarks as a round radio button under a label, with an optional picture such as a flag. A touch
/// that begins on it selects it at once, and the group deselects the one before; then it raises `SELECTED`. A touch on
/// the selected one does nothing.
class ItemCategory : public TexturizedSprite {
public:
    static constexpr LocalEvent<> SELECTED{"selected"};
    static constexpr int LABEL_SIZE = 36;

    explicit ItemCategory(Ref<ToggleGroup> group) : _group(std::move(group)) {}

    const std::string& textValue() const { return _text; }
    void setTextValue(std::string text);
    void setTextSize(int size);
    bool enable() const;
    /// May come before the build; the button takes it when it is made.
    void setEnable(bool enabled);
    /// A picture at that offset from the button's top left corner.
    void addIcon(std::string_view texture, double x, double y);

    /// Its 1-based place in its row.
    int label = 0;

protected:
    void visualize() override;

private:
    void onTouch(const TouchEvent& event);
    void placeParts();

    Ref<ToggleGroup> _group;
    std::string _text;
    int _textSize = LABEL_SIZE;
    bool _enabled = false;
    std::vector<std::pair<std::string, Point>> _icons;
    Ref<Label> _label;
    Ref<Radio> _button;
};

} // namespace qm::bookmark
