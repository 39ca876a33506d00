#pragma once

#include "platform/display/gpu/device.hpp"
#include "platform/display/texture.hpp"

#include <optional>

namespace qm {

/// One picture: its copy on the GPU, and what that can be made from again.
struct TextureStore {
    enum class Source { BITMAP, FILE, PACKED_GREY, NONE };

    TextureStore(Source source, int width, int height) : source(source), width(width), height(height) {}
    TextureStore(const TextureStore&) = delete;
    ~TextureStore() { evict(); }

    /// A handle to the whole of it.
    static Texture wrap(std::shared_ptr<TextureStore> store, double scale = 1);

    const gpu::Surface& surfaceOn(gpu::Device& device) {
        if (deviceId != device.id()) upload(device);
        return surface;
    }
    void upload(gpu::Device& device);
    /// Of PACKED_GREY before its first upload, which then takes what this unpacked.
    void unpackAhead();
    /// The SHA-256 of what it is made from, worked out once, since that never changes; empty for a render target,
    /// whose pixels only the GPU holds.
    const Bytes& contentDigest();
    void evict();
    gpu::Format format() const { return source == Source::PACKED_GREY ? gpu::Format::GREY : gpu::Format::RGBA; }

    Source source;
    int width, height;
    Bitmap bitmap;              ///< of a FILE, only until the first upload
    bool premultiplied = false; ///< of that bitmap
    Bytes file;
    ByteView packedGrey;
    Bytes unpackedGrey; ///< of PACKED_GREY, when it was unpacked ahead, only until the first upload
    gpu::Surface surface;
    std::uint64_t deviceId = 0;

private:
    std::optional<Bytes> _contentDigest;
};

/// Lets go of pixels that are on the GPU now; a large picture's memory goes back to the system on a thread of its own.
void freeBeside(Bitmap pixels);
/// Makes that thread, once, where the first large picture would otherwise make it.
void makeFreeingThread();

} // namespace qm
