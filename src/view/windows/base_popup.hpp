#pragma once

#include "game/services/sound/sound_data.hpp"
#include "view/widgets/buttons.hpp"
#include "view/windows/base_panel.hpp"

namespace qm {

/// The window of a pop-up: a background, a title and a close button. The pop-up's content goes into it.
class BasePopupUI : public View {
public:
    explicit BasePopupUI(std::string_view background) : _backgroundName(background) {}

    /// The background's, whatever has been added since.
    Rect area() const { return _background->bounds(); }
    const Ref<Button>& close() const { return _close; }
    void setCloseVisible(bool visible);
    /// Centred, and made smaller if it would reach the close button.
    void setTitle(std::string text);
    const Ref<Label>& title() const { return _title; }
    /// Makes the window lower than its picture, which stretches between its title beam and its foot; a height beyond
    /// the picture's leaves it as it is.
    void setAreaHeight(double height);
    /// Of the picture itself.
    double fullHeight() const;

protected:
    void onCreate() override;

private:
    std::string_view _backgroundName;
    Ref<Image> _background;
    Ref<Image> _closeBack;
    Ref<Button> _close;
    Ref<Label> _title;
};

/// A small window over the dimmed stage. It ignores the back key and the back chain, but while it is on screen the key
/// reaches none of the full-screen dialogs under it, which would otherwise change beneath its question, nor the
/// application, which would ask over it whether to leave the game. Derive from one of the three sizes below, and build
/// the content in `template_visualizedHandler`.
class BasePopup : public BasePanel {
public:
    /// The close button or the dim area was tapped; `closeClickHandler` raises it.
    static constexpr LocalEvent<> CLOSE_BUTTON_CLICK{"closeButtonClick"};

    int layer() const override { return UILayerManager::TOP_LAYER; }
    /// Null until it has been built.
    const Ref<BasePopupUI>& template_() const { return _template; }

protected:
    enum Fit { STAGE, CONTENT_AREA };

    BasePopup(std::string_view background, Fit fit) : _backgroundName(background), _fit(fit) {}

    void initializeBase() override;
    void visualize() final;

    /// The template has been built and centred.
    virtual void template_visualizedHandler() {}
    /// Raises CLOSE_BUTTON_CLICK, then closes this instance with a sound. A pop-up that must stay overrides it.
    virtual void closeClickHandler();
    /// A tap on the dim area; the same as the close button unless the pop-up overrides it.
    virtual void dimClickHandler() { closeClickHandler(); }
    /// Raises CLOSE_BUTTON_CLICK, then closes this instance with that sound.
    void closeWithSound(std::string_view sound);
    /// Makes the dim area, or resizes it.
    void drawBackground(int width, int height, double alpha = 0.7);
    /// Lowers the window to that height, and centres it again.
    void fitTemplateHeight(double height);

private:
    std::string_view _backgroundName;
    Fit _fit;
    Ref<BasePopupUI> _template;
    Ref<Quad> _dim;
};

class BaseSmallDialog : public BasePopup {
public:
    BaseSmallDialog() : BasePopup("base_small_dialog_bg", STAGE) {}
};

class BaseMediumDialog : public BasePopup {
public:
    BaseMediumDialog() : BasePopup("base_medium_dialog_bg", STAGE) {}
};

/// It is centred above the bottom bar, and dims the stage without waiting for its textures.
class BaseMiniDialog : public BasePopup {
public:
    BaseMiniDialog() : BasePopup("base_mini_dialog_back", CONTENT_AREA) {}
};

using BaseMediumPopupUI = BasePopupUI;
using BaseMiniPopupUI = BasePopupUI;

} // namespace qm
