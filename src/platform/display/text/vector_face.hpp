#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <unordered_map>

struct FT_FaceRec_;

namespace qm {

/// One of the outline fonts that are part of the program. Metrics are in ems and unhinted, so a text breaks at the
/// same places at every scale.
class VectorFace {
public:
    /// Coverage, valid until the face's next call.
    struct Raster {
        const std::uint8_t* pixels = nullptr;
        int width = 0, height = 0, pitch = 0;
        int left = 0, top = 0; ///< from the pen to the corner
    };

    static VectorFace& named(std::string_view name, bool bold);

    unsigned id() const { return _id; }
    double ascent() const;
    double descent() const;
    /// 0 for a character that the face lacks.
    double advance(char32_t code);
    double kerning(char32_t first, char32_t second);
    /// `shift` moves it right by a fraction of a pixel.
    Raster rasterize(char32_t code, double pixelSize, double shift, bool italic);

private:
    struct Metrics {
        unsigned index = 0;
        double advance = 0;
    };

    VectorFace(unsigned id, std::string_view file);
    const Metrics& metrics(char32_t code);

    unsigned _id;
    FT_FaceRec_* _face = nullptr;
    std::unordered_map<char32_t, Metrics> _metrics;
};

} // namespace qm
