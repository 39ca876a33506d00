// Bakes the built-in fonts into one C++ source file that defines what platform/display/text/baked_fonts.hpp declares.
// Usage: font_baker FONT_DIRECTORY OUTPUT.cpp
//
// Glyphs are stored as signed distance fields, so one picture of a glyph is sharp at every size and can be outlined.

#include <ft2build.h>
#include FT_FREETYPE_H
#include <lz4hc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int NATIVE_SIZE = 36; // the size at which metrics are written
constexpr int SHEET_SIZE = 48;  // texels to the em
constexpr int SPREAD = 6;       // texels that the field reaches to either side of an edge
// Cells per texel along each axis: glyphs are rendered at 48 * 4 = 192 pixels to the em and
// averaged down to texels.
constexpr int OVERSAMPLING = 4;
constexpr int SHEET_WIDTH = 2048;
// In units of NATIVE_SIZE, compared with the absolute amount, since kerning is often negative.
constexpr double SMALLEST_KERNING = 0.2;

struct FaceSource {
    const char* name;
    const char* file;
    // Horizontal factor only: it scales the rendered width, advances and kerning, but leaves
    // heights alone.
    double stretch;
};

constexpr FaceSource FACES[] = {
    {"NARROW", "PTN57F.ttf", 1},
    {"NARROW_BOLD", "PTN77F.ttf", 1},
    {"BOLD", "PTS75F.ttf", 0.9}, // condensed a little, so that long captions fit their headers
};

/// Embedded whole, for vector text.
constexpr FaceSource OUTLINE_FILES[] = {
    {"SANS_FILE", "PTS55F.ttf", 1},
    {"SANS_BOLD_FILE", "PTS75F.ttf", 1},
    {"NARROW_FILE", "PTN57F.ttf", 1},
    {"NARROW_BOLD_FILE", "PTN77F.ttf", 1},
};

/// Inclusive and ascending: Latin, Cyrillic and common punctuation.
constexpr char32_t RANGES[][2] = {
    {0x20, 0x7E},     {0xA0, 0xFF},     {0x152, 0x153},   {0x160, 0x161},   {0x178, 0x178},   {0x17D, 0x17E},
    {0x400, 0x45F},   {0x490, 0x491},   {0x2013, 0x2014}, {0x2018, 0x201E}, {0x2022, 0x2022}, {0x2026, 0x2026},
    {0x2039, 0x203A}, {0x20AC, 0x20AC}, {0x2116, 0x2116}, {0x2122, 0x2122}, {0x2212, 0x2212},
};

// Row-major cells without bounds checks. T must not be bool, because std::vector<bool> cannot hand
// out the T& that at returns.
template <class T>
struct Grid {
    int width = 0;
    int height = 0;
    std::vector<T> cells;

    Grid(int w, int h, T fill) : width(w), height(h), cells(static_cast<size_t>(w * h), fill) {}
    T& at(int x, int y) { return cells[static_cast<size_t>(y * width + x)]; }
};

/// Distances from each cell to the nearest seed, by two sweeps that pass on the offset to that seed.
Grid<float> distancesTo(Grid<char>& shape, char seed) {
    struct Offset {
        int x, y;
        int squared() const { return x * x + y * y; }
    };
    // The starting offset is far longer than any inside a glyph, so real seeds win, yet its square
    // still fits an int. If no seed exists, the distances stay huge and distanceField clamps them.
    Grid<Offset> nearest(shape.width, shape.height, {9999, 9999});
    for (size_t i = 0; i < shape.cells.size(); ++i) {
        if (shape.cells[i] == seed) nearest.cells[i] = {0, 0};
    }
    // Offers a cell its neighbour's seed. If the left neighbour (dx = -1) holds (-2, 0), the
    // candidate is (-3, 0) with squared length 9. Comparing squares keeps this in exact integers
    // until the final root.
    auto consider = [&](int x, int y, int dx, int dy) {
        if (x + dx < 0 || y + dy < 0 || x + dx >= shape.width || y + dy >= shape.height) return;
        const Offset other = nearest.at(x + dx, y + dy);
        const Offset candidate{other.x + dx, other.y + dy};
        if (candidate.squared() < nearest.at(x, y).squared()) nearest.at(x, y) = candidate;
    };
    // Downward first, reading the row above, then upward, reading the row below. Each row must be
    // finished in both directions before the next one reads it.
    for (const int dy : {-1, 1}) {
        for (int row = 0; row < shape.height; ++row) {
            const int y = dy < 0 ? row : shape.height - 1 - row;
            for (int x = 0; x < shape.width; ++x) {
                consider(x, y, -1, 0);
                for (const int dx : {-1, 0, 1}) consider(x, y, dx, dy);
            }
            for (int x = shape.width - 1; x >= 0; --x) consider(x, y, 1, 0);
        }
    }
    Grid<float> result(shape.width, shape.height, 0);
    for (size_t i = 0; i < result.cells.size(); ++i) {
        result.cells[i] = std::sqrt(static_cast<float>(nearest.cells[i].squared()));
    }
    return result;
}

/// The field of an oversampled glyph, with a margin of SPREAD texels; 128 is the edge, more is inside.
Grid<uint8_t> distanceField(const FT_Bitmap& glyph) {
    const int glyphWidth = static_cast<int>(glyph.width);
    const int glyphHeight = static_cast<int>(glyph.rows);
    // Rounds up to whole texels: a glyph 97 cells wide takes (97 + 3) / 4 = 25 texels, plus 12 of
    // margin, so 37.
    Grid<uint8_t> field((glyphWidth + OVERSAMPLING - 1) / OVERSAMPLING + 2 * SPREAD,
                        (glyphHeight + OVERSAMPLING - 1) / OVERSAMPLING + 2 * SPREAD, 0);
    Grid<char> shape(field.width * OVERSAMPLING, field.height * OVERSAMPLING, 0);
    constexpr int MARGIN = SPREAD * OVERSAMPLING;
    for (int y = 0; y < glyphHeight; ++y) {
        // Coverage is cut to ink or paper at the halfway mark. Rows are stepped by pitch, which
        // may exceed the width.
        for (int x = 0; x < glyphWidth; ++x) shape.at(x + MARGIN, y + MARGIN) = glyph.buffer[y * glyph.pitch + x] > 127;
    }
    auto toInk = distancesTo(shape, 1);
    auto toPaper = distancesTo(shape, 0);
    for (int y = 0; y < field.height; ++y) {
        for (int x = 0; x < field.width; ++x) {
            float sum = 0;
            for (int i = 0; i < OVERSAMPLING * OVERSAMPLING; ++i) {
                const int sx = x * OVERSAMPLING + i % OVERSAMPLING;
                const int sy = y * OVERSAMPLING + i / OVERSAMPLING;
                // Distances run between cell centres, while the edge lies halfway between an ink
                // cell and a paper cell. The half makes such neighbours +0.5 and -0.5 rather than
                // +1 and -1.
                sum += shape.at(sx, sy) ? toPaper.at(sx, sy) - 0.5f : 0.5f - toInk.at(sx, sy);
            }
            // Two of the factors average the 16 samples; the third turns cells into texels.
            const float texels = sum / (OVERSAMPLING * OVERSAMPLING * OVERSAMPLING);
            // Maps -SPREAD..SPREAD to 0..255: 3 texels inside gives 0.5 + 3 / 12 = 0.75, stored as
            // 191. The edge itself gives 127.5, which rounds to 128.
            field.at(x, y) =
                static_cast<uint8_t>(std::lround(std::clamp(0.5f + texels / (2 * SPREAD), 0.f, 1.f) * 255));
        }
    }
    return field;
}

/// Packs fields left to right in rows, growing downward.
class Sheet {
public:
    // Returns the field's top left texel. A field must not be wider than SHEET_WIDTH, as a new row
    // is the only remedy for lack of room.
    std::pair<int, int> add(Grid<uint8_t>& field) {
        // The new row starts below the tallest field so far, with one blank line between. At _x =
        // 2030, a field 37 wide would end at 2067, so it wraps.
        if (_x + field.width > SHEET_WIDTH) {
            _x = 0;
            _y = pixels.height + 1;
        }
        pixels.height = std::max(pixels.height, _y + field.height);
        // The width is fixed, so growing leaves earlier texels in place. New ones are zero, which
        // reads as far outside a glyph, so the gaps stay blank.
        pixels.cells.resize(static_cast<size_t>(SHEET_WIDTH * pixels.height));
        for (int y = 0; y < field.height; ++y) std::copy_n(&field.at(0, y), field.width, &pixels.at(_x, _y + y));
        const std::pair place{_x, _y};
        _x += field.width + 1;
        return place;
    }

    Grid<uint8_t> pixels{SHEET_WIDTH, 0, 0};

private:
    int _x = 0;
    int _y = 0;
};

// Any nonzero value throws, so it serves both FreeType codes and plain conditions, where true
// means failure.
void check(FT_Error error, const std::string& what) {
    if (error != 0) throw std::runtime_error("cannot " + what);
}

void writeFace(std::ostream& out, FT_Library library, const std::string& directory, const FaceSource& source,
               Sheet& sheet) {
    FT_Face face = nullptr;
    check(FT_New_Face(library, (directory + "/" + source.file).c_str(), 0, &face), std::string("open ") + source.file);
    constexpr int PIXELS = SHEET_SIZE * OVERSAMPLING;
    // Sizes are in 64ths of a point, and at 72 dpi a point is a pixel. A stretch of 0.9 gives
    // 11059 across against 12288 down.
    check(FT_Set_Char_Size(face, std::lround(PIXELS * 64 * source.stretch), PIXELS * 64, 72, 72), "size the face");
    // Font units to native size: with 1000 units to the em and a stretch of 0.9, an advance of 500
    // becomes 16.2.
    const double perUnit = NATIVE_SIZE * source.stretch / face->units_per_EM;
    constexpr double PER_TEXEL = static_cast<double>(NATIVE_SIZE) / SHEET_SIZE;

    std::vector<std::pair<uint32_t, FT_UInt>> characters;
    for (const auto& range : RANGES) {
        // Index 0 means that the font lacks the character, which is then left out. Ascending
        // RANGES make the glyph table ascend by code, and the kerning table by first, then second
        // code.
        for (uint32_t code = range[0]; code <= range[1]; ++code) {
            if (const FT_UInt index = FT_Get_Char_Index(face, code)) characters.emplace_back(code, index);
        }
    }

    out << "const Glyph " << source.name << "_GLYPHS[] = {\n";
    for (const auto& [code, index] : characters) {
        // Loaded unscaled first for an advance free of pixel rounding. The next load overwrites
        // the same glyph slot, so the advance must be taken before it.
        check(FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE), "load a glyph");
        const double advance = static_cast<double>(face->glyph->advance.x) * perUnit;
        check(FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_NO_HINTING), "render a glyph");
        out << "{" << code << "," << advance;
        // Blank glyphs such as the space keep their advance but take no room on the sheet.
        if (face->glyph->bitmap.width == 0) {
            out << ",0,0,0,0,0,0},\n";
            continue;
        }
        auto field = distanceField(face->glyph->bitmap);
        const auto [x, y] = sheet.add(field);
        // Offsets are in native units and include the margin: a bitmap_left of 8 gives (8 / 4 - 6)
        // * 0.75 = -3. bitmap_top counts upward from the baseline, so it is negated for y pointing
        // down. Position and size on the sheet stay in texels.
        out << "," << (static_cast<double>(face->glyph->bitmap_left) / OVERSAMPLING - SPREAD) * PER_TEXEL << ","
            << (static_cast<double>(-face->glyph->bitmap_top) / OVERSAMPLING - SPREAD) * PER_TEXEL << "," << x << ","
            << y << "," << field.width << "," << field.height << "},\n";
    }
    out << "};\nconst KerningPair " << source.name << "_KERNING[] = {\n";
    for (const auto& [first, firstIndex] : characters) {
        for (const auto& [second, secondIndex] : characters) {
            FT_Vector kerning{};
            check(FT_Get_Kerning(face, firstIndex, secondIndex, FT_KERNING_UNSCALED, &kerning), "read kerning");
            const double amount = static_cast<double>(kerning.x) * perUnit;
            if (std::abs(amount) >= SMALLEST_KERNING) out << "{" << first << "," << second << "," << amount << "},\n";
        }
    }
    out << "};\nconst Face " << source.name << "{" << source.name << "_GLYPHS, " << source.name << "_KERNING};\n";
    FT_Done_Face(face);
}

/// A string literal compiles far faster than an array of numbers.
void writeBytes(std::ostream& out, const std::string& name, const std::string& bytes) {
    out << "const std::string_view " << name << "{\"";
    for (size_t i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<uint8_t>(bytes[i]);
        // Always three octal digits, so that a following digit cannot join the escape: 200 becomes
        // \310. Every 256 bytes the literal is closed and reopened, and the compiler joins the
        // pieces.
        out << '\\' << (byte >> 6) << (byte >> 3 & 7) << (byte & 7) << (i % 256 == 255 ? "\"\n\"" : "");
    }
    // The length is explicit because zero bytes in the data would otherwise end the string.
    out << "\", " << bytes.size() << "};\n";
}

/// LZ4 rather than zlib: the sheet is unpacked for the first frame, and this takes a tenth of the time.
std::string packed(const std::vector<uint8_t>& bytes) {
    // The block does not record its unpacked size; that is the width times the height in
    // SHEET_FORMAT.
    const int plainSize = static_cast<int>(bytes.size());
    std::string result(static_cast<size_t>(LZ4_compressBound(plainSize)), '\0');
    const int size = LZ4_compress_HC(reinterpret_cast<const char*>(bytes.data()), result.data(), plainSize,
                                     static_cast<int>(result.size()), LZ4HC_CLEVEL_DEFAULT);
    check(size <= 0, "compress the sheet");
    result.resize(static_cast<size_t>(size));
    return result;
}

std::string contents(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    check(!file, "read " + path);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// Everything is gathered in memory and the output is opened last, so a font that fails to load
// leaves an existing file untouched.
void bake(const std::string& directory, const std::string& outputPath) {
    FT_Library library = nullptr;
    check(FT_Init_FreeType(&library), "start FreeType");
    std::ostringstream out;
    out << "// Written by font_baker.\n#include \"platform/display/text/baked_fonts.hpp\"\nnamespace qm::baked {\n";
    Sheet sheet;
    for (const auto& source : FACES) writeFace(out, library, directory, source, sheet);
    FT_Done_FreeType(library);

    // The sheet's height is final only once every face has been added.
    out << "const SheetFormat SHEET_FORMAT{" << SHEET_WIDTH << "," << sheet.pixels.height << "," << NATIVE_SIZE << ","
        << SHEET_SIZE << "," << SPREAD << "};\n";
    writeBytes(out, "SHEET", packed(sheet.pixels.cells));
    for (const auto& source : OUTLINE_FILES) writeBytes(out, source.name, contents(directory + "/" + source.file));
    out << "}\n";

    std::ofstream file(outputPath, std::ios::binary);
    // Flushing before the test brings out write errors that buffering would hide.
    check(!(file << out.str() << std::flush), "write " + outputPath);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: font_baker FONT_DIRECTORY OUTPUT.cpp\n";
        // 2 marks wrong usage, 1 a failed bake.
        return 2;
    }
    try {
        bake(argv[1], argv[2]);
    } catch (const std::exception& error) {
        std::cerr << "font_baker: " << error.what() << "\n";
        return 1;
    }
}
