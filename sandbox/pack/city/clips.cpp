/*
 * Collects the animations of a scene and writes them out as atlases with two JSON lists. A `Clip`
 * holds a function that paints any moment of it, and pixels' worth of frames are drawn only in
 * `addTo`. The constructor reads the clips and walkers from the tables, then `scaled` and
 * `composed` add variants on demand, and `add` guards names and ids for all of them. `addTo` has
 * to come last, because it packs just the clips known by then. Pictures drawn through `Art` refer
 * to the one given to the constructor, so that has to outlive the painting.
 */
#include "sandbox/pack/city/clips.hpp"

#include "sandbox/pack/city/clip_painters.hpp"

namespace qm::pack {
namespace {

constexpr auto SOURCE = "scenes/animations.tbl";
// Clips, walkers and made variants share one range of ids. Each walker owns ten, so walker 7 has
// 1070 to 1072, and a walker with id 100 would reach into the variants, which count up from 2000.
constexpr int FIRST_WALKER_CLIP = 1000;
constexpr int FIRST_SCALED_CLIP = 2000;
/// An effect's only frame stays up for good; this merely says how soon its timeline rests.
constexpr int EFFECT_FRAME_MS = 1000;

Point readPair(const std::vector<std::string>& numbers, const Row& row) {
    if (numbers.size() != 2) row.fail("two numbers are expected");
    return {parseInteger(numbers[0], row.where()), parseInteger(numbers[1], row.where())};
}

Json readSettings(const Row& row) {
    auto settings = Json::object({{"fps", row.integer("fps")}});
    for (const auto& setting : row.list("settings")) {
        const auto pair = splitList(setting, '=');
        if (pair.size() != 2) row.fail("a setting reads name=value");
        // Turns `script=name` into an object under "scriptObject", with the name as its
        // "scriptType".
        if (pair[0] == "script") {
            settings.set("scriptObject", Json::object({{"scriptType", pair[1]}}));
        } else {
            // A value that reads as JSON keeps its type, so `repeat=3` gives a number, and
            // anything else is taken as text.
            settings.set(pair[0], Json::tryParse(pair[1]).value_or(Json(pair[1])));
        }
    }
    return settings;
}

std::function<void(Svg&, double)> readPicture(const Row& row, const Art& art) {
    const auto words = row.list("picture");
    if (words.empty()) row.fail("a clip needs a picture");
    const auto painter = findClipPainter(words[0]);
    if (!painter) {
        // Runs once for each painted frame, long after the table was read. The row is copied for
        // that, but `art` is held by reference.
        return [&art, row](Svg& svg, double time) { art.draw(svg, svg.box(), row.text("picture"), row.where(), time); };
    }
    if (words.size() < 2) row.fail("a painter needs a colour");
    // The last word is the trim, so with a single colour main and trim are the same. Colours are
    // looked up once, here, and not for each frame.
    return [painter, main = art.color(words[1], row.where()),
            trim = art.color(words.back(), row.where())](Svg& svg, double time) { painter(svg, time, main, trim); };
}

std::string walkerClipName(const Row& walker, std::string_view pose) {
    // `addWalker` and `walkerClips` both take the name from here and have to agree on it, as in
    // "walker3_idle".
    return fmt::format("walker{}_{}", walker.integer("id"), pose);
}

} // namespace

Svg Clip::frame(int index) const {
    Svg svg(width, height);
    // The time stops short of 1, which in a loop would repeat the first frame: 8 frames are
    // painted at 0, 0.125 and so on up to 0.875.
    paint(svg, 1.0 * index / frames);
    return svg;
}

Json Clip::placement(Point point) const {
    // Puts the anchor, not the corner, on the point: a clip with anchor (16, 41) at (100, 100)
    // gets x 84 and y 59.
    return Json::object({{"animId", id}, {"x", std::round(point.x - anchor.x)}, {"y", std::round(point.y - anchor.y)}});
}

Clips::Clips(const Sources& sources, const Art& art)
    : _effects(sources.table(SOURCE, "effects")), _nextScaledId(FIRST_SCALED_CLIP) {
    for (const auto& row : sources.table(SOURCE, "clips")) {
        const Point size = readPair(row.list("size", 'x'), row);
        // The braces fill the clip by position: id, width, height, anchor, frames, settings,
        // paint, where.
        add(row.text("name"),
            {row.integer("id"), static_cast<int>(size.x), static_cast<int>(size.y), readPair(row.list("anchor"), row),
             row.integer("frames"), readSettings(row), readPicture(row, art), row.where()});
    }
    for (const auto& row : sources.table(SOURCE, "walkers")) addWalker(row, art);
}

void Clips::add(const std::string& name, Clip clip) {
    // Later steps divide by these: `frame` by the number of frames and `scaled` by the width and
    // height.
    if (clip.frames < 1 || clip.width < 1 || clip.height < 1) throw SourceError(clip.where, "the clip is empty");
    for (const auto& [otherName, other] : _clips) {
        // The map's key guards only the name, so the ids are compared one by one. Without this
        // `emplace` would also drop a second clip of the same name in silence.
        if (otherName == name || other.id == clip.id) throw SourceError(clip.where, "the id or the name is taken");
    }
    _clips.emplace(name, std::move(clip));
}

void Clips::addWalker(const Row& row, const Art& art) {
    Outfit outfit{art.color(row.text("coat"), row.where()), art.color(row.text("hat"), row.where()), {}};
    if (row.has("load")) outfit.load = art.color(row.text("load"), row.where());

    int id = FIRST_WALKER_CLIP + 10 * row.integer("id");
    for (const auto& [name, pose] :
         {std::pair{"toward", Pose::TOWARD}, std::pair{"away", Pose::AWAY}, std::pair{"idle", Pose::IDLE}}) {
        // The walker moves on only when its idle clip has ended.
        const auto settings = Json::object({{"fps", 10}, {"repeat", pose == Pose::IDLE ? 3 : 0}});
        const auto paint = [outfit, pose = pose](Svg& svg, double time) { paintWalker(svg, time, outfit, pose); };
        // The ids follow the order of the poses above, so reordering those renumbers the clips.
        // The anchor is the point where `paintWalker` puts the feet.
        add(walkerClipName(row, name), {id++, 32, 46, {16, 41}, 8, settings, paint, row.where()});
    }
}

const Clip& Clips::operator()(const std::string& name, const Where& where) const {
    const auto found = _clips.find(name);
    if (found == _clips.end()) throw SourceError(where, fmt::format("there is no clip \"{}\"", name));
    return found->second;
}

const Clip& Clips::scaled(const std::string& name, double scale, const Where& where) {
    // Whole percents keep nearly equal scales from making clips of their own: 0.5 and 0.501 both
    // give "name_50", which is made once and then found again. At 100 percent the original itself
    // is returned.
    const int percent = static_cast<int>(std::lround(scale * 100));
    if (percent == 100) return (*this)(name, where);
    if (percent < 10 || percent > 400) throw SourceError(where, "a clip is scaled by 0.1 to 4");
    const auto scaledName = fmt::format("{}_{}", name, percent);
    if (const auto known = _clips.find(scaledName); known != _clips.end()) return known->second;

    const Clip& original = (*this)(name, where);
    const double factor = percent / 100.0;
    // Paints at the original size and shrinks or enlarges the result, as painters count on their
    // own coordinates. What it needs from the original is copied.
    auto paint = [paint = original.paint, width = original.width, height = original.height](Svg& svg, double time) {
        Svg full(width, height);
        paint(full, time);
        svg.place(full, svg.box());
    };
    const int width = std::max(1, static_cast<int>(std::lround(original.width * factor)));
    const int height = std::max(1, static_cast<int>(std::lround(original.height * factor)));
    // Scaled by the rounded size and not by the factor, so that the anchor stays at the same spot
    // of the picture. A width of 32 at 33 percent becomes 11, and an anchor at 16 moves to 5.5,
    // still the middle.
    const Point anchor{original.anchor.x * width / original.width, original.anchor.y * height / original.height};
    add(scaledName, {_nextScaledId++, width, height, anchor, original.frames, original.settings, paint, where});
    return _clips.at(scaledName);
}

// Unlike `scaled`, this does not look for an earlier clip, so using a name twice is an error.
const Clip& Clips::composed(const std::string& name, std::vector<Part> parts, Point anchor, const Where& where) {
    if (parts.empty()) throw SourceError(where, "a composed clip needs parts");
    const Clip& first = *parts.front().clip;
    double right = 0, bottom = 0;
    for (const auto& part : parts) {
        const auto& settings = part.clip->settings;
        // One time drives all the parts, and the result takes the first part's settings, so the
        // others may not differ in frames, speed or repeats.
        if (part.clip->frames != first.frames || settings["fps"].toNumber() != first.settings["fps"].toNumber() ||
            settings["repeat"].toNumber() != first.settings["repeat"].toNumber()) {
            throw SourceError(where, "the parts of a composed clip must run alike");
        }
        // The picture starts at (0, 0) and grows only to the right and down, so a part further
        // left or up would be cut off.
        if (part.box.x < 0 || part.box.y < 0) throw SourceError(where, "a part lies outside the composed clip");
        right = std::max(right, part.box.right());
        bottom = std::max(bottom, part.box.bottom());
    }
    auto paint = [parts](Svg& svg, double time) {
        for (const auto& [clip, box, flip] : parts) {
            Svg full(clip->width, clip->height);
            clip->paint(full, time);
            // Mirrors the part within its own box: with x 10 and width 20 the shift is 40, so 10
            // goes to 30 and 30 to 10.
            if (flip) svg.open(fmt::format("transform=\"translate({},0) scale(-1,1)\"", 2 * box.x + box.width));
            svg.place(full, box);
            if (flip) svg.close();
        }
    };
    const int width = std::max(1, static_cast<int>(std::ceil(right)));
    const int height = std::max(1, static_cast<int>(std::ceil(bottom)));
    add(name, {_nextScaledId++, width, height, anchor, first.frames, first.settings, paint, where});
    return _clips.at(name);
}

int Clips::effectId(const std::string& name) const {
    for (const auto& row : _effects) {
        if (row.text("name") == name) return row.integer("id");
    }
    throw SourceError({SOURCE}, fmt::format("there is no effect \"{}\"", name));
}

Json Clips::walkerClips(const Row& walker) const {
    struct Use {
        const char* key;
        const char* pose;
        bool flip;
    };
    // Walks are painted only to the right, so each way that leads left borrows one of them and
    // flips it.
    static constexpr Use USES[] = {{"t", "away", false},   {"d", "toward", false},  {"r", "toward", false},
                                   {"l", "toward", true},  {"tl", "away", true},    {"tr", "away", false},
                                   {"dl", "toward", true}, {"dr", "toward", false}, {"a1", "idle", false}};
    auto entry = Json::object();
    for (const auto& [key, pose, flip] : USES) {
        const auto& clip = (*this)(walkerClipName(walker, pose), walker.where());
        entry.set(key, Json::object({{"id", clip.id}, {"flip", flip}}));
        // Set again for each use with the same values, as all poses of a walker have the same
        // anchor.
        entry.set("pivotX", -clip.anchor.x).set("pivotY", -clip.anchor.y);
    }
    return entry;
}

void Clips::addTo(Pack& pack, const std::vector<Timeline>& timelines) const {
    auto animations = Json::array();
    for (const auto& [name, clip] : _clips) {
        std::vector<Sprite> sprites;
        for (int i = 0; i < clip.frames; ++i) {
            // Frame 3 of clip 1070 is named "anim1070_0003". The zeros keep up to 10000 frames in
            // order when sorted by name.
            sprites.push_back({fmt::format("anim{}_{:04}", clip.id, i), clip.frame(i), clip.where});
        }
        const auto base = "/clips/" + name;
        pack.addAtlas("assets/animations" + base, std::move(sprites));
        auto entry = clip.settings;
        animations.push(
            entry.set("id", clip.id).set("name", name).set("pathTexture", base).set("pathXml", base + ".xml"));
    }
    pack.addFile("assets/animations/animations.jex", Json::object({{"list", animations}}).dump());

    auto effects = Json::array();
    for (const auto& row : _effects) {
        auto placements = Json::array();
        for (const auto& word : row.list("clips")) {
            // A word reads `name@x,y`, and without the `@` part the clip's anchor lies at (0, 0).
            const auto pieces = splitList(word, '@');
            if (pieces.empty()) row.fail("a clip needs a name");
            const Point at = pieces.size() > 1 ? readPair(splitList(pieces[1], ','), row) : Point{};
            // Fails for a clip that is not known by now, scaled and composed ones included, since
            // nothing is made here.
            placements.push((*this)(pieces[0], row.where()).placement(at));
        }
        const auto frame = Json::object({{"fps", EFFECT_FRAME_MS}, {"anims", placements}});
        effects.push(
            Json::object({{"id", row.integer("id")}, {"name", row.text("name")}, {"frames", Json::array({frame})}}));
    }
    for (const auto& timeline : timelines) {
        for (const auto& row : _effects) {
            // Timelines go into the same list as the effects of the table, so an id may not stand
            // for both.
            if (row.integer("id") == timeline.id) {
                throw SourceError(timeline.where,
                                  fmt::format("timeline {} is an effect of {} too", timeline.id, SOURCE));
            }
        }
        const auto frame = Json::object({{"fps", EFFECT_FRAME_MS}, {"anims", timeline.placements}});
        effects.push(Json::object({{"id", timeline.id}, {"name", timeline.name}, {"frames", Json::array({frame})}}));
    }
    pack.addFile("assets/animations/effects.jex", Json::object({{"list", effects}}).dump());
}

} // namespace qm::pack
