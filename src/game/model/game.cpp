#include "game/model/game.hpp"

#include "game/core/photo.hpp"
#include "game/model/binding.hpp"

namespace qm::model {

std::string ProfileInfo::photosUrl() const {
    return GuiConstants::correctPhoto(_photosUrl);
}

int PowerInfo::summary() const {
    return toInt(static_cast<double>(building) + unit + research + legendary);
}

std::shared_ptr<CityInfo> UserInfo::city(int id) const {
    return valueAt(cities, id);
}

void Game::onDispose() {
    taskManager->dispose();
    settings->dispose();
    Object::onDispose();
}

Game& gameOrBlank(const Weak<Game>& bound) {
    if (auto* game = bound.get()) return *game;
    // Made for this one caller and freed after the turn, so whatever it writes there is forgotten.
    return *make<Game>();
}

} // namespace qm::model
