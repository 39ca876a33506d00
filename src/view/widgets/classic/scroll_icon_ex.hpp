#pragma once

#include "view/widgets/classic/button_skin.hpp"

namespace qm {

/// A grid of equal icon cells seen through a fixed window, paged sideways one column at a time by up to six buttons
/// and by the wheel. Every move glides, and a long one blurs on its way. The icons stay the owner's, who calls
/// `destroy` before letting it go.
///
/// In the layout "Y" icons fill columns top to bottom, columns left to right; in "X" they fill pages of cell x column
/// row by row, and the pages stand side by side.
class ScrollIconEX : public Sprite {
public:
    static constexpr std::string_view DIRECTION_X = "X";
    static constexpr std::string_view DIRECTION_Y = "Y";
    static constexpr int HEIGHT_DELTA = 2;     ///< pixels of the window below the cells
    static constexpr double TWEEN_TIME = 0.25; ///< seconds of a move
    /// At the end of every gliding move.
    static constexpr LocalEvent<> COMPLETE{"EventEX_COMPLETE"};
    /// After each wheel step, with the wheel's delta.
    static constexpr LocalEvent<int> CHANGE{"EventEX_CHANGE"};

    /// The owner's, anywhere on the display.
    struct Buttons {
        Weak<ButtonSkin> left, leftPage, leftAll, right, rightPage, rightAll;
    };

    ScrollIconEX(unsigned cell, unsigned column, unsigned widthIcon, unsigned heightIcon, Buttons buttons = {},
                 int wheelStep = 1, std::string direction = std::string(DIRECTION_Y))
        : _cell(cell),
          _column(column),
          _widthIcon(widthIcon),
          _heightIcon(heightIcon),
          _buttons(std::move(buttons)),
          _wheelStep(wheelStep),
          _direction(std::move(direction)) {}

    /// The limit and the buttons wait for `update`.
    void addIcon(Ref<DisplayObject> child, bool begin = false);
    void updateIcon(Ref<DisplayObject> child, int index);
    void removeIcon(DisplayPtr child);
    void removeAll();
    /// The limit and the buttons; in the layout "X" the icons' places too.
    void update();
    /// A total of 0 or more replaces cell x widthIcon, or column x heightIcon.
    void updateSize(unsigned cell, unsigned column, unsigned widthIcon, unsigned heightIcon, bool iconsUpdate = true,
                    int totalW = -1, int totalH = -1);
    void setViewIndex(int value, bool quickly = false);
    void destroy();

    /// Dims the strip and keeps the icons from touches; the wheel still pages.
    bool disable() const { return _disable; }
    void setDisable(bool disable);

    int viewIndex() const { return _viewIndex; }
    int viewIndexLimit() const { return _limit; }
    unsigned count() const { return _count; }
    unsigned cell() const { return _cell; }
    unsigned column() const { return _column; }
    unsigned widthIcon() const { return _widthIcon; }
    unsigned heightIcon() const { return _heightIcon; }
    void setDirection(std::string direction) { _direction = std::move(direction); }
    void setWheelStep(int step) { _wheelStep = step; }
    /// Kept, and read by nobody: the strip cannot be dragged.
    bool dragAndDrop() const { return _dragAndDrop; }
    void setDragAndDrop(bool value) { _dragAndDrop = value; }
    Sprite& iconLayer() const { return *_layer; }
    /// Of the long move under way, in pixels; 0 at rest.
    double blur() const { return _blur; }

protected:
    void onCreate() override;
    void onDispose() override;

private:
    void setWindow(double width, double height);
    void layOut();
    void place(DisplayObject& icon, unsigned index) const;
    void updateLimit();
    void refreshButtons();
    void position(bool quickly);
    void blur(double distance);
    void page(int by);

    unsigned _cell, _column, _widthIcon, _heightIcon;
    Buttons _buttons;
    int _wheelStep;
    std::string _direction;
    Ref<Sprite> _layer;
    Ref<Quad> _wheelCatcher;
    unsigned _count = 0;
    int _viewIndex = 0;
    int _limit = 0;
    int _previousTarget = 0;
    double _visibleWidth = 0; ///< the window's width less one
    double _blur = 0;
    bool _disable = false;
    bool _dragAndDrop = true;
    Scope _input;
};

} // namespace qm
