#pragma once

#include "platform/base/scope.hpp"
#include "platform/display/texture.hpp"

#include <variant>

namespace qm {

using TextureNames = std::vector<std::string>;

/// A loaded picture file: the bytes of an ".atf", or the pixels of any other.
using TextureSource = std::variant<Bytes, std::shared_ptr<const Bitmap>>;

/// The process-wide cache of textures and atlases; it outlasts a restart. Single textures and atlases have separate
/// aliases. Two seconds after an addition has taken it over its budget, it forgets the entries that nobody uses, lowest
/// priority first. A `Texture` that was handed out stays drawable whatever becomes of its entry.
namespace TextureManager {

inline constexpr int PRIORITY_LOW = 1;
inline constexpr int PRIORITY_MEDIUM = 2;
inline constexpr int PRIORITY_HIGH = 3;

/// Sets the pace of `createTexture`. An interval of 0 builds several textures a frame.
void initialize(int quality, bool gpuRender, int intervalCreateTexture);

/// The estimated GPU bytes of all entries, and how many they may be.
std::int64_t sizeTextures();
void setBudget(std::int64_t bytes);

bool isTexture(std::string_view alias);
/// Counts a use, which `removeTexture` gives back. An absent alias is a soft assertion, and gives an empty texture.
Texture getTexture(std::string_view alias);
/// Counts no use. Throws std::logic_error for an alias that is present.
void addTexture(std::string alias, Texture texture, int priority, bool atf = false);
void removeTexture(std::string_view alias);

/// The same for atlases, but an absent one just gives null.
bool isTextureAtlas(std::string_view alias);
std::shared_ptr<const TextureAtlas> getTextureAtlas(std::string_view alias);
void addTextureAtlas(std::string alias, TextureAtlas atlas, int priority, bool atf = false);
void removeTextureAtlas(std::string_view alias);

/// Queues the making of an entry, and calls back when it is there, at once if it is already; broken data calls
/// `onError` instead. Requests of high priority go first, the latest of them foremost.
void createTexture(std::string aliasTexture, bool loadAtlas, TextureSource data, std::string xmlData, int priority,
                   Callback<> callback, Callback<> onError = {});

/// Reads a picture file that a scene will soon ask for, on a worker, and decodes it there, before the scene asks. The
/// entry is made once it has decoded, and goes to the GPU only in a turn with nothing else to do after somebody has
/// taken it with `getTexture`; a request for it meanwhile waits for that decoding. An alias that is in, queued or
/// decoding is left alone. A file that cannot be read, or broken data, is reported and forgotten, and a request that
/// came meanwhile has the picture made from the file that it brought. `read` may run on any thread.
void decodeAhead(std::string alias, std::function<std::optional<Bytes>()> read, int priority);

/// Makes the entry of a picture that was decoded elsewhere ahead of its scene, as `decodeAhead` would once the picture
/// has decoded: it goes to the GPU only after somebody has taken it. An alias that is in, queued or decoding is left
/// alone. False, with nothing made, where the picture holds an error.
bool addDecoded(std::string alias, DecodedPicture picture, int priority);

/// Whether the atlases that hold these GUI textures are in. With a callback it loads those that are not, and calls
/// back when all are: inside the call if they are already, never if one fails. Throws for an unknown name.
bool checkTextureAtlasReady(const TextureNames& aliases, Callback<> onLoaded = {});
/// The loads go on.
inline void disposeCallback(const Callback<>& onLoaded) {
    onLoaded.cancel();
}
/// Starts loading every GUI atlas, so that the first view need not wait for them.
void preloadGuiAtlases();

/// Throws for an unknown name. Asking before the atlas is in is a fault, and gives one transparent pixel.
Texture getGuiTexture(std::string_view alias);
/// The frames "NAME0001", "NAME0002" and so on.
std::vector<Texture> getGuiFrames(std::string_view name, int count);

/// After a lost context: forgets the queue and every entry but the GUI atlases and the fonts, which views keep using.
void removeAllTextuere();

/// Back to the state at launch, for the end of `main` and of a test.
void reset();

} // namespace TextureManager
} // namespace qm
