#pragma once

#include "view/widgets/fitted_text.hpp"
#include "view/windows/base_panel.hpp"

namespace qm {

/// A button of a bottom bar. It looks pressed while it is selected, which the bar alone decides.
class ButtonPanelButton : public ViewOf<Button> {
public:
    ButtonPanelButton(Skin up, Texture down) : ViewOf(std::move(up), down), _down(std::move(down)) {}

protected:
    void onCreate() override;

private:
    Texture _down;
};

/// The band along the bottom edge: a left slot, which closes the dialogs while any is open, and six buttons that open
/// the big ones. It lies on the dialogs' layer, and carries the chat strip.
class BottomBar : public BasePanel {
public:
    static constexpr int HEIGHT = 108;

    int layer() const override { return UILayerManager::CENTER_LAYER; }
    /// Stands the strip on the bar. It is only a guest here, and outlives the bar.
    void dock(const Ref<DisplayObject>& strip);
    /// The unread mails that the mail button's badge tells of, 0 while it is hidden.
    int unreadShown() const { return _unreadShown; }

protected:
    /// From left to right.
    enum Slot { FIRST, ITEMS, MAIL, ALLIANCE, CAMP, MENU, SLOTS };

    /// A button's name and its two textures.
    struct Face {
        std::string_view name, up, down;
    };

    void visualize() override;
    void onDispose() override;

    virtual Face leftFace() const = 0;
    virtual Face firstFace() const = 0;
    virtual void onLeftButton() = 0;
    virtual void onButton(Slot slot);
    virtual void onPanelOpened(const std::string& /*name*/) {}
    virtual void onLastDialogClosed(const std::string& name) = 0;
    virtual void showLeftSlot(bool dialogOpen);

    static bool isDialogOpen();
    static void leaveForWorld();
    /// Closes every dialog and opens that one, unless it is open already. Tells whether it did.
    static bool switchTo(std::string_view dialog);
    /// The button that opens this dialog on both bars.
    static std::optional<Slot> slotOf(std::string_view dialog);

    void setSelected(Slot slot, bool selected) { _buttons[slot]->setSelected(selected); }

    Ref<View> _bar;

private:
    void addButtons();
    void addMailCounter();
    void onPanelChange(const std::string& name, bool opened);
    void closePanelDialogHandler();
    void openTrainingCamp();
    void updateMailCounterHandler();
    void updateAllianceHandler();

    std::array<Ref<ButtonPanelButton>, SLOTS> _buttons;
    Ref<Button> _leftButton, _closeButton;
    Ref<Sprite> _mailBadge;
    Ref<FittedText> _mailCount;
    int _unreadShown = 0;
    Ref<View> _allianceMark; ///< the emblem, or the picture of none
    Ref<Image> _noAlliance;
    Ref<ImageURL> _emblem;
    Weak<DisplayObject> _guest;
};

/// The city's bar: it leads to the world map and to the building shop.
class BottomPanel : public BottomBar {
protected:
    Face leftFace() const override { return {"worldButton", "LeftPanelButtonUp", "LeftPanelButtonDown"}; }
    Face firstFace() const override { return {"buildButton", "buildUp", "builddown"}; }
    void onLeftButton() override;
    void onButton(Slot slot) override;
    void onPanelOpened(const std::string& name) override;
    void onLastDialogClosed(const std::string& name) override;
};

/// The bar of both maps: it leads on from the world to the alliance map to the city, has the bookmarks, shows the
/// coordinates in view, and slides away in full screen.
class WorldNavigationPanel : public BottomBar {
protected:
    void initialize() override;
    void visualize() override;
    Face leftFace() const override;
    Face firstFace() const override { return {"bookmarksButton", "bookmarkUpp2", "bookmarkDown"}; }
    void onLeftButton() override;
    void onButton(Slot slot) override;
    void onLastDialogClosed(const std::string& name) override;
    void showLeftSlot(bool dialogOpen) override;

private:
    void deselectAll();
    void showCoordinates(Point position);

    Ref<View> _coordinatesBox;
    Ref<FittedText> _coordinates;
};

} // namespace qm
