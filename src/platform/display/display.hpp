#pragma once

#include "platform/base/bitmap.hpp"
#include "platform/display/damage.hpp"
#include "platform/display/stage.hpp"

#include <array>
#include <optional>

namespace qm {

class TouchRouter;

struct RenderStats {
    std::size_t framesDrawn = 0;
    int drawCalls = 0; ///< of the last picture drawn
    std::size_t textureBytes = 0;
    /// Of the last frame: the window's pixels that were cleared and drawn again, none when nothing changed.
    std::int64_t damagedPixels = 0;
    /// All of the window's.
    std::int64_t windowPixels = 0;
    /// Of the last picture drawn: quads of bitmap glyphs worked out anew, rather than given again as their text kept
    /// them.
    int glyphQuadsMade = 0;
};

/// The screen: both roots, the renderer and the routing of input. One exists at a time, made after the runtime and
/// destroyed before it. Each frame it delivers the queued touches, moves tweens and the animation clock on, raises
/// ENTER_FRAME and `beforeDraw`, and then draws if anything visible has changed.
class Display {
public:
    Display();
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    /// Scenes and the touch interface.
    Stage& stage() const { return *_stage; }
    /// Drawn above the stage. It takes the input wherever one of its sprites is hit and not fully transparent.
    Stage& overlay() const { return *_overlay; }

    /// The last chance to change this frame's picture; controls validate here.
    Signal<> beforeDraw;
    /// A new graphics context is up. Textures come back by themselves, but render targets are empty.
    Signal<> contextRestored;

    /// What a press at that point would reach: at the least, the stage.
    DisplayObject& hitTest(Point position) const;
    /// Where the mouse or the latest finger is, and whether any is pressed.
    Point pointerPosition() const;
    bool pointerDown() const;
    /// Some input waits for the next frame.
    bool hasQueuedTouches() const;
    /// Shown where no object asks for another.
    void setDefaultCursor(Cursor cursor);

    /// The object that hears keys first and gets the typed text. It loses the focus when it leaves the stage.
    DisplayObject* focus() const { return _focus.get(); }
    void setFocus(DisplayPtr object);

    void setBackground(Color color);
    /// Shows a new picture in the window, unless it would be the same. `MainLoop::run` asks after every frame;
    /// whoever steps the loop by hand asks when it wants one. Only the areas where something changed are drawn again,
    /// when the window's buffer tells what it holds; otherwise, and after a lost context or a new size, all of it.
    void drawIfChanged();
    /// Leaves a subtree out of the window's pictures while what is drawn above it hides it whole, as a full-screen
    /// dialog hides the interface beneath it. Unlike a covered one it lives on as before: its clips and tweens run and
    /// it is laid out; only its drawing is spared, and its changes damage none of the picture. What only its picture
    /// needs may wait meanwhile (`DisplayObject::catchUpWhenSeen`): seen again, that catches up at once, and it is in
    /// the next picture as it now is.
    void setUnseen(DisplayObject& object, bool unseen);
    bool unseen(const DisplayObject& object) const;
    /// Draws the whole window at every frame, whether anything changed or not, as a yardstick for benchmarks and tests.
    void setFullRedraw(bool full);
    bool fullRedraw() const { return _fullRedraw; }
    /// What the window's buffer holds now, read back.
    Bitmap windowPicture();
    RenderStats stats() const;
    /// Puts a texture on the GPU now rather than when it is first drawn, so that its pixels leave main memory.
    void upload(const Texture& texture);
    std::string driverInfo() const;

    /// Both roots as they would be drawn now. Like the next two, it draws nothing when the window has no graphics.
    Bitmap screenshot();
    /// A subtree, on a stage or not. `matrix` leads from its own coordinates to the picture's, in place of its
    /// position, scale and rotation. The picture starts transparent, or all of the `background` colour.
    Bitmap drawToBitmap(DisplayPtr object, int width, int height, const Matrix& matrix = {},
                        std::optional<Color> background = {});
    /// The same pictures, drawn now as things are and read back in a turn of their own soon after, so that neither
    /// turn holds all the work of a large one; `done` has the picture. Should the graphics be lost in between, it is
    /// drawn again as things are then.
    Token screenshotSoon(Callback<std::shared_ptr<const Bitmap>> done);
    Token drawToBitmapSoon(DisplayPtr object, int width, int height, Callback<std::shared_ptr<const Bitmap>> done,
                           const Matrix& matrix = {}, std::optional<Color> background = {});
    /// Over what a `Texture::renderTarget` holds.
    void drawToTexture(const Texture& target, DisplayPtr object, const Matrix& matrix = {});

private:
    void onFrame(double seconds);
    void sendKey(const EventKey& event, const KeyInput& key);
    void onContextLost();
    void paintRoots();
    /// Into a new target of that size.
    Texture paintSubtree(DisplayPtr object, int width, int height, const Matrix& matrix,
                         std::optional<Color> background);
    /// What was painted into `target`, in a turn of its own; `again` makes the picture anew when there is no target or
    /// the graphics that held it are gone.
    Token readSoon(std::optional<Texture> target, std::function<Bitmap()> again,
                   Callback<std::shared_ptr<const Bitmap>> done);
    /// Of the objects that said they are opaque and are drawn as they are, with nothing that would let the pixels
    /// below show through, the one drawn last; with the window's area that it covers, given the matrix to it.
    const DisplayObject* topCover(const Matrix& toWindow, Rect& area) const;
    /// The boxes of the window to draw again, in its pixels; empty for all of it. It stands until the next picture.
    const std::vector<Rect>& repairArea(const Rect& view, bool& full);

    Scope _scope;
    Ref<Stage> _stage;
    Ref<Stage> _overlay;
    std::unique_ptr<Painter> _painter; ///< null without graphics
    std::unique_ptr<TouchRouter> _touches;
    Weak<DisplayObject> _focus;
    Color _background = BLACK;
    std::size_t _framesDrawn = 0;
    bool _fullRedraw = false;
    bool _fullNext = true; ///< the buffer's content is no picture of ours
    PixelSize _drawnSize;
    std::int64_t _damagedPixels = 0;
    int _contextLosses = 0;
    RepairHistory _history;
    mutable std::array<std::vector<int>, 2> _coverPlaces; ///< room for `topCover`
    /// Room for the repair of a picture.
    struct RepairWork {
        std::vector<Rect> changed, repair;
        std::vector<gpu::Box> boxes, own;
    } _repairWork;
};

/// The present display; throws std::logic_error when there is none.
Display& display();
bool hasDisplay();

} // namespace qm
