/*
 * Reads the tables of materials and models, and draws a model as it looks at a given stage.
 * `Models::draw` goes through the rows of one table, skips those that do not appear at the stage,
 * and makes a `Part` for every place a row names. `readPart` settles whatever depends on the
 * stage, so a painter sees only plain numbers and names. Painters mostly just queue their work and
 * keep a reference to the part, which is why the parts are held until `Iso::finish` has drawn
 * them. Errors carry the `Where` of the row, even when a missing size or material comes to light
 * only during that last step.
 */
#include "sandbox/pack/city/models.hpp"

#include <algorithm>
#include <deque>
#include <set>

namespace qm::pack {
namespace {

using PartPainter = void (*)(Iso&, const Part&);

// The words that a row may have under `part`. A new painter can be used in the tables only once it
// is listed here.
const std::map<std::string_view, PartPainter> PAINTERS = {
    {"arch", parts::arch},   {"barrel", parts::barrel}, {"beam", parts::beam},         {"block", parts::block},
    {"clip", parts::clip},   {"crop", parts::crop},     {"fence", parts::fence},       {"figure", parts::figure},
    {"hall", parts::hall},   {"logs", parts::logs},     {"mountain", parts::mountain}, {"pine", parts::pine},
    {"pole", parts::pole},   {"pool", parts::pool},     {"rampart", parts::rampart},   {"rock", parts::rock},
    {"sheep", parts::sheep}, {"steps", parts::steps},   {"target", parts::target},     {"tower", parts::tower},
    {"tree", parts::tree},   {"yard", parts::yard},
};

// Checked for all parts alike, whether or not the painter reads the option. A new option must be
// added here, or `readPart` rejects it.
const std::set<std::string_view> OPTIONS = {"banner",  "blind", "chimney", "clip",   "dome",  "door",
                                            "dormers", "flag",  "glow",    "height", "hip",   "open",
                                            "plain",   "rim",   "rise",    "stakes", "taper", "width"};

/// "3" is that stage alone, "3+" it and the later ones, "1-2" a range.
bool appearsAt(const Row& row, int stage) {
    if (row.text("stages") == "all") return true;
    if (row.text("stages").ends_with('+')) return stage >= parseInteger(row.list("stages", '+').at(0), row.where());
    const auto range = row.list("stages", '-');
    if (range.empty()) row.fail("stages read all, 3, 3+ or 1-2");
    // A lone "3" splits into one piece, which is then both the first and the last stage.
    return stage >= parseInteger(range.front(), row.where()) && stage <= parseInteger(range.back(), row.where());
}

/// "2>4" grows from the first stage to the last.
double numberAt(const std::string& text, int stage, const Where& where) {
    // With five stages "2>4" gives 2 at stage 1, 3 at stage 3 and 4 at stage 5. Stage 0 counts as
    // stage 1. A plain number is both ends at once and so never changes.
    const auto ends = splitList(text, '>');
    if (ends.empty()) throw SourceError(where, "a number is missing");
    return std::lerp(parseReal(ends.front(), where), parseReal(ends.back(), where),
                     std::max(0, stage - 1) / (Models::STAGES - 1.0));
}

// Each number grows by itself: "2,1>3" reads 2 and 2 at stage 3. Sizes and places both come
// through here, so a part can also move from stage to stage.
std::vector<double> numbersAt(const std::string& text, int stage, const Where& where) {
    std::vector<double> numbers;
    for (const auto& piece : splitList(text, ',')) numbers.push_back(numberAt(piece, stage, where));
    return numbers;
}

/// "thatch/tile/slate" gives one choice for each stage; the last one stays.
std::string choiceAt(const std::string& text, int stage) {
    const auto choices = splitList(text, '/');
    // Stage 0 takes the first choice, and stage 4 of three choices takes the third. The empty case
    // must be handled first, since `std::clamp` needs an upper bound no lower than 1.
    return choices.empty() ? "" : choices[std::clamp<std::size_t>(stage, 1, choices.size()) - 1];
}

// Returns a reference to the argument or into `swaps`, so a caller that passes a temporary has to
// copy the result in the same expression. The new name is not looked up again, so swaps do not
// chain.
const std::string& swapped(const std::string& name, const Models::Swaps& swaps) {
    const auto found = swaps.find(name);
    return found == swaps.end() ? name : found->second;
}

Part readPart(Part part, const Row& row, int stage, const Models::Swaps& swaps) {
    part.sizes = numbersAt(row.text("size"), stage, row.where());
    // The stage picks a name before the swap, so `swaps` must list the names as they stand between
    // the slashes.
    for (const auto& word : row.list("of")) part.names.push_back(swapped(choiceAt(word, stage), swaps));
    for (const auto& word : row.list("options")) {
        const auto equals = word.find('=');
        const auto key = word.substr(0, equals);
        if (!OPTIONS.contains(key)) row.fail(fmt::format("there is no option \"{}\"", key));
        // A word without `=` is stored with an empty value, for which `Part::number` gives its
        // fallback.
        auto value = equals == std::string::npos ? "" : choiceAt(word.substr(equals + 1), stage);
        // Choices are split before growth is worked out, so a single choice may itself grow. The
        // result goes back to text, as options are kept that way: "1>2" becomes "1.5" at stage 3.
        if (value.find('>') != std::string::npos) value = fmt::format("{}", numberAt(value, stage, row.where()));
        // A dash leaves the option out: "flag=-/-/red" shows no flag before stage 3.
        if (value != "-") part.options[key] = swapped(value, swaps);
    }
    return part;
}

} // namespace

// Called by painters while they draw, so a row with too few sizes usually fails in `Iso::finish`
// and not when it is read.
double Part::size(std::size_t index) const {
    if (index >= sizes.size()) throw SourceError(where, fmt::format("this part needs {} sizes", index + 1));
    return sizes[index];
}

const std::string& Part::name(std::size_t index) const {
    if (index >= names.size()) throw SourceError(where, fmt::format("this part needs {} names under `of`", index + 1));
    return names[index];
}

const Material& Part::material(std::string_view name) const {
    const auto found = materials.find(name);
    if (found == materials.end()) throw SourceError(where, fmt::format("there is no material \"{}\"", name));
    return found->second;
}

// An absent option and one without a value both give an empty string, so this cannot tell them
// apart.
std::string Part::option(std::string_view key) const {
    const auto found = options.find(key);
    return found == options.end() ? "" : found->second;
}

double Part::number(std::string_view key, double fallback) const {
    return option(key).empty() ? fallback : parseReal(option(key), where);
}

// Keeps a reference to `art`, which must outlive this object.
Models::Models(const Sources& sources, const Art& art) : _art(art) {
    for (const auto& row : sources.table("scenes/materials.tbl")) {
        // Without a `second` colour the first is used for both, and odd pieces then look like the
        // rest.
        const Material material{art.color(row.text("color"), row.where()),
                                art.color(row.text(row.has("second") ? "second" : "color"), row.where()),
                                row.real("course", 1),
                                row.real("piece", 1),
                                row.real("joint", 0),
                                row.real("mottle", 0),
                                row.text("look") == "framed",
                                row.text("look") == "striped"};
        if (std::min(material.course, material.piece) < 0.1) row.fail("a piece is at least 0.1 paces each way");
        // A later row of the same name replaces the earlier one, whereas a second model of one
        // name is an error.
        _materials[row.text("name")] = material;
    }
    for (const auto& file : sources.list("scenes/models")) {
        for (auto& table : sources.tables(file)) {
            // Copied before the table is moved from, because the message below still needs the
            // name.
            const auto name = table.name;
            if (!_models.emplace(name, std::move(table)).second) throw SourceError({file}, "a second model " + name);
        }
    }
}

void Models::draw(Iso& iso, const std::string& name, int stage, const Where& where, const Swaps& swaps) const {
    const auto model = _models.find(name);
    if (model == _models.end()) throw SourceError(where, fmt::format("scenes/models has no [{}]", name));

    // A deque keeps its elements in place as it grows. The queued jobs hold references to these
    // parts, which a growing vector would leave dangling.
    std::deque<Part> parts;
    for (const auto& row : model->second) {
        // Looked up before the stage is checked, so a misspelt part fails at any stage and not
        // only where it would appear.
        const auto painter = PAINTERS.find(row.text("part"));
        if (painter == PAINTERS.end()) row.fail(fmt::format("there is no part \"{}\"", row.text("part")));
        if (!appearsAt(row, stage)) continue;
        for (const auto& place : row.list("at")) {
            const auto at = numbersAt(place, stage, row.where());
            if (at.size() != 2 && at.size() != 3) row.fail("a place reads U,V or U,V,Z");
            const Part bare{_art, _materials, row.where(), {at[0], at[1], at.size() > 2 ? at[2] : 0}, {}, {}, {}};
            painter->second(iso, parts.emplace_back(readPart(bare, row, stage, swaps)));
        }
    }
    // Has to run while `parts` still exists, since this is when the queued jobs read them.
    iso.finish();
}

// Sizes are shares of the square's side, and later shapes cover earlier ones: sky, clouds, two
// hills, meadow. The hills and the meadow are ellipses that reach beyond the square, so only their
// upper curves show as a horizon.
void paintCountryside(Svg& svg) {
    const double size = svg.box().side();
    svg.rect(svg.box(), 0, svg.linear({{0, Color{0x5c9bd8}}, {0.42, Color{0xdcecee}}}));
    const auto cloud = svg.radial({{0.3, Color{0xffffff}, 0.8}, {1, Color{0xffffff}, 0}});
    for (const Point at : {Point{-0.08, 0.14}, {0.06, 0.09}, {0.62, 0.2}, {0.74, 0.15}}) {
        svg.ellipse({size * at.x, size * at.y, size * 0.36, size * 0.12}, cloud);
    }
    svg.ellipse({size * -0.5, size * 0.33, size * 1.2, size * 0.5}, "#8db28c");
    svg.ellipse({size * 0.3, size * 0.36, size * 1.2, size * 0.5}, "#7ea878");
    svg.ellipse({size * -0.6, size * 0.43, size * 2.2, size * 1.0},
                svg.linear({{0, Color{0x93b555}}, {0.6, Color{0x4f7f34}}}));
}

// Only the first colour changes. `second` stays as the constructor set it, even where it was taken
// from the first.
void Models::recolor(const std::string& material, Color color, const Where& where) {
    const auto found = _materials.find(material);
    if (found == _materials.end()) throw SourceError(where, fmt::format("there is no material \"{}\"", material));
    found->second.color = color;
}

} // namespace qm::pack
