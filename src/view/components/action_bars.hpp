#pragma once

#include "view/widgets/buttons.hpp"
#include "view/widgets/fitted_label.hpp"

namespace qm {

namespace StylizedActionBarEvent {

inline constexpr LocalEvent<> BUTTON_CLICK{"buttonClick"};

} // namespace StylizedActionBarEvent

/// The GUI textures and the formats of an action bar.
struct ActionBarLook {
    TextStyle title{};
    std::string_view back;
    std::string_view icon{};
    TextStyle label;
    ButtonLook button;
};

/// The foot of an offer: a title above a plate, and on that an icon, a label and a button, which raises
/// StylizedActionBarEvent::BUTTON_CLICK. Its setters work at any time; a new title may change its size.
class StylizedActionBar : public TexturizedSprite {
public:
    /// How the title and the plate line up.
    enum Align { LEFT, CENTER, RIGHT };
    static constexpr int LABEL_OFFSET = 20;
    /// The icon's place on the plate, and how far below the plate's middle the label stands.
    static constexpr Point ICON_OFFSET{5, 5};
    static constexpr int LABEL_DROP = 3;

    explicit StylizedActionBar(Align align = RIGHT, bool titled = true, bool iconAllowed = true)
        : _align(align), _titled(titled), _iconAllowed(iconAllowed) {}

    const std::string& titleText() const { return _titleText; }
    void setTitleText(std::string text);
    const std::string& labelText() const { return _labelText; }
    void setLabelText(std::string text);
    const std::string& buttonLabelText() const { return _buttonLabelText; }
    void setButtonLabelText(std::string text);
    bool buttonDisabled() const { return _buttonDisabled; }
    void setButtonDisabled(bool disabled);

    /// Null until it is built.
    Button* button() const { return _button.get(); }

protected:
    void visualize() override;
    virtual ActionBarLook look() const = 0;

private:
    void layOut();

    Align _align;
    bool _titled;
    bool _iconAllowed;
    std::string _titleText;
    std::string _labelText;
    std::string _buttonLabelText;
    bool _buttonDisabled = false;
    Ref<Label> _title;
    Ref<View> _plate;
    Ref<FittedLabel> _label;
    Ref<Button> _button;
};

/// Pays in crystals.
class PurchaseBar : public StylizedActionBar {
public:
    explicit PurchaseBar(Align align = CENTER, bool titled = true, bool iconAllowed = true)
        : StylizedActionBar(align, titled, iconAllowed) {}

protected:
    ActionBarLook look() const override;
};

/// Starts timed work.
class UpgradeBar : public StylizedActionBar {
public:
    using StylizedActionBar::StylizedActionBar;

protected:
    ActionBarLook look() const override;
};

class DemolishBar : public StylizedActionBar {
public:
    explicit DemolishBar(Align align = LEFT) : StylizedActionBar(align, false, false) {}

protected:
    ActionBarLook look() const override;
};

class RecommendationBar : public StylizedActionBar {
public:
    explicit RecommendationBar(Align align = CENTER) : StylizedActionBar(align, false, false) {}

protected:
    ActionBarLook look() const override;
};

} // namespace qm
