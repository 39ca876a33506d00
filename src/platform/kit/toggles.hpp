#pragma once

#include "platform/kit/button.hpp"

namespace qm {

/// A button that a tap selects and deselects.
class ToggleButton : public Button {
public:
    ToggleButton() { setToggle(true); }
    ToggleButton(Skin up, Skin selected);
};

/// A toggle button whose two pictures are its icon, so that a label stands beside them.
class CheckBox : public ToggleButton {
public:
    CheckBox() : CheckBox({}, {}) {}
    CheckBox(Skin unchecked, Skin checked);
};

/// A check box that a tap never deselects. Its group does that.
class Radio : public CheckBox {
public:
    using CheckBox::CheckBox;

protected:
    void trigger() override;
};

/// Keeps at most one of its buttons selected. It does not own them, and a disposed one no longer counts.
class ToggleGroup : public Object {
public:
    Signal<> changed;

    /// While on, as it is at first, the first button added is selected and the selected one cannot be switched off.
    void setSelectionRequired(bool required) { _required = required; }
    void add(const Ref<Button>& button);
    void remove(const Ref<Button>& button);

    Button* selected() const { return _selected.get(); }
    /// In the order of adding; -1 is none.
    int selectedIndex() const;
    void setSelectedIndex(int index);

private:
    struct Member {
        Weak<Button> button;
        Token listener;
    };

    void select(Button* button);
    void onMemberChange(Button& button);

    std::vector<Member> _members;
    Weak<Button> _selected;
    bool _required = true;
};

/// A thumb that a tap or a drag moves between off, on the left, and on. It raises Events::CHANGE.
class ToggleSwitch : public Control {
public:
    ToggleSwitch() = default;
    ToggleSwitch(Skin offTrack, Skin onTrack, Skin thumb);

    /// The tracks fill the control. The on track, which may be missing, is uncovered left of the thumb.
    void setSkins(Skin offTrack, Skin onTrack, Skin thumb);
    /// Each shows on the side that the thumb leaves free.
    void setLabels(std::string off, std::string on, const TextStyle& style);

    bool isSelected() const { return _selected; }
    /// Jumps, where a tap glides.
    void setSelected(bool selected) { moveTo(selected, 0); }

protected:
    void onCreate() override;
    Size measure() const override;
    void refresh() override;

private:
    void onTouch(const TouchEvent& event);
    void moveTo(bool selected, double seconds);
    double travel() const;

    Skin _offTrack, _onTrack, _thumb;
    Ref<Sprite> _offSide = make<Sprite>();
    Ref<Sprite> _onSide = make<Sprite>();
    Ref<BitmapText> _offLabel = _offSide->add<BitmapText>();
    Ref<BitmapText> _onLabel = _onSide->add<BitmapText>();
    double _share = 0; ///< of the thumb's way toward on
    Token _glide;
    bool _selected = false;
    bool _dragging = false;
};

} // namespace qm
