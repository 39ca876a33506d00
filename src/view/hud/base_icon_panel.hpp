#pragma once

#include "platform/display/frame_clip.hpp"
#include "view/widgets/fitted_text.hpp"
#include "view/windows/base_panel.hpp"

namespace qm {

/// A tile at the edge of a map screen: an icon that stands on a plate with a caption. The origin is the plate's top
/// left corner. Where a tile stands, and when, is its own business.
class BaseIconPanel : public BasePanel {
public:
    static constexpr int TILE_WIDTH = 140;
    static constexpr int LABEL_SIZE = 25;
    static constexpr Color LABEL_COLOR = 0xC1D1D9;
    static constexpr int ANIM_FPS = 24;

protected:
    void onCreate() override;
    void visualize() override;

    virtual void touchTrigger() = 0;
    /// The city's edit mode begins or ends.
    virtual void stepAside(bool aside) = 0;
    /// A new picture for the tile, or null for none.
    virtual Ref<Image> getIconType() = 0;
    /// Of the icon's top.
    virtual double iconY() const { return -65; }
    virtual bool hasIconBg() const { return true; }
    virtual int labelSize() const { return LABEL_SIZE; }

    bool isDrawn() const { return static_cast<bool>(_label); }
    void setLabelText(std::string text);
    /// Over the icon, and under the label, which is drawn last with the other texts.
    void addBelowLabel(const Ref<DisplayObject>& part);
    /// Replaces the icon by `getIconType`; before the tile is drawn it does nothing.
    void addIcon();

    static Ref<Image> stillIcon(std::string_view name) { return make<Image>(guiTexture(name)); }
    static Ref<FrameClip> animatedIcon(std::string_view name, int frames);
    /// Makes the clip rest for a second on that frame after each pass, and then play on from `resumeFrame`.
    static void restBetweenPasses(FrameClip& clip, int restFrame, int resumeFrame);
    /// Where the two side columns begin on the screen that is open.
    static int columnTop();
    /// Of the bottom row, on a stage of that height.
    static int rowY(int stageHeight) { return stageHeight - 230; }

    Ref<Image> _icon;

private:
    std::string _text;
    Ref<Sprite> _iconLayer;
    Ref<Image> _iconBg;
    Ref<FittedText> _label;
};

} // namespace qm
