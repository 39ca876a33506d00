/*
 * Shows one march as a line, a target mark and an army mark that moves with the march's task. The
 * two ends of the line are worked out once, in map pixels, when the figure is created; the line
 * and the army's place are both derived from them. Time events move the army on, while update()
 * also rebuilds the line. After finalise() the figure stays empty.
 */
#include "view/scenes/alliance/alliance_marsh.hpp"

#include "game/core/events/lifecycle.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/model/queue.hpp"
#include "game/model/task.hpp"
#include "game/model/user_proxy.hpp"
#include "platform/display/tween.hpp"
#include "view/scenes/alliance/alliance_map_constants.hpp"
#include "view/scenes/alliance/alliance_world.hpp"

#include <cmath>

namespace qm {

using model::QueueMarch;

Ref<MarchFigure> AllianceMarsh::create(std::shared_ptr<model::QueueMarch> march, const MarchLayers& layers) {
    return make<AllianceMarsh>(std::move(march), layers);
}

const std::string& AllianceMarsh::key() const {
    return _march->key;
}

void AllianceMarsh::onCreate() {
    MarchFigure::onCreate();
    _task = UserProxy::getMarchTask(_march->cityId, _march->key);
    const auto city = HelperUserInfo::getCityInfoById(_march->cityId);
    // A city that is not found, or has no position, counts as standing at world position (0, 0).
    const Point home = city && city->position ? *city->position : Point();
    _home = AllianceWorld::worldCoordsToPixels(home.x, home.y);
    const Point target = AllianceWorld::worldCoordsToPixels(_march->attacked->x, _march->attacked->y);
    _ends = marchLineEnds(_home, target, DISTANCE);

    if (_ends) {
        _target = make<Image>(AllianceWorld::getTexture(AllianceMapConstants::TARGET));
        _target->setPosition(std::trunc(_ends->end.x - _target->width() / 2),
                             std::trunc(_ends->end.y - _target->height() / 2));
        _target->setTouchable(false);
        // The layer may be gone by now; the mark is then made but not shown.
        if (auto* layer = _layers.marker.get()) layer->addChild(_target);
    }
    createLine();

    _army = make<Sprite>();
    _army->setTouchable(false);
    const auto mark = _army->addImage(AllianceWorld::getTexture(AllianceMapConstants::POINTER));
    mark->setPosition(-std::trunc(mark->width() / 2), -std::trunc(mark->height() / 2));
    _army->setPosition(_ends ? _ends->start : _home);
    if (auto* layer = _layers.marker.get()) layer->addChild(_army);
    moveArmy(true);
    listen(ManagerStream::UPDATE_TIME, [this] { moveArmy(false); });
}

void AllianceMarsh::createLine() {
    // The old line goes first, so that repeated calls do not pile up lines.
    discard(_line);
    // A march to its own home has no direction, and so no line.
    if (!_ends) return;
    const auto arrow = _march->direction == QueueMarch::DIRECTION_BACKWARD ? AllianceMapConstants::MARCH_ARROW_BACKWARD
                                                                           : AllianceMapConstants::MARCH_ARROW_FORWARD;
    _line = make<MarchLine>(*_ends, AllianceWorld::getTexture(arrow), METRICS);
    if (auto* layer = _layers.line.get()) layer->addChild(_line);
}

void AllianceMarsh::moveArmy(bool firstPlacement) {
    if (!_army) return;
    Point goal = _home;
    if (_ends) {
        const auto& ends = *_ends;
        // Without a task both times are 0, and the distance is worked out from those.
        const int total = _task ? _task->totalTimeSecond() : 0;
        const int left = _task ? _task->timeLeftSecond() : 0;
        int distance = 0;
        switch (_march->direction) {
        case QueueMarch::DIRECTION_WAITING:
            // A waiting army stands at the target; once placed it does not move.
            if (!firstPlacement) return;
            distance = ends.length;
            break;
        // Distance is measured from the home end, so the way back is counted down from the full
        // length: with a length of 400 and 100 walked, the army stands at 300.
        case QueueMarch::DIRECTION_BACKWARD: distance = ends.length - armyDistance(total, left, ends.length); break;
        default: distance = armyDistance(total, left, ends.length); break;
        }
        // Goes that far from the start along the line's angle: from (100, 50) at angle 0, a
        // distance of 300 gives (400, 50).
        goal = ends.start + Point(std::cos(ends.angle), std::sin(ends.angle)) * distance;
    }
    _goal = goal;
    if (firstPlacement) {
        // A move still under way would pull the army off the place set here.
        Tween::kill(_army);
        _army->setPosition(goal);
    } else {
        // The linear ease keeps an even pace, without slowing down at the end of one move and
        // speeding up at the next.
        Tween::start(scope(), _army, 1, {.x = goal.x, .y = goal.y, .ease = Ease::LINEAR});
    }
}

void AllianceMarsh::update() {
    if (_finalised) return;
    // The arrows' picture depends on the direction, so a march that has turned back needs a new
    // line.
    createLine();
    moveArmy(false);
}

void AllianceMarsh::updateLine(const Rect& visible) {
    _visible = visible;
    if (_line) _line->updateLine(visible);
}

void AllianceMarsh::finalise() {
    // Both the owner and onDispose() may call this; the flag makes the second call do nothing and
    // keeps update() from drawing a new line.
    if (std::exchange(_finalised, true)) return;
    // The time listener is dropped before the parts it moves.
    scope().clear();
    discard(_line);
    if (_army) Tween::kill(_army);
    discard(_army);
    discard(_target);
}

} // namespace qm
