/*
 * Shows the log with figures on frame rate, memory and downloads in a window that can be dragged.
 * The view is created without its parts, which `build` makes the first time it is shown. From then
 * on, showing and hiding only add it to the overlay and remove it, and being on a parent is what
 * counts as shown. Two paths keep it current: each frame compares the log's revision with the one
 * last shown, and a timer of one second updates the figures.
 */
#include "app/debug/log_console_view.hpp"

#include "app/debug/log_area.hpp"
#include "game/content/resource_manager.hpp"
#include "game/core/math_ex.hpp"
#include "platform/base/numbers.hpp"
#include "platform/display/display.hpp"
#include "platform/display/shape.hpp"
#include "platform/display/text/vector_text.hpp"
#include "platform/runtime/device.hpp"
#include "platform/runtime/main_loop.hpp"
#include "view/graphics/animation/animation.hpp"
#include "view/graphics/animation/animation_manager.hpp"
#include "view/graphics/texture_manager.hpp"

namespace qm {

namespace {

constexpr Rect PANEL{0, 0, 700, 520};
constexpr Rect GRIP{0, 0, 700, 40};
constexpr Rect AREA{12, 78, 660, 433};
constexpr Size BUTTON{25, 20};
constexpr Color PALE = 0xD9DFE6;
constexpr int KILO = 1024;

} // namespace

void LogConsoleView::onCreate() {
    setName("logConsole");
    Logger::setConsole(this);
    // Listens to the input itself and not to the view's own events, as the key must also work
    // while the view has no parent.
    listen(input().keyDown, [this](const KeyInput& key) {
        if (key.ctrl && key.code == Key::BACKQUOTE) isShow() ? hide() : show();
    });
    listen(this, Events::ENTER_FRAME, &LogConsoleView::followLog);
}

void LogConsoleView::onDispose() {
    // The logger is told first, so that it no longer refers to this view when its parts go.
    Logger::setConsole(nullptr);
    Sprite::onDispose();
}

void LogConsoleView::build() {
    add<Shape>()->addRect(PANEL, {.color = 0x161A22, .alpha = 0.95}, 8).addRect(AREA, {.color = 0x0A0C11}, 4);
    const VectorStyle figures{.size = 12, .color = 0xEDBB45, .wordWrap = false};
    _frameFigures = add<VectorText>(370, 70, "", figures);
    _frameFigures->setPosition(AREA.x, 5);
    _memoryFigures = add<VectorText>(240, 70, "", figures);
    _memoryFigures->setPosition(390, 5);
    _area = add<LogArea>(AREA.size());
    _area->setPosition(AREA.origin());

    // The quad is invisible but takes the drag. It lies over the figures, and the buttons, added
    // later, lie over it and get their own clicks.
    const auto grip = addQuad(GRIP, BLACK, 0);
    listen(grip, Events::TOUCH, [this](const TouchEvent& event) {
        const Touch& touch = event.touches.front();
        if (touch.phase == TouchPhase::MOVED) setPosition(position() + touch.position - touch.previousPosition);
    });
    // The buttons start at 634 and 665, so the first ends at 659 and leaves a gap of 6.
    addToolButton("x", PANEL.width - 2 * BUTTON.width - 16, Logger::clear);
    addToolButton("=", PANEL.width - BUTTON.width - 10, Logger::addSeparator);
    // Shrinks to fit a narrow stage, to one half at a width of 350, but never grows beyond full
    // size.
    setScale(std::min(1.0, display().overlay().stageWidth() / PANEL.width));
}

void LogConsoleView::addToolButton(const std::string& sign, double x, void (*action)()) {
    const auto button = add<Sprite>();
    button->add<Shape>()->addRect({{}, BUTTON}, {.color = 0x4A5568}, 4);
    button->add<VectorText>(BUTTON.width, BUTTON.height, sign, VectorStyle{.color = PALE, .align = TextAlign::CENTER});
    button->setPosition(x, 10);
    button->setUseHandCursor(true);
    listen(button, Events::CLICK, action);
}

void LogConsoleView::show() {
    if (isShow()) return;
    // The parts must exist before the view joins the overlay, since `followLog` uses `_area`
    // without a check.
    if (!_area) build();
    display().overlay().addChild(ref(this));
    startFpsCount();
    readMemory();
    showStatistics();
    // Also when nothing was added while it was away: it opens on the newest line, wherever it had been scrolled to.
    _shownRevision.reset();
    followLog();
}

void LogConsoleView::hide() {
    if (!isShow()) return;
    removeFromParent();
    stopFpsCount();
}

void LogConsoleView::followLog() {
    // An empty `_shownRevision` differs from every revision, so resetting it forces the text to be
    // loaded.
    if (std::exchange(_shownRevision, Logger::revision()) != Logger::revision()) _area->setText(Logger::text());
}

void LogConsoleView::startFpsCount() {
    _startTime = uptimeMs();
    _startFrame = mainLoop().frameCount();
    _statistics.restart();
}

void LogConsoleView::measure() {
    const double elapsed = double(uptimeMs() - _startTime) / 1000;
    // A tick that comes slightly early leaves the start values alone, so the next one measures
    // over both intervals.
    if (elapsed < 1) return;
    _startTime = uptimeMs();
    const auto frames = mainLoop().frameCount() - std::exchange(_startFrame, mainLoop().frameCount());
    // Moves a fifth of the way to the new value, which is cut to one decimal, so that the figure
    // does not jump. From 60, a second with 50 frames gives 58.
    _frameRate -= (_frameRate - std::floor(double(frames) * 10 / elapsed) / 10) / 5;
    // The memory is read for a console that shows it; the system keeps the highest meanwhile.
    if (!isShow()) return;
    readMemory();
    showStatistics();
}

void LogConsoleView::readMemory() {
    _memory = device().memoryInUse() / KILO;
    // The maximum also takes in the earlier highest and the current reading, so it never falls.
    _highestMemory = std::max({_highestMemory, _memory, device().highestMemoryInUse() / KILO});
}

void LogConsoleView::showStatistics() {
    const auto driver = display().driverInfo();
    _frameFigures->setText(fmt::format("{}\nFPS: {}/{}\nDRIVER INFO {}\nAnimation - play/count {} / {} ({})",
                                       Logger::caption(), toInt(_frameRate), mainLoop().frameRate(),
                                       driver.empty() ? "undefind" : driver, AnimationManager::countPlayed(),
                                       AnimationManager::count(), Animation::playinAnimations()));

    const auto whole = [](std::int64_t value) { return MathEX::numberToString(double(value), false); };
    const auto& content = ResourceManager::global();
    // The size of the textures is cut to a whole after the first division: 3000000 gives 2929,
    // then about 2.86.
    _memoryFigures->setText(fmt::format(
        "RAM: {} KB; MAX {} KB\nGPU LOAD {} MB\nload files = {}KB\nload files from cache = {}KB", whole(_memory),
        whole(_highestMemory), MathEX::numberToString(std::trunc(double(TextureManager::sizeTextures()) / KILO) / KILO),
        MathEX::numberToString(std::trunc(double(content.downloadCacheSizeNew()) / KILO)),
        whole(content.downloadCacheSizeCache() / KILO)));
}

} // namespace qm
