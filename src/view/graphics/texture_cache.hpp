#pragma once

#include "game/content/composite_load.hpp"
#include "game/core/game_constants.hpp"
#include "platform/runtime/timer.hpp"
#include "view/graphics/texture_manager.hpp"

#include <deque>
#include <functional>
#include <list>
#include <map>
#include <string>
#include <vector>

/// The store behind the texture manager, which its files share.
namespace qm::TextureManager::detail {

inline constexpr Milliseconds SWEEP_DELAY{2000};

void sweepIdle();
void buildNext();

struct CollectionItem {
    Texture texture;
    std::shared_ptr<const TextureAtlas> atlas; ///< null for a single texture
    int priority;
    std::int64_t size;
    int useTexture = 0;
    /// Decoded ahead of its scene, and not yet on the GPU: its first use sends it there.
    bool uploadWhenTaken = false;
};

using Table = std::map<std::string, CollectionItem, std::less<>>;

struct TextureCreateData {
    std::string aliasTexture;
    bool loadAtlas;
    TextureSource data;
    std::string xmlData;
    int priority;
    std::vector<Callback<>> callbacks{};
    std::vector<Callback<>> errorCallbacks{};
    /// Made by `decodeAhead`, whose file a worker reads.
    bool ahead = false;
    std::function<std::optional<Bytes>()> read{};
    /// What the first request that joined one made ahead brought: should the worker's file not read or decode, the
    /// picture is made from it, as that request would have had it made.
    std::optional<TextureSource> fallback{};
};

struct AtlasListener {
    std::vector<std::string_view> atlases;
    Callback<> callback;
};

struct Cache {
    Scope scope;
    Table textures;
    Table atlases;
    std::int64_t size = 0;
    std::int64_t budget = GameConstants::GPU_MEMORY_MAX;
    Timer sweepTimer{scope, SWEEP_DELAY, Timer::ONCE, sweepIdle};

    std::deque<TextureCreateData> queue;
    /// Taken from the queue, and decoding in the background. Each ends its decoding when it goes.
    struct Decoding {
        TextureCreateData request;
        Scope scope{};
    };
    std::list<Decoding> decoding;
    Milliseconds interval{0};
    Timer buildTimer{scope, interval, Timer::REPEAT, buildNext};

    std::map<std::string_view, Ref<CompositeLoad>> loadingAtlases;
    std::vector<AtlasListener> atlasListeners;

    Table& table(bool ofAtlases) { return ofAtlases ? atlases : textures; }
};

Cache& cache();
/// Null when there is no such entry.
const CollectionItem* countUse(Table& table, std::string_view alias, int change);
/// Throws DataError.
void addEntry(const TextureCreateData& request, const Texture& texture, bool atf);
/// Who waits for a picture that is decoding: somebody, at once; nobody, so that those that others wait for go first;
/// or a scene that will ask for it soon, whose picture lets what others wait for go first on the workers, and goes to
/// the GPU only once it is taken.
enum class Awaited { NOW, NEVER, SOON };

/// Decodes a picture file off the loop, then calls `made` with its texture on the loop, or `failed` with the error;
/// neither once `owner` has ended.
/// With `read`, the worker reads the file first.
void decodeInBackground(Scope& owner, Bytes file, const std::string& name, std::function<void(const Texture&)> made,
                        std::function<void(const std::string&)> failed, Awaited awaited = Awaited::NOW,
                        std::function<std::optional<Bytes>()> read = {});
/// Of an entry that was decoded ahead, when it is first taken.
void uploadTaken(CollectionItem& item);

} // namespace qm::TextureManager::detail
