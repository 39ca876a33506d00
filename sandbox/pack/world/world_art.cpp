#include "sandbox/pack/world/world_art.hpp"

#include <algorithm>
#include <limits>
#include <memory>

namespace qm::pack {
namespace {

constexpr auto SOURCE = "scenes/world.tbl";
/// Room for the edge of a shadow.
constexpr double MARGIN = 2;
/// The flames of a camp that has been beaten, which only its fire shows.
constexpr std::string_view BLAZE = "blaze";

Models::Swaps readSwaps(const Row& row) {
    Models::Swaps swaps;
    if (!row.has("swaps")) return swaps;
    for (const auto& word : row.list("swaps")) {
        const auto pair = splitList(word, '=');
        if (pair.size() != 2) row.fail("a swap reads old=new");
        swaps[pair[0]] = pair[1];
    }
    return swaps;
}

Box united(const Box& a, const Box& b) {
    const double left = std::min(a.x, b.x);
    const double top = std::min(a.y, b.y);
    return {left, top, std::max(a.right(), b.right()) - left, std::max(a.bottom(), b.bottom()) - top};
}

/// A model drawn, and the boxes in pixels at its scale that hold it with its clips, and it alone.
struct Sketch {
    std::unique_ptr<Iso> iso = std::make_unique<Iso>();
    double scale = 1;
    Box box;
    /// The clips that move are drawn apart from the picture, above it, and may reach past it.
    Box body;
};

Sketch sketch(const Models& models, Clips& clips, const Row& row, const std::string& model) {
    Sketch drawn;
    const int stage = row.integer("stage", 1);
    if (stage < 0 || stage > Models::STAGES) row.fail(fmt::format("a stage is 0 to {}", Models::STAGES));
    drawn.scale = row.real("scale");
    models.draw(*drawn.iso, model, stage, row.where(), readSwaps(row));
    const Box bounds = drawn.iso->bounds();
    drawn.box = {bounds.x * drawn.scale, bounds.y * drawn.scale, bounds.width * drawn.scale,
                 bounds.height * drawn.scale};
    drawn.body = drawn.box;
    for (const auto& [name, at] : drawn.iso->fixtures()) {
        const Clip& clip = clips.scaled(name, drawn.scale, row.where());
        const Point corner = at * drawn.scale - clip.anchor;
        drawn.box =
            united(drawn.box, {corner.x, corner.y, static_cast<double>(clip.width), static_cast<double>(clip.height)});
    }
    return drawn;
}

/// The whole pixels around a box.
Box canvasOf(const Box& box) {
    const double left = std::floor(box.x - MARGIN);
    const double top = std::floor(box.y - MARGIN);
    return {left, top, std::ceil(box.right() + MARGIN) - left, std::ceil(box.bottom() + MARGIN) - top};
}

/// How far below the height of its badge a picture's top lies, so that the badge sits on it.
constexpr double BADGE_SEAT = 12;

/// The room by which the map centres a picture: clear room left of the canvas, and the whole width and height.
struct Frame {
    int left = 0;
    int width = 0;
    int height = 0;
};

/// The map centres a picture on its place, and stands the place's badge at a fixed height above the place, by its
/// kind (`badge`, the client's table). A place's picture is taken for wider than it is, clear at one side, until the
/// middle of its plot, where its model stands, lies on the place; and for taller, clear below, until its top lies
/// just under the badge, so that the badge sits on it and the place stands on its point. It never grows upward,
/// where it would take the taps of the place behind it. `canvas` is in pixels about the model's middle.
Frame frameOf(const Box& canvas, const Row& row) {
    const double badge = row.real("badge", 0);
    if (badge <= 0) return {0, static_cast<int>(canvas.width), static_cast<int>(canvas.height)};
    const double height = 2 * (badge - BADGE_SEAT);
    if (canvas.height > height) {
        row.fail(fmt::format("the picture is {} pixels high, more than the {} under its badge: draw it smaller",
                             canvas.height, height));
    }
    const double half = std::max(-canvas.x, canvas.right());
    return {static_cast<int>(half + canvas.x), static_cast<int>(2 * half), static_cast<int>(height)};
}

/// Clips that move stand above the picture, or they would hide behind it.
/// The clips that move are placed from the top-left of the picture's frame, which lies `frame.left` left of the
/// canvas.
WorldPicture paint(const Sketch& drawn, Clips& clips, const Box& canvas, const Frame& frame, bool animated,
                   const Row& row, std::string name) {
    WorldPicture result{std::move(name)};
    result.where = row.where();
    result.picture = Svg(static_cast<int>(canvas.width), static_cast<int>(canvas.height));
    result.left = frame.left;
    result.width = frame.width;
    result.height = frame.height;
    const Point origin{-canvas.x, -canvas.y};
    const Point framed = origin + Point{static_cast<double>(frame.left), 0};
    drawn.iso->paint(result.picture, origin, drawn.scale);
    for (const auto& [clipName, at] : drawn.iso->fixtures()) {
        const Clip& clip = clips.scaled(clipName, drawn.scale, row.where());
        const Point point = origin + at * drawn.scale;
        if (clipName == BLAZE) {
            result.blazes.push(clip.placement(framed + at * drawn.scale).set("layerUp", true));
        } else if (animated) {
            result.placements.push(clip.placement(framed + at * drawn.scale).set("layerUp", true));
        } else {
            const Point corner = point - clip.anchor;
            result.picture.place(
                clip.frame(0), {corner.x, corner.y, static_cast<double>(clip.width), static_cast<double>(clip.height)});
        }
    }
    return result;
}

} // namespace

WorldArt::WorldArt(const Sources& sources, const Art& art, Clips& clips) : _clips(clips), _models(sources, art) {
    const auto rows = sources.table(SOURCE, "pictures");
    std::vector<Sketch> sketches;
    std::map<int, Box> sharedCanvas; // by timeline: pictures that share one must place its clips alike
    for (const auto& row : rows) {
        sketches.push_back(sketch(_models, _clips, row, row.text("model")));
        if (const int id = row.integer("timeline", 0); id > 0) {
            const auto [known, isNew] = sharedCanvas.try_emplace(id, sketches.back().body);
            if (!isNew) known->second = united(known->second, sketches.back().body);
        }
    }

    std::map<int, const WorldPicture*> firstOfTimeline;
    _pictures.reserve(rows.rows.size());
    for (std::size_t i = 0; i < rows.rows.size(); ++i) {
        const auto& row = rows.rows[i];
        const int timeline = row.integer("timeline", 0);
        const Box box = timeline > 0 ? sharedCanvas.at(timeline) : sketches[i].box;
        const Box canvas = canvasOf(box);
        auto& picture = _pictures.emplace_back(
            paint(sketches[i], _clips, canvas, frameOf(canvas, row), timeline > 0, row, row.text("name")));
        picture.timeline = timeline;
        picture.fire = row.integer("fire", 0);

        if (picture.fire > 0) {
            if (picture.blazes.size() == 0) row.fail("a picture with a fire needs a model with blaze clips");
            _timelines.push_back({picture.fire, "fire_" + picture.name, picture.blazes, row.where()});
        } else if (picture.blazes.size() > 0) {
            row.fail("blaze clips burn only in a picture with a fire");
        }
        if (timeline == 0) continue;
        if (picture.placements.size() == 0) row.fail("a picture with a location animation needs a model with clips");
        const auto [first, isNew] = firstOfTimeline.try_emplace(timeline, &picture);
        if (isNew) {
            _timelines.push_back({timeline, "location_" + picture.name, picture.placements, row.where()});
        } else if (first->second->placements.dump() != picture.placements.dump() ||
                   first->second->picture.width() != picture.picture.width() || first->second->left != picture.left ||
                   first->second->height != picture.height) {
            row.fail(fmt::format("the pictures of timeline {} must have their clips in the same places, and so one "
                                 "size and one badge",
                                 timeline));
        }
    }

    for (const auto& row : sources.table(SOURCE, "skins")) {
        const auto drawn = sketch(_models, _clips, row, row.text("model"));
        // A skin is a texture of its own, which the map draws from its top-left: its clear room at the sides is
        // painted, and only that below it left to its size.
        Box canvas = canvasOf(drawn.body);
        Frame frame = frameOf(canvas, row);
        canvas = {canvas.x - frame.left, canvas.y, static_cast<double>(frame.width), canvas.height};
        frame.left = 0;
        _skins.push_back(paint(drawn, _clips, canvas, frame, true, row, row.text("folder")));
    }
    addArmies(sources);
}

/// A column of soldiers, two abreast, behind a standard-bearer, marching toward `along` with its head at the origin.
/// The men step in time, so the column is one clip: each frame shows all of them, each where he walks.
void WorldArt::addArmies(const Sources& sources) {
    for (const auto& row : sources.table(SOURCE, "armies")) {
        const auto along = row.list("along", ',');
        if (along.size() != 2) row.fail("`along` reads DX,DY");
        Point ahead{parseReal(along[0], row.where()), parseReal(along[1], row.where())};
        if (ahead.length() == 0) row.fail("`along` needs a direction");
        ahead = ahead / ahead.length();
        const Point aside{-ahead.y, ahead.x};
        const double scale = row.real("scale");
        const double pace = row.real("pace");
        const bool flip = row.text("flip") == "yes";
        const Clip& soldier = _clips(row.text("soldier"), row.where());
        const Clip& standard = _clips(row.text("standard"), row.where());

        struct Man {
            Point at;
            const Clip* clip;
        };
        std::vector<Man> column;
        const int ranks = row.integer("ranks");
        for (int rank = 0; rank < ranks; ++rank) {
            for (const double file : {-0.5, 0.5}) {
                // Ranks stand a little out of line, as men do.
                const double sway = (rank * 7 + static_cast<int>(file * 2 + 1) * 3) % 5 * 0.06 - 0.12;
                column.push_back({ahead * (-pace * (rank + 1 + sway)) + aside * (file * pace * 0.8), &soldier});
            }
        }
        column.push_back({Point{}, &soldier});
        column.push_back({Point{}, &standard});
        // What stands farther up is farther away; the standard goes over its bearer.
        std::stable_sort(column.begin(), column.end(), [](const Man& a, const Man& b) { return a.at.y < b.at.y; });

        // Each man on whole pixels, drawn at the scale of the row; a mirrored man keeps his box, so his anchor moves
        // to the other side of it.
        std::vector<Clips::Part> parts;
        Point least{std::numeric_limits<double>::max(), std::numeric_limits<double>::max()};
        for (const auto& [at, clip] : column) {
            const double width = std::max(1L, std::lround(clip->width * scale));
            const double height = std::max(1L, std::lround(clip->height * scale));
            const Point anchor{clip->anchor.x * width / clip->width, clip->anchor.y * height / clip->height};
            const double x = std::round(flip ? at.x - (width - anchor.x) : at.x - anchor.x);
            const double y = std::round(at.y - anchor.y);
            parts.push_back({clip, {x, y, width, height}, flip});
            least = {std::min(least.x, x), std::min(least.y, y)};
        }
        for (auto& part : parts) part.box = part.box.moved(-least.x, -least.y);
        const Clip& whole = _clips.composed("army_" + row.text("facing"), std::move(parts), -least, row.where());
        _timelines.push_back(
            {row.integer("id"), "army_" + row.text("facing"), Json::array({whole.placement({})}), row.where()});
    }
}

Svg WorldArt::icon(const std::string& model, int stage, int width, int height, const Where& where, bool burning) const {
    Iso iso;
    _models.draw(iso, model, stage, where);
    const Box bounds = iso.bounds();
    const double scale = std::min(width / bounds.width, height / bounds.height);
    Svg svg(width, height);
    const Point origin{width / 2.0 - bounds.centerX() * scale, height - bounds.bottom() * scale};
    iso.paint(svg, origin, scale);
    for (const auto& [name, at] : iso.fixtures()) {
        if (name == BLAZE && !burning) continue;
        const Clip& clip = _clips(name, where);
        const Point corner = origin + (at - clip.anchor) * scale;
        svg.place(clip.frame(0), {corner.x, corner.y, clip.width * scale, clip.height * scale});
    }
    return svg;
}

Svg WorldArt::portrait(const std::string& model, int stage, int size, const Where& where, bool burning) const {
    Svg svg(size, size);
    paintCountryside(svg);
    const auto figure = icon(model, stage, size, size, where, burning);
    // The model stands on the meadow, a little in from the foot of the square.
    const double inset = size * 0.03;
    svg.place(figure, {inset, 0, size - 2 * inset, size - inset});
    return svg;
}

} // namespace qm::pack
