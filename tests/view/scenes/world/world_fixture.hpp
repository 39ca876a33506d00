/*
 * Supplies tests of the world map with a world they fill by hand and with pictures that need no
 * files. The fixture names the world atlas, fills it with plain coloured textures, starts the
 * world proxy on the fake cache and makes the player user 1 with a city at (0, 0). Tests then
 * create cells through cell(), which also enters them in the cache, give them owners and skins,
 * and announce them with arrive() if a view is to hear of them.
 */
#pragma once

#include "game/core/events/world.hpp"
#include "game/core/game_settings.hpp"
#include "game/model/city_info.hpp"
#include "game/model/game_proxy.hpp"
#include "game/model/game_utils.hpp"
#include "game/model/world_proxy.hpp"
#include "game/protocol/records/user.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/dignity_data.hpp"
#include "support/view/view_test.hpp"
#include "support/windows/recording_windows.hpp"
#include "view/graphics/texture_manager.hpp"
#include "view/scenes/world/location_skin.hpp"
#include "view/scenes/world/world_constants_2d.hpp"

#include <fmt/format.h>

namespace qm::test {

/// A world of cells kept by hand, which are handed out as the world manager would: placeholders until given.
class FakeWorldCache : public model::WorldCache {
public:
    // Missing cells are created with a key but no record and stored, so asking again hands out the
    // same object. The reference into the map lets the new cell land in the cache and in the
    // answer alike.
    SharedList<model::WorldLocation> getSector(int x, int y) override {
        SharedList<model::WorldLocation> cells;
        for (const auto& key : WorldProxy::getListLocationInSector(x, y, 3)) {
            auto& cell = cells_[key];
            if (!cell) cell = std::make_shared<model::WorldLocation>(model::WorldLocation{.keyXY = key});
            cells.push_back(cell);
        }
        ++asked;
        return cells;
    }

    // Keyed by the text of the cell's coordinates, the same key that the cells carry in keyXY.
    std::map<std::string, std::shared_ptr<model::WorldLocation>> cells_;
    // Counts calls of getSector(), not cells, so a test can tell whether a sector was asked for
    // again.
    int asked = 0;
};

/// Views of the world map on a world atlas of plain pictures, one colour a kind, over a hand-kept world.
class WorldViewTest : public ViewTest {
protected:
    // The order matters: the atlas is registered under worldAtlasTexture, so that name is set
    // before installAtlas() runs. The cache and the scope are members and thus already built when
    // the proxy receives them.
    explicit WorldViewTest(PixelSize size = {768, 1024}) : ViewTest(LOADED, size) {
        PanelManager::updateScaleAndCoef(size.width, size.height);
        WorldConstants2D::worldAtlasTexture =
            std::string(WorldConstants2D::WORLD_ATLAS) + GameUtils::getExtension(GameProxy::settings().quality());
        WorldConstants2D::buildAnimationDictionary();
        installAtlas();
        WorldProxy::initialize(_cache, _scope);
        user().profile.id = 1;
        auto city = user().cities[model::MAIN_CITY];
        city->position = Point(0, 0);
    }

    // Tests rely on these sizes. A field's picture is 180 wide, for example, and its flags are
    // placed by that width, so a change here moves expected positions.
    void installAtlas() {
        TextureAtlas atlas(solidTexture(4, 4));
        const auto add = [&](std::string_view name, Size size, Color color) {
            atlas.add(std::string(name), solidTexture(toInt(size.width), toInt(size.height), color));
        };
        // Wonders and obelisks are taller than the rest, and names starting with e_ get a reddish
        // colour to stand out from the others.
        for (const auto name : WorldConstants2D::locationPictures()) {
            const bool big = name.starts_with("wonder") || name.starts_with("obelisk");
            add(name, big ? Size(200, 300) : Size(180, 150), name.starts_with("e_") ? 0xA04030 : 0x6080A0);
        }
        add(WorldConstants2D::EMPTY, {10, 10}, WHITE);
        add(WorldConstants2D::MAP_GROUND, {670, 670}, 0x5A6B3A);
        for (const auto name : WorldConstants2D::DECOR) add(name, {120, 90}, 0x7A6A4A);
        add(WorldConstants2D::DECOR_BOTTOM_1, {120, 90}, 0x7A6A4A);
        add(WorldConstants2D::FLAG_MY_LOCATION, {30, 50}, 0x2040F0);
        for (const auto name : WorldConstants2D::BOOKMARK_FLAGS) add(name, {30, 50}, 0xF02020);
        add(WorldConstants2D::LOCATION_LEVEL, {68, 34}, 0x302010);
        add(WorldConstants2D::BACK_INFO_TOWN, {300, 52}, 0xE0D0A0);
        for (const auto name : WorldConstants2D::DIGITS) add(name, {12, 18}, WHITE);
        add(WorldConstants2D::DIGIT_INF, {20, 12}, WHITE);
        for (const auto name : {WorldConstants2D::LINE_REINFORSE, WorldConstants2D::LINE_REINFORSE_B})
            add(name, {60, 12}, 0xE0B020);
        add(WorldConstants2D::MASK_MARSHAL_TEXTURE, {62, 62}, WHITE);
        for (const auto name :
             {WorldConstants2D::BTN_MARSHAL_UP, WorldConstants2D::BTN_MARSHAL_OWER, WorldConstants2D::BTN_MARSHAL_DOWN})
            add(name, {86, 90}, 0x806040);
        add(WorldConstants2D::ALLIANCE_MEMBER, {40, 40}, 0x20C020);
        add(WorldConstants2D::ALLIANCE_STATUS[1], {40, 40}, 0x20C0C0);
        add(WorldConstants2D::ALLIANCE_STATUS[2], {40, 40}, 0xC02020);
        // Titles take their icon names from the rules, so both sets are walked and a title added
        // there gets its picture without a change here.
        for (const auto* rules : {&DictionaryInfo::positiveDignities(), &DictionaryInfo::negativeDignities()}) {
            for (const auto& [id, title] : *rules) add(title->atlasIconSource(), {30, 30}, 0xC0A000);
        }
        // Types 0 to 20 each get a plain icon and 16 numbered ones, 21 * 17 = 357 pictures.
        for (int type = 0; type <= 20; ++type) {
            add(fmt::format("icon_{}", type), {40, 40}, 0x808080);
            for (int step = 0; step <= 15; ++step) add(fmt::format("icon_{}_{}", type, step), {40, 40}, 0x808080);
        }
        // Registered last, because the finished atlas is moved into the manager.
        TextureManager::addTextureAtlas(WorldConstants2D::worldAtlasTexture, std::move(atlas),
                                        TextureManager::PRIORITY_HIGH);
    }

    /// A skin as if it had been shown before: its model in the cache and its files parsed.
    static void cacheSkin(std::string_view name, Size size, Json placements = Json::object()) {
        const auto paths = LocationSkin::pathsOf(name);
        // A texture already held under this path stays as it is, while placements and size are
        // replaced on each call. Use one size per skin name within a test, so that picture and
        // size agree.
        if (!TextureManager::isTexture(paths.model)) {
            TextureManager::addTexture(paths.model, solidTexture(toInt(size.width), toInt(size.height), 0x9060C0),
                                       TextureManager::PRIORITY_MEDIUM);
        }
        WorldConstants2D::SETTINGS_CONFIGS[paths.placements] = std::move(placements);
        WorldConstants2D::SIZE_CONFIGS[paths.size] = size;
    }

    /// A cell with its record; the cache hands it out from now on.
    std::shared_ptr<model::WorldLocation> cell(int x, int y, int type, int level = 1) {
        // The record is made fresh and shared with the returned cell, so a test may go on filling
        // in owner, subtype or times before it places a view.
        auto record = std::make_shared<LocationDataObject>();
        record->x = x;
        record->y = y;
        record->type = type;
        record->level = level;
        auto made = std::make_shared<model::WorldLocation>(
            model::WorldLocation{.keyXY = GameUtils::getKeyXY(x, y), .location = record});
        // Replaces whatever the cache held under this key. A view that already has the earlier
        // object, such as a placeholder, keeps it until it is given the new one.
        _cache.cells_[made->keyXY] = made;
        return made;
    }
    // An alliance id of 0 leaves the user's alliance null, which is how a player without one looks
    // to the views.
    static std::shared_ptr<UserDataObject> owner(int id, int cityLevel, int allianceId = 0) {
        auto user = std::make_shared<UserDataObject>();
        user->id = id;
        user->firstName = "Edric";
        user->lastName = "Vane";
        user->cityLevel = cityLevel;
        if (allianceId > 0) {
            user->alliance = std::make_shared<AllianceDataObject>();
            user->alliance->id = allianceId;
            user->alliance->tag = "OAK";
        }
        return user;
    }
    // Announces a cell as a map from key to cell with a single entry. The cache is not touched
    // here; cell() has entered it before.
    void arrive(const std::shared_ptr<model::WorldLocation>& made) {
        dispatch(ManagerStream::WORLD_UPDATE_LOCATION, {{made->keyXY, made}});
    }

    // Members are destroyed in reverse order, so the cache outlives the scope and the recorded
    // windows declared after it.
    FakeWorldCache _cache;
    Scope _scope;
    RecordingWindows _windows;
};

} // namespace qm::test
