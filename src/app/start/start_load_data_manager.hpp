#pragma once

#include "game/content/composite_load.hpp"
#include "game/core/events/lifecycle.hpp"
#include "game/model/game.hpp"

namespace qm {

struct HttpReply;

/// Brings in the content without which there is no game: the preloader index, the content index that it names, and
/// the start files in two parts. Each part is announced on the manager bus.
class StartLoadDataManager : public Object {
public:
    /// Only the first call does anything.
    void initialize(Ref<model::Game> game);
    void finalize();

protected:
    void onDispose() override { finalize(); }

private:
    void onPreloaderIndex(const HttpReply& reply);
    void startLoadHandler(bool indexIsIn);
    void loadPart(std::vector<content::ResourceInfo> files, void (StartLoadDataManager::*onLoaded)(StartFiles));
    void onFirstPart(StartFiles files);
    void onSecondPart(StartFiles files);

    Ref<model::Game> _game;
    Ref<CompositeLoad> _load;
};

} // namespace qm
