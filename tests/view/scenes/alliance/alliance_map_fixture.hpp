#pragma once

#include "game/core/events/alliance_territory.hpp"
#include "game/model/game_utils.hpp"
#include "game/model/world_proxy.hpp"
#include "game/protocol/records/alliance.hpp"
#include "support/view/view_test.hpp"
#include "support/windows/recording_windows.hpp"
#include "view/graphics/texture_manager.hpp"
#include "view/scenes/alliance/alliance_map_constants.hpp"
#include "view/scenes/alliance/alliance_view.hpp"
#include "view/scenes/alliance/alliance_world.hpp"

#include <map>

namespace qm::test {

/// An alliance map on the stage over a cache of its own, with an atlas in which every picture has a size of its kind
/// and a colour of its own.
class AllianceMapTest : public ViewTest {
protected:
    /// Without `ownAtlas` the map loads the sample pack's.
    explicit AllianceMapTest(PixelSize size = {768, 1024}, bool ownAtlas = true) : ViewTest(LOADED, size) {
        AllianceWorld::setCellSize("local");
        AllianceMapConstants::atlasTexture = "allianceAtlas" + GameUtils::getExtension(1);
        if (ownAtlas) installAtlas();
        AllianceProxy::initialize(_cache, _cacheScope);
    }
    ~AllianceMapTest() override {
        closeView();
        AllianceProxy::finalize();
        if (TextureManager::isTextureAtlas(AllianceMapConstants::atlasTexture)) {
            TextureManager::removeTextureAtlas(AllianceMapConstants::atlasTexture);
        }
    }

    /// The cache's cells, by hex key; a placeholder is made for any that is asked for.
    class Cache final : public model::AllianceMapCache {
    public:
        std::shared_ptr<model::AllianceLocation> allianceMapGetData(int x, int y) override {
            auto& cell = cells[GameUtils::getKeyXY(x, y)];
            if (!cell) cell = std::make_shared<model::AllianceLocation>(x, y);
            return cell;
        }
        void clearAllianceMapCharche() override { cells.clear(); }

        std::map<std::string, std::shared_ptr<model::AllianceLocation>> cells;
    };

    struct Site {
        int type = 14;
        int colorId = 0;
        std::string border = "000000";
        int level = 1;
        int subtype = 0;
        int state = 1;
        int time = 0;
        int allianceId = 0;
        std::string arms;
        int worldX = 0;
        int worldY = 0;
    };

    /// Fills the hex as a push would, and tells the map.
    std::shared_ptr<model::AllianceLocation> put(int column, int row, const Site& site) {
        auto cell = _cache.allianceMapGetData(column, row);
        cell->type = site.type;
        cell->colorId = site.colorId;
        cell->border = site.border;
        cell->level = site.level;
        cell->subtype = site.subtype;
        cell->state = site.state;
        cell->time = site.time;
        cell->worldX = site.worldX;
        cell->worldY = site.worldY;
        if (site.allianceId > 0) {
            auto alliance = std::make_shared<AllianceDataObject>();
            alliance->id = site.allianceId;
            alliance->tag = "GLD";
            alliance->name = "The Gilded Rose";
            alliance->arms = site.arms;
            cell->alliance = std::move(alliance);
        } else {
            cell->alliance.reset();
        }
        dispatch(ManagerStream::ALLIANCE_UPDATE_LOCATION,
                 {{GameUtils::getKeyXY(column, row), GameUtils::getKeyXY(site.worldX, site.worldY)}});
        return cell;
    }

    AllianceView& openView(Point position = {}) {
        _view = make<AllianceView>();
        _view->initialize(position, &stage());
        runFrames(2);
        return *_view;
    }
    void closeView() {
        if (!_view) return;
        _view->finalize();
        _view.reset();
    }
    AllianceView& view() { return *_view; }

    static Texture texture(std::string_view name) {
        return TextureManager::getTextureAtlas(AllianceMapConstants::atlasTexture)->find(name);
    }
    /// The name under which the atlas holds that picture, or "" for one of none.
    static std::string nameOf(const Texture& texture) {
        const auto atlas = TextureManager::getTextureAtlas(AllianceMapConstants::atlasTexture);
        for (const auto& name : atlas->names()) {
            if (atlas->find(name) == texture) return name;
        }
        return "";
    }

    Cache _cache;
    Scope _cacheScope;
    RecordingWindows _windows;

private:
    void installAtlas();

    Ref<AllianceView> _view;
};

} // namespace qm::test
