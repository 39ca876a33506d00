/*
 * Keeps one figure for each march key and the three sprites they draw into. `onCreate` makes the
 * layers, adds the marches already queued and then follows the add, update and delete notices by
 * key, while a test each frame decides whether the lines must be redrawn. `_figures` owns the
 * figures and `_byKey` only points to them, so the two change together.
 */
#include "view/scenes/world/world_marsh_manager.hpp"

#include "game/core/events/march.hpp"
#include "game/model/queue.hpp"
#include "game/model/user_proxy.hpp"
#include "platform/runtime/timer.hpp"
#include "view/scenes/camera/base_scene.hpp"

#include <cmath>

namespace qm {
namespace {

// Compares with the view at the last redraw, not the last frame, so slow moves add up: at 10
// pixels a frame the third frame reaches 30 and redraws.
bool movedFar(const Rect& from, const Rect& to) {
    constexpr double STEP = WorldMarshManager::REDRAW_STEP;
    return std::abs(to.x - from.x) >= STEP || std::abs(to.y - from.y) >= STEP ||
           std::abs(to.width - from.width) >= STEP || std::abs(to.height - from.height) >= STEP;
}

} // namespace

void WorldMarshManager::onCreate() {
    Object::onCreate();
    auto* scene = _scene.get();
    if (!scene) return;
    _lineLayer = scene->addToLayer(make<Sprite>(), BaseScene::LAYER_TOP);
    _clipLayer = scene->addToLayer(make<Sprite>(), BaseScene::LAYER_TOP);
    _markerLayer = scene->addToLayer(make<Sprite>(), BaseScene::LAYER_TOP);
    _lineLayer->setTouchable(false);
    // The lines change only when the view has moved far or a march comes, turns or goes: all are drawn from one
    // kept batch until then.
    _lineLayer->flatten();
    _clipLayer->setTouchable(false);
    _layers = {_lineLayer, _clipLayer, _markerLayer};

    // Read before the first `add`, which draws each new line for this rectangle.
    _visible = scene->getShowRectangle();
    for (const auto& march : UserProxy::queueMarch()) add(march);

    listen(ManagerStream::UNITS_MARCH_ADD_QUEUE, [this](const std::shared_ptr<model::QueueMarch>& march) {
        if (march) add(march);
    });
    listen(ManagerStream::UNITS_MARCH_UPDATE_QUEUE, [this](const std::shared_ptr<model::QueueMarch>& march) {
        if (auto* figure = march ? find(march->key) : nullptr) {
            figure->update();
            figure->updateLine(_visible);
        }
    });
    listen(ManagerStream::UNITS_MARCH_DELETE_QUEUE, [this](const std::shared_ptr<model::QueueMarch>& march) {
        auto* const found = march ? find(march->key) : nullptr;
        if (!found) return;
        _byKey.erase(march->key);
        const auto it =
            std::ranges::find_if(_figures, [&](const Ref<MarchFigure>& figure) { return figure.get() == found; });
        // This reference keeps the figure alive after the erase, until it has been finalised and
        // disposed of.
        const auto gone = *it;
        _figures.erase(it);
        gone->finalise();
        gone->dispose();
    });
    everyFrame(scope(), [this] { redrawTest(false); });
    redrawTest(true);
}

void WorldMarshManager::onDispose() {
    finalise();
    Object::onDispose();
}

void WorldMarshManager::add(const std::shared_ptr<model::QueueMarch>& march) {
    if (_finalised || find(march->key)) return;
    auto figure = _maker(march, _layers);
    if (!figure) return;
    figure->updateLine(_visible);
    // The pointer is taken before the move below, which leaves `figure` empty.
    _byKey.emplace(march->key, figure.get());
    _figures.push_back(std::move(figure));
}

MarchFigure* WorldMarshManager::find(const std::string& key) const {
    const auto found = _byKey.find(key);
    return found == _byKey.end() ? nullptr : found->second;
}

void WorldMarshManager::updateLine() {
    redrawTest(false);
}

void WorldMarshManager::redrawTest(bool always) {
    const auto* scene = _scene.get();
    if (_finalised || !scene || scene->disposed()) return;
    // Refreshed even when no redraw follows, as marches that come or turn later are drawn for it.
    _visible = scene->getShowRectangle();
    if (!always && _everRedrawn && !movedFar(_redrawn, _visible)) return;
    _redrawn = _visible;
    _everRedrawn = true;
    // Goes over a copy, so a change to `_figures` during the walk cannot upset it.
    for (const auto& figure : std::vector(_figures)) figure->updateLine(_visible);
}

void WorldMarshManager::finalise() {
    if (std::exchange(_finalised, true)) return;
    scope().clear();
    // Emptied before the figures are let go, so no pointer here outlives its figure.
    _byKey.clear();
    for (const auto& figure : std::exchange(_figures, {})) {
        figure->finalise();
        figure->dispose();
    }
    for (auto* layer : {&_lineLayer, &_clipLayer, &_markerLayer}) discard(*layer);
    _layers = {};
}

} // namespace qm
