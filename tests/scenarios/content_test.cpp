#include "game/language/text_table.hpp"
#include "game/services/sound/game_sound.hpp"
#include "game/services/sound/sound_data.hpp"
#include "support/scenario/scenario.hpp"
#include "view/graphics/gui_tiles_atlas.hpp"
#include "view/graphics/texture_manager.hpp"

namespace qm::test {
namespace {

using namespace testing;
using Content = Scenario;

// The pictures and texts of the rules' records are the business of tests/game/rules/sample_rules_test.cpp.
TEST_F(Content, TheRunningClientFindsEveryTextureSoundAndTextOfItsTables) {
    start();
    for (const auto atlas : GuiTilesAtlas::ATLAS_NAMES) {
        for (const auto& name : GuiTilesAtlas::texturesOf(atlas)) {
            EXPECT_GT(TextureManager::getGuiTexture(name).width(), 0) << name;
        }
    }

    std::map<std::string_view, Ref<Sound>> sounds;
    for (const auto id : SoundData::effects()) sounds[id] = make<Sound>(SoundData::getSound(id).url());
    settle();
    for (const auto& [id, sound] : sounds) EXPECT_GT(sound->length(), 0ms) << id;

    // A list has a position for every id that a server might use, and the sample game uses only some.
    // A few texts are empty on purpose.
    const auto isWorded = [](Language::Key key) {
        return !Language::textOf(key).empty() || !std::ranges::binary_search(Language::missedKeys(), key);
    };
    for (const auto& getter : Language::getters()) {
        EXPECT_TRUE(!getter.hasReader || std::ranges::any_of(getter.keys, isWorded))
            << getter.topic << '.' << getter.name;
    }
    EXPECT_THAT(takeFaults(), Each(StartsWith("the text ")));
}

} // namespace
} // namespace qm::test
