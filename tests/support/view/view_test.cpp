/*
 * Sets up the game's global state around a stage test: the sample pack, the rules, and a player
 * with one main city. The static proxies receive that model in the constructor and give it up in
 * the destructor, so each test starts from its own. The pack is installed first, since the
 * animations are read and the atlases preloaded after it.
 */
#include "support/view/view_test.hpp"

#include "game/content/file_list.hpp"
#include "game/content/resource_manager.hpp"
#include "game/core/app_settings.hpp"
#include "game/core/game_constants.hpp"
#include "game/model/city_proxy.hpp"
#include "game/model/game_proxy.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/model/user_proxy.hpp"
#include "game/rules/dictionary_info.hpp"
#include "platform/runtime/storage.hpp"
#include "support/rules/load_rules.hpp"
#include "support/sample_pack/sample_pack.hpp"
#include "view/graphics/animation/animation_manager.hpp"
#include "view/graphics/animation/collection_animation.hpp"
#include "view/graphics/bitmap_font_manager.hpp"
#include "view/graphics/game_cursor.hpp"
#include "view/graphics/texture_manager.hpp"

namespace qm::test {

ViewTest::ViewTest(Atlases atlases, PixelSize size) : StageTest(size) {
    AppSettings::typeApp = GameConstants::TYPE_DEVICE_GAME;
    installSamplePack();
    loadSampleRules();
    AnimationProperties::extension = ".atf";
    CollectionAnimation::initialize(samplePack().read("assets/animations/animations.jex"),
                                    samplePack().read("assets/animations/effects.jex"), FileList::animationPath());

    // The player's map and `CityProxy` share this one city, so a change that a test makes to it
    // shows through both.
    const auto city = user().cities[model::MAIN_CITY] = std::make_shared<model::CityInfo>(model::MAIN_CITY);
    _game->activeCity = city->id;
    GameProxy::initialize(_game);
    UserProxy::initialize(_game);
    HelperUserInfo::initialize(_game);
    CityProxy::initialize(city, _game->taskManager);

    // A COLD test starts without the GUI atlases preloaded.
    if (atlases == COLD) return;
    TextureManager::preloadGuiAtlases();
    settle();
}

ViewTest::~ViewTest() {
    // Display objects go first, while the textures, animations and proxies that they may still use
    // are there.
    stage().disposeChildren();
    overlay().disposeChildren();
    AnimationManager::reset();
    CollectionAnimation::reset();
    GamePanelCursor::finalize();
    GameCursor::setDefaultArrow(GameCursor::GAME_AROW_CURSOR);
    BitmapFontManager::reset();
    TextureManager::reset();

    // The proxies are finalized in the reverse of the order in which they were initialized.
    CityProxy::finalize();
    HelperUserInfo::finalize();
    UserProxy::finalize();
    GameProxy::finalize();
    DictionaryInfo::reset();
    ResourceManager::finalizeGlobal();
    FileList::setContentPath({});
    FileList::setContentArmsPath({});
    AppSettings::typeApp.clear();
}

void ViewTest::installSamplePack() {
    const auto& pack = samplePack().folder();
    std::filesystem::create_directories(applicationDirectory());
    // Needs its parent directory to exist, and throws if "pack" is already there.
    std::filesystem::create_directory_symlink(pack, applicationDirectory() / "pack");

    const auto root = storage().application().address() + "pack/";
    FileList::setContentPath(root);
    FileList::setContentArmsPath(root);
    // The first entry's hash is the name of the index file below the root.
    const auto index = Json::parse(asText(readFile(pack / "preloader_md5.json")))[0]["hash"].text();
    ResourceManager::global().initialize(root + index, {scope(), [](bool loaded) { EXPECT_TRUE(loaded); }}, root, root);
    settle();
}

std::filesystem::path ViewTest::saveScreenshot(const std::string& name) {
    // The picture shows the view 1.2 seconds on, past any shorter opening animation.
    advance(Milliseconds(1200));
    return StageTest::saveScreenshot(name);
}

} // namespace qm::test
