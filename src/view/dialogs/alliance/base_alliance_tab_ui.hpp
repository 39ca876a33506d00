#pragma once

#include "view/widgets/texturized_controls.hpp"
#include "view/widgets/view.hpp"

namespace qm {

/// The width of the alliance pages' content, which is the width of a row of their lists.
inline constexpr int ALLIANCE_PAGE_WIDTH = 720;

/// A page of the alliance dialogs under a title ribbon that stays in place while the page scrolls beneath it. It is
/// built at every arrival on a stage, so a subclass builds its content after the base's `visualize` and below
/// `ribbonBottom`, and drops it in `onRemovedFromStage`.
class BaseAllianceTabUI : public Texturized<ViewOf<ScrollContainer>> {
public:
    BaseAllianceTabUI(int contentWidth, int contentHeight);

    int contentWidth() const { return _contentWidth; }
    int contentHeight() const { return _contentHeight; }
    void setContentWidth(int width);
    void setContentHeight(int height);

    /// Null while it is not built.
    Label* ribbonLabel() const { return _ribbonLabel.get(); }
    double ribbonBottom() const;

protected:
    void onCreate() override;
    void visualize() override;
    void onRemovedFromStage() override;

    virtual TextStyle getRibbonLabelFormat() const { return TextStyle::narrow(28); }
    virtual std::string getRibbonLabelText() const { return {}; }

    Ref<Sprite> _ribbonHolder;
    Ref<SlicedImage> _ribbonBody;
    Ref<Image> _ribbonIcon;
    Ref<Label> _ribbonLabel;
    int _contentWidth;
    int _contentHeight;
};

} // namespace qm
