/*
 * Walkers advance by their own signals rather than by a shared clock. Adding one places it,
 * unseen, at its first point and starts a step; each finished step or idle leads to the next,
 * until no point is left or the move is refused. The walker is then disposed and leaves the list.
 */
#include "view/graphics/animation/character_move_manager.hpp"

#include "game/rules/dictionary_info.hpp"
#include "platform/runtime/random.hpp"

namespace qm {
namespace {

/// The points before it lie inside the building.
constexpr int FIRST_POINT = 3;

int drawIdleInterval() {
    return CharacterConstants::MIN_TIME_OUT_PLAY_ANIMATION + Random::below(CharacterConstants::PLAY_ANIMATION);
}

/// Nothing past the path's end, and for a point that the network lacks.
std::optional<Point> pointOf(const Character& walker) {
    const auto& keys = walker.pathDataObject->list;
    if (walker.indexPath >= std::ssize(keys)) return std::nullopt;
    return DictionaryInfo::characterPathData().getXYForKey(keys[walker.indexPath]);
}

} // namespace

void CharacterMoveManager::add(const Ref<Character>& character, std::shared_ptr<const CharacterPathDataObject> path) {
    auto& walker = *character;
    walker.pathDataObject = std::move(path);
    walker.indexPath = FIRST_POINT;
    walker.frameAnimation = drawIdleInterval();
    const auto start = pointOf(walker);
    if (!start || !_parent) return walker.dispose();

    walker.setPosition(*start);
    walker.setAlpha(0);
    listen(walker.stepEnded, [this, &walker] { onStepEnd(walker); });
    listen(walker.idleEnded, [this, &walker] { stepOn(walker); });
    // It must be listed before the first step: a path of exactly four points has no next one, so
    // that step already disposes and erases the walker.
    _walkers.push_back(_parent.get()->addChild(character));
    stepOn(walker);
}

void CharacterMoveManager::removeAll() {
    for (const auto& walker : std::exchange(_walkers, {})) walker->dispose();
}

void CharacterMoveManager::onStepEnd(Character& walker) {
    // Here `frameAnimation` is the path index at which the next idle is due.
    if (walker.indexPath != walker.frameAnimation || !walker.canIdle()) return stepOn(walker);
    walker.frameAnimation += drawIdleInterval();
    walker.goAction(Character::GO_ANIMATION_1);
}

void CharacterMoveManager::stepOn(Character& walker) {
    ++walker.indexPath;
    walker.alphaNew = walker.indexPath + 1 == std::ssize(walker.pathDataObject->list) ? 0 : 1;
    if (const auto next = pointOf(walker); next && walker.move(*next)) return;
    walker.dispose();
    // The list may hold the last reference, so nothing touches the walker after this.
    std::erase(_walkers, &walker);
}

} // namespace qm
