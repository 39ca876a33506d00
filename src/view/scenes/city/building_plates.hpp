#pragma once

#include "platform/display/image.hpp"
#include "platform/display/text/vector_text.hpp"
#include "view/scenes/location_level.hpp"
#include "view/widgets/progress_bar_2d.hpp"

namespace qm {

/// What the plates of a building label raise when a slide has ended. Both bubble up to the label.
namespace BuildingLabelEvent {
inline constexpr BubblingEvent<> OPENED{"opened"};
inline constexpr BubblingEvent<> CLOSED{"closed"};
} // namespace BuildingLabelEvent

/// Where the name plate's pieces stand; its pictures are those of the digits atlas.
struct NameTemplate {
    Point position{15, 2};
    Point captionPosition{6, 4};
    Size captionSize{158, 24};
    double fontSize = 15;
    Color color = 0xEECBA1;
};

/// Where the progress plate's pieces stand.
struct ProgressTemplate {
    Point position{15, -8};
    Point captionPosition{6, 1};
    Size captionSize{158, 20};
    Point timePosition{35, 33};
    Size timeSize{100, 16};
    Point barPosition{10, 24};
    Point maskPosition{8, 22};
};

/// Slides a sprite sideways between two places, and tells when it has got there.
class TweenSprite : public Object {
public:
    TweenSprite(int openTo, int closeTo, double speed) : _openTo(openTo), _closeTo(closeTo), _speed(speed) {}

    Signal<> opened;
    Signal<> closed;

    const Ref<Sprite>& view() const { return _container; }
    bool isOpened() const { return _opened; }
    void open();
    void close();

private:
    void onDispose() override;
    void slide(int to, bool opening);

    int _openTo;
    int _closeTo;
    double _speed;
    bool _opened = false;
    Ref<Sprite> _container = make<Sprite>();
};

/// The plate of the level: digits on a background, which slides out from behind the building's name.
class LevelLabel : public UpgradableLevel {
public:
    static constexpr int BG_WIDTH = 40;
    static constexpr int BG_Y = -2;
    static constexpr int BG_X = 1;
    static constexpr int BG_UPGR_SHIFT_X = 5;
    static constexpr int BG_UPGR_SHIFT_Y = 29;

    Signal<> atlasReady;

    void initialize();
    void open() { _container->open(); }
    void close() { _container->close(); }
    bool opened() const { return _container && _container->isOpened(); }
    int xShift() const { return _xShift; }
    /// The slide, which also holds the action badge.
    Sprite* slide() const { return _container ? _container->view().get() : nullptr; }
    /// The clipped strip beside the level, out of which the name and progress plates slide.
    Sprite* plateHolder() const { return _maskedClip.get(); }

    void adjustLevelText(std::string_view text = "") override;
    Texture picture(const std::string& name) const { return getTexture(name); }
    bool ready() const { return isAtlasReady(); }

private:
    void onDispose() override;
    Shifts shifts() const override { return {.x = 1, .xInf = 1, .y = 4}; }
    Size bgSize() const override { return {BG_WIDTH, BG_WIDTH}; }
    Sprite& digitHolder() override { return _container ? *_container->view() : *this; }
    Point backgroundPosition(bool canUpgrade) const override;

    Ref<TweenSprite> _container;
    Ref<Sprite> _maskedClip;
    int _xShift = 0;
    bool _ready = false;
};

/// A plate that slides in from the left, and is taken out once it has slid back.
class SlidingPlate : public Sprite {
public:
    void open();
    void close();
    bool opened() const { return _container && _container->isOpened(); }

protected:
    /// Makes the slide, starting closed, and holds it out of sight until it opens.
    Sprite& makeSlide();

    Ref<TweenSprite> _container;

private:
    void onDispose() override;
};

/// The building's name.
class NameLabel : public SlidingPlate {
public:
    void initialize(const NameTemplate& look, const LevelLabel& pictures);
    void setName(const std::string& name);
    const Ref<VectorText>& nameField() const { return _buildingNameLabel; }

private:
    Ref<VectorText> _buildingNameLabel;
};

/// The building's name over a bar of the construction's progress and the time left.
class ProgresLabel : public SlidingPlate {
public:
    void initialize(const ProgressTemplate& look, const LevelLabel& pictures);
    void setName(const std::string& name);
    /// A jump when quick, else a second's even move.
    void updateProgress(int value, std::string text, int maxValue = -1, bool quickly = false);
    const Ref<ProgressBar2D>& bar() const { return _progress; }
    const Ref<VectorText>& timeField() const { return _progressTimeText; }

private:
    Ref<ProgressBar2D> _progress;
    Ref<VectorText> _buildingNameLabel;
    Ref<VectorText> _progressTimeText;
};

} // namespace qm
