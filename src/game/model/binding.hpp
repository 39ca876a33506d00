#pragma once

#include "game/model/game.hpp"

/// How the proxies hold on to what they show. Only their own sources include this.
namespace qm::model {

/// The bound game, or a blank one.
Game& gameOrBlank(const Weak<Game>& bound);

/// The game that `HelperUserInfo` is bound to.
Game& helperGame();
inline UserInfo& helperUser() {
    return helperGame().user;
}

/// A pointer to a manager's face that empties itself when the manager's scope ends.
template <class Face>
class FaceBinding {
public:
    /// Does nothing while bound.
    void bind(Face& face, Scope& owner) {
        if (_bound.active()) return;
        _face = &face;
        _bound = owner.onEnd([] {});
    }
    void unbind() { _bound.cancel(); }
    Face* get() const { return _bound.active() ? _face : nullptr; }

private:
    Face* _face = nullptr;
    Token _bound;
};

template <class Map>
auto valuesOf(const Map& map) {
    std::vector<typename Map::mapped_type> values;
    values.reserve(map.size());
    for (const auto& entry : map) values.push_back(entry.second);
    return values;
}

} // namespace qm::model
