/*
 * Keeps the holders in one registry and drives them by two switches, loading and playing. A holder
 * registers on creation and leaves on disposal; in between, a switch that changes walks the
 * holders to play, stop or load them. Pausing takes another way: it stops the views in the playing
 * list of `Animation` and leaves the holders' own `_played` alone, which is how a resume tells
 * them from newcomers.
 */
#include "view/graphics/animation/animation_manager.hpp"

#include "view/graphics/animation/animation.hpp"

#include <set>

namespace qm {
namespace {

struct Registry {
    bool loading = false;
    bool playing = false;
    std::vector<AnimationBase*> holders; ///< each leaves when it is disposed
    std::vector<Ref<AnimationBase>> adopted;
};

Registry& registry() {
    static auto* const instance = new Registry;
    return *instance;
}

/// Holders may come and go during the pass.
void forEachHolder(const std::function<void(AnimationBase&)>& action) {
    for (auto* holder : std::vector(registry().holders)) {
        if (!holder->disposed()) action(*holder);
    }
}

void switchOn(AnimationBase& holder) {
    holder.play();
    holder.removeGround();
    if (!holder.requiredLoad()) holder.show();
}

void switchOff(AnimationBase& holder) {
    // Holders that always play are turned on here, even if they were stopped before.
    if (holder.alwaysPlays()) return switchOn(holder);
    holder.stop();
    holder.addGround();
    if (!holder.requiredLoad()) holder.hide();
}

/// Also those that register during the pass, as the views that a load makes may add holders of their own.
void loadAll() {
    // Passes repeat until one meets no new holder: if loading two holders adds a third, pass one
    // visits two, pass two the third, and pass three ends the loop.
    std::set<const AnimationBase*> visited;
    for (bool more = true; more;) {
        more = false;
        forEachHolder([&](AnimationBase& holder) {
            if (!visited.insert(&holder).second) return;
            more = true;
            if (holder.requiredLoad() || registry().playing) holder.load(registry().playing);
        });
    }
}

int sum(int (AnimationBase::*figure)() const) {
    int total = 0;
    for (const auto* holder : registry().holders) total += (holder->*figure)();
    return total;
}

} // namespace

void AnimationBase::addToManager() {
    registry().holders.push_back(this);
    // A plain holder made while loading is off shows only its ground; `loadAll` loads it later,
    // once animations play.
    if (!registry().loading && !effect() && !requiredLoad()) return addGround();

    load(true);
    if (registry().playing || effect()) {
        play();
    } else {
        stop();
    }
}

void AnimationBase::removeFromManager() {
    std::erase(registry().holders, this);
    std::erase(registry().adopted, this);
}

void AnimationManager::loadAnimation(bool on) {
    if (std::exchange(registry().loading, on) != on && on) loadAll();
}

void AnimationManager::changePlay(bool on, int pState) {
    if (std::exchange(registry().playing, on) == on) return;

    if (pState > 0) {
        Animation::changePlayingState(pState == PAUSE_STATE);
        if (!on) return;
        // What was made during the pause has never played, and so is in no playing list.
        forEachHolder([](AnimationBase& holder) {
            if (!holder.isPlayed()) switchOn(holder);
            holder.removeGround();
        });
    } else {
        forEachHolder(on ? switchOn : switchOff);
    }
    loadAll();
}

int AnimationManager::count() {
    return sum(&AnimationBase::count);
}

int AnimationManager::countPlayed() {
    return sum(&AnimationBase::countPlayed);
}

void AnimationManager::adopt(Ref<AnimationBase> holder) {
    // A disposed holder has already run `removeFromManager`, so it would stay in the list until
    // `reset`.
    if (!holder->disposed()) registry().adopted.push_back(std::move(holder));
}

void AnimationManager::reset() {
    // Must come first, as the fresh registry lists no holders to dispose.
    forEachHolder(&AnimationBase::dispose);
    registry() = {};
}

} // namespace qm
