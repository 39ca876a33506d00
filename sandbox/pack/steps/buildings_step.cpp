/*
 * Draws every kind of building at the stages it passes through and writes its textures, previews,
 * icons and a model file for each level. Records that share a key share a look: the first is drawn
 * in full, the later ones become aliases of its folder. For that first record the levels are cut
 * into runs of one stage, and one Look is drawn for each run. A Look measures everything from the
 * middle of the plot, and each output moves that origin to where it needs it.
 */
#include <algorithm>

#include "sandbox/pack/city/clips.hpp"
#include "sandbox/pack/city/models.hpp"
#include "sandbox/pack/rules/rulebook.hpp"
#include "sandbox/pack/steps/steps.hpp"

namespace qm::pack {
namespace {

constexpr int PREVIEW_SIZE = 240;
constexpr int ICON_SIZE = 120;
/// The stage that stands for a building in lists.
constexpr int ICON_STAGE = 3;
/// The only building with a look of its own before its first level.
constexpr int PORTAL_TYPE = 10;

/// The first upgrade already shows, and the last look is kept for the top fifth of the levels.
int stageOf(int level, int levels) {
    // Level 2 gives stage 2, and the top level never passes `Models::STAGES`, as the quotient
    // stays below `STAGES` - 1. The result never falls as the level rises, which addBuilding needs
    // to find each stage as one run. A building with one level returns here, before a division by
    // zero.
    if (level <= 1) return level;
    return 2 + (level - 2) * (Models::STAGES - 1) / (levels - 1);
}

// The list must not be empty: minmax needs at least one point.
Box extentOf(const std::vector<Point>& points) {
    const auto [left, right] = std::ranges::minmax(points, {}, &Point::x);
    const auto [top, bottom] = std::ranges::minmax(points, {}, &Point::y);
    return {left.x, top.y, right.x - left.x, bottom.y - top.y};
}

/// One kind of building at one stage.
class Look {
public:
    // The model is drawn once here, and the other methods only read it. An outline of fewer than
    // three points encloses nothing, so the record is refused.
    Look(const Models& models, const Clips& clips, const Record& building, int stage)
        : _clips(clips), _where(building.where()) {
        models.draw(_iso, building.text("key"), stage, _where);
        if (_iso.outline().size() < 3) building.fail(fmt::format("its model is empty at stage {}", stage));
        _solid = extentOf(_iso.outline());
        _bounds = _iso.bounds();

        // Starts with the plot's middle, so that extentOf has a point even when there are no
        // clips.
        std::vector<Point> corners{{}};
        for (const auto& [name, at] : _iso.fixtures()) {
            const auto& clip = clips(name, _where);
            // A clip hangs by its anchor: its top left corner is the fixture's point less the
            // anchor, and the opposite corner lies one clip size further.
            corners.insert(corners.end(), {at - clip.anchor, at - clip.anchor + Point{clip.width, clip.height}});
        }
        const Box box = extentOf(corners);
        // Flooring the corner can take away almost a pixel on the right, which the added 1 gives
        // back: a box from 3.9 with width 10 ends at 13.9, and 3 + 10 would fall short, while 3 +
        // 11 holds it.
        _fixtureBounds = {std::floor(box.x), std::floor(box.y), std::ceil(box.width) + 1, std::ceil(box.height) + 1};
    }

    bool isAnimated() const { return !_iso.fixtures().empty(); }

    Svg picture() const {
        Svg svg(static_cast<int>(_bounds.width), static_cast<int>(_bounds.height));
        _iso.paint(svg, {-_bounds.x, -_bounds.y});
        return svg;
    }

    /// What stands in for the clips while animations are switched off.
    Svg stillClips() const {
        Svg svg(static_cast<int>(_fixtureBounds.width), static_cast<int>(_fixtureBounds.height));
        paintClips(svg, {-_fixtureBounds.x, -_fixtureBounds.y}, 1);
        return svg;
    }

    /// On a meadow under the sky, filling a square.
    Svg portrait(int size) const {
        Svg svg(size, size);
        paintCountryside(svg);
        // The tighter side decides. A solid of 300 by 200 in a square of 240 gets 240 * 0.98 / 300
        // = 0.784.
        const double scale = size * std::min(0.98 / _solid.width, 0.88 / _solid.height);
        // The building is centred at 60% of the height unless its foot would pass 97%. The 200
        // above gives 144 + 78.4 = 222.4; one of 100 by 400 has scale 0.528 and would reach 249.6,
        // so it stands at 232.8.
        const double foot = std::min(size * 0.97, size * 0.6 + _solid.height * scale / 2);
        const Point origin{size / 2.0 - _solid.centerX() * scale, foot - _solid.bottom() * scale};
        _iso.paint(svg, origin, scale);
        // After the model, since the clips lie over it.
        paintClips(svg, origin, scale);
        return svg;
    }

    /// The model file. Its pixels are those of the picture, whose anchor is the middle of the plot.
    Json describe(const std::string& pictureName) const {
        // Bounds that begin at x = -80 put the plot's middle 80 px into the picture.
        const Point anchor{-_bounds.x, -_bounds.y};
        auto properties = Json::object({{"x", 0},
                                        {"y", 0},
                                        {"cx", anchor.x},
                                        {"cy", anchor.y},
                                        {"width", _bounds.width},
                                        {"height", _bounds.height},
                                        {"model", pictureName}});
        if (isAnimated()) {
            // The suffix must match the texture that addBuilding adds under the same condition.
            properties.set("animDummy", pictureName + "_still").set("dummyBg", 1);
            properties.set("dummyX", anchor.x + _fixtureBounds.x).set("dummyY", anchor.y + _fixtureBounds.y);
        }
        auto outline = Json::array();
        for (const Point point : _iso.outline()) {
            outline.push(Json::object({{"x", std::round(anchor.x + point.x)}, {"y", std::round(anchor.y + point.y)}}));
        }
        auto animations = Json::array();
        for (const auto& [name, at] : _iso.fixtures()) animations.push(_clips(name, _where).placement(anchor + at));

        const auto effect = [&](const std::string& name) {
            return Json::object({{"id", _clips.effectId(name)}, {"x", anchor.x}, {"y", anchor.y}});
        };
        // A width of exactly 330 is still medium and one of 150 small. Moving knows two sizes
        // only, so medium takes the large effect.
        const std::string size = _solid.width > 330 ? "large" : _solid.width > 150 ? "medium" : "small";
        const std::string moveSize = size == "small" ? "small" : "large";
        return Json::object({
            {"properties", properties},
            {"point", Json::object({{"X", std::round(anchor.x + _solid.right() * 0.35)},
                                    {"Y", std::round(anchor.y + _solid.bottom() * 0.55)}})},
            {"grid", outline},
            {"animations", Json::object({{"list", animations}})},
            {"effects", Json::object({{"upgradeStart", effect("works_" + size)},
                                      {"upgradeStop", effect("built")},
                                      {"moveStart", effect("move_start_" + moveSize)},
                                      {"moveStop", effect("move_stop_" + moveSize)}})},
        });
    }

private:
    void paintClips(Svg& svg, Point origin, double scale) const {
        for (const auto& [name, at] : _iso.fixtures()) {
            const auto& clip = _clips(name, _where);
            // Only the offset from the origin is scaled; the origin is already in the pixels of
            // the target.
            const Point corner = origin + (at - clip.anchor) * scale;
            svg.place(clip.frame(0), {corner.x, corner.y, clip.width * scale, clip.height * scale});
        }
    }

    // Held by reference, so the clips must outlive every Look.
    const Clips& _clips;
    Where _where;
    Iso _iso;
    // The extent of the outline alone, which sizes portraits and effects; `_bounds` is the frame
    // of the picture, and `_fixtureBounds` that of the clips.
    Box _solid;
    Box _bounds;
    Box _fixtureBounds;
};

/// The levels of one stage share their pictures.
void addBuilding(const Build& build, const Models& models, const Clips& clips, const Record& building,
                 const std::string& folder) {
    const int levels = building.integer("levels");
    const int firstLevel = building.integer("type") == PORTAL_TYPE ? 0 : 1;
    // The header has no step: the inner loop moves `level` to the start of the next stage. It runs
    // at least once, because `stage` comes from the same level.
    for (int level = firstLevel; level <= levels;) {
        const int stage = stageOf(level, levels);
        const Look look(models, clips, building, stage);
        const auto name = fmt::format("stage_{}", stage);
        build.pack.addTexture(folder + name, look.picture());
        if (look.isAnimated()) build.pack.addTexture(folder + name + "_still", look.stillClips());

        const auto preview = [&](int of) { return fmt::format("{}icon/preview_{}.jxr", folder, of); };
        const int first = level;
        build.pack.addPicture(preview(first), look.portrait(PREVIEW_SIZE));
        // Each level gets its own model file, all naming the same texture, but only the first
        // level of the run has a drawn preview.
        for (; level <= levels && stageOf(level, levels) == stage; ++level) {
            build.pack.addFile(fmt::format("{}model_{}.jex", folder, level), look.describe(name).dump());
            if (level != first) build.pack.addAlias(preview(level), preview(first));
        }

        // A building whose highest stage is below ICON_STAGE takes its icon from that one.
        // Skipping is harmless to the loop, as `level` has already moved on.
        if (stage != std::min(ICON_STAGE, stageOf(levels, levels))) continue;
        build.pack.addPicture(folder + "icon/icon.jxr", look.portrait(ICON_SIZE));
        for (const auto& [path, size] : {std::pair{"icon/icon_lock.jxr", ICON_SIZE}, {"icon/lock.jxr", PREVIEW_SIZE}}) {
            auto picture = look.portrait(size);
            // The picture is greyed before the padlock is drawn, so the padlock keeps its colours.
            // The portrait is made anew for each size because greying changes it in place.
            build.art.draw(picture.turnGrey(), picture.box(), "padlock", building.where());
            build.pack.addPicture(folder + path, picture);
        }
    }
}

} // namespace

void buildBuildings(const Build& build) {
    const Rulebook book(build.sources);
    const Models models(build.sources, build.art);
    const Clips clips(build.sources, build.art);
    std::map<std::string, std::string> folders;
    for (const auto& building : book.records("buildings")) {
        const auto folder = fmt::format("assets/buildings/{}/", building.id);
        // With records 5 and 12 of one key, in that order, 5 is drawn and the folder of 12 points
        // to it.
        if (const auto [known, isNew] = folders.try_emplace(building.text("key"), folder); isNew) {
            addBuilding(build, models, clips, building, folder);
        } else {
            build.pack.addFolderAlias(folder, known->second);
        }
    }
}

} // namespace qm::pack
