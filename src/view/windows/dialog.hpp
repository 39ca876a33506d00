#pragma once

#include "view/windows/panel.hpp"

namespace qm {

class ButtonSkin;
class HintBorderEX;
struct HelpUpdate;

/// A classic dialog. Esc and a click on its background close it, unless it forbids that. An override of `open` calls
/// its base's first, one of `close` last.
class Dialog : public PopupPanel {
public:
    int layer() const override { return PanelManager::DIALOG; }
    bool allowExitEsc() const { return _allowExitEsc; }
    void setAllowExitEsc(bool allow) { _allowExitEsc = allow; }

    /// For the window manager.
    void keyDownHandler(const KeyInput& key) { keyDown(key.code); }

    /// Saves a picture of the clip on a plain ground; by default the dialog's layout at the panel's size.
    void print(DisplayPtr template_ = nullptr, int width = -1, int height = -1, Color color = 0xBCBCBC);
    /// Makes the screenshot, help and info buttons from whichever of these children the clips have: "btnScreen",
    /// "btnHelp" and "btnInfo" in `infoTemplate`, or else "helper", "helper2" and "screen" in the layout.
    virtual void initHelper(Ref<Sprite> template_ = nullptr, bool screen = true, Ref<Sprite> infoTemplate = nullptr);
    /// The help button's hint.
    void setHelpText(std::string text);

protected:
    void open() override;
    void close() override;

    virtual void keyDown(int /*keyCode*/) {}
    virtual void infoDialogClickHandler() {}
    virtual void printWindowHandler() { print(); }
    virtual void updateHelpHandler(const HelpUpdate& update);
    virtual void clickBackgroundHandler();

    /// The layout, set by the subclass.
    Ref<Sprite> _templateBase;
    bool _allowExitEsc = true;

private:
    void makeScreenButton(const Sprite* clip);

    Ref<ButtonSkin> _btnScreen, _btnHelp, _btnInfo;
    Ref<HintBorderEX> _screenHint, _helpHint, _infoHint;
};

} // namespace qm
