/*
 * Ground for the HUD tests: short ways to a city, the tasks and new buildings, and a reading of
 * the screen's texts.
 */
#pragma once

#include <string>
#include <vector>

#include "game/model/city_proxy.hpp"
#include "game/model/game_proxy.hpp"
#include "game/model/task.hpp"
#include "game/model/user_proxy.hpp"
#include "support/dialog/dialog_test.hpp"

namespace qm {

class HudTest : public test::DialogTest {
protected:
    using test::DialogTest::DialogTest;

    model::CityInfo& city() { return *user().city(1); }
    model::TaskManager& tasks() { return *game().taskManager; }
    void build(int id, int level = 1) {
        // The key is taken from the count before adding: with two buildings listed, the next is
        // b2.
        const auto key = "b" + std::to_string(city().listBuildings.size());
        city().listBuildings.push_back(std::make_shared<model::BuildingInfo>(key, id, level));
    }
    /// The texts on the screen, without what keeps a player's markup from counting as such.
    std::vector<std::string> plainTexts() {
        std::vector<std::string> found;
        for (auto text : texts()) {
            // U+2060 is three bytes in UTF-8, hence the 3; the search repeats until none is left.
            for (std::size_t at; (at = text.text.find("\u2060")) != std::string::npos;) text.text.erase(at, 3);
            found.push_back(text.text);
        }
        return found;
    }
};

} // namespace qm
