/*
 * Two JSON texts become two tables, looked up by id and shared by the whole program. Initializing
 * fills them, and placing an animation copies its record and adds what the placement says. Until
 * the tables are filled, and after a reset, lookups find nothing. Effects keep their placements as
 * raw JSON, so these are not checked against the animations here.
 */
#include "view/graphics/animation/collection_animation.hpp"

#include "game/core/events/server/connection.hpp"
#include "game/core/logger.hpp"
#include "view/graphics/animation/skin.hpp"

namespace qm {
namespace {

// One pair serves both the start delay and the pause between passes.
struct TimeoutGroup {
    std::string_view name;
    int base;
    int random;
};

using Record = AnimationProperties;

/// The base and the random part of each group's waits, in milliseconds.
constexpr TimeoutGroup timeoutGroups[] = {
    {Record::GROUP_A, 0, 0},         {Record::GROUP_B, 250, 250},     {Record::GROUP_C, 1000, 1000},
    {Record::GROUP_D, 1000, 2000},   {Record::GROUP_E, 1000, 5000},   {Record::GROUP_F, 5000, 10000},
    {Record::GROUP_G, 10000, 15000}, {Record::GROUP_H, 15000, 20000}, {Record::GROUP_I, 20000, 30000},
    {Record::GROUP_Z, 30000, 30000},
};

// Each row ties a JSON key to the member that it fills, so a further plain number needs only a row
// here. The flags below work the same way.
constexpr std::pair<std::string_view, int Record::*> NUMBERS[] = {
    {"id", &Record::id},
    {Record::FPS, &Record::fps},
    {Record::REPEAT, &Record::repeat},
    {Record::START_TIME_OUT, &Record::startTimeOut},
    {Record::START_TIME_OUT_RANDOM, &Record::startTimeOutRandom},
    {Record::TIME_OUT, &Record::timeOut},
    {Record::TIME_OUT_RANDOM, &Record::timeOutRandom},
};
constexpr std::pair<std::string_view, bool Record::*> FLAGS[] = {
    {Record::REVERSE, &Record::reverse},
    {Record::LAYER_UP, &Record::layerUp},
    {Record::REQUIRED_LOAD, &Record::requiredLoad},
    {Record::RANDOM_FRAME, &Record::randomFrame},
    {Record::OBJECT, &Record::object},
    {Record::FLIP, &Record::flip},
    {Record::LOOP, &Record::loop},
};

// An unknown name falls back to the first row, group A, which has no waits. The order of the rows
// matters for that.
const TimeoutGroup& timeoutGroup(std::string_view name) {
    for (const auto& group : timeoutGroups) {
        if (group.name == name) return group;
    }
    return timeoutGroups[0];
}

RecordMap<AnimationProperties> animationRecords;
RecordMap<TimelineConfig> effectRecords;

} // namespace

AnimationProperties AnimationProperties::parse(const Json& element, const std::string& folder) {
    AnimationProperties record;
    for (const auto& [key, field] : NUMBERS) {
        // A key that is absent leaves the member's default, so an entry without "fps" keeps 15.
        if (const auto* value = element.find(key)) record.*field = value->toInt();
    }
    for (const auto& [key, field] : FLAGS) {
        if (const auto* value = element.find(key)) record.*field = value->toBool();
    }
    record.textureStem = folder + element[PATH_TEXTURE].toString();
    record.pathXml = folder + element[PATH_XML].toString();
    record.scriptObject = element[SCRIPT_OBJECT];
    record.name = element[NAME].toString();

    record.timeOutGroup = element[TIME_OUT_GROUP].toString();
    // This has to follow the loop over the numbers, because a group replaces the four waits read
    // there. An entry with "timeOut" 500 and group "C" ends with a base of 1000 and a random part
    // of 1000, while with "VLE" the 500 stays. A missing or unknown group is stored as "A".
    if (record.timeOutGroup != FREE_VALUE_TIMEOUT) {
        const auto& group = timeoutGroup(record.timeOutGroup);
        record.timeOutGroup = group.name;
        record.startTimeOut = record.timeOut = group.base;
        record.startTimeOutRandom = record.timeOutRandom = group.random;
    }
    return record;
}

AnimationConfig AnimationConfig::parse(const AnimationProperties& record, const Json& placement) {
    AnimationConfig config;
    // Only the inherited part is assigned; the offset and the fixed texture path belong to the
    // config and are set below.
    static_cast<AnimationProperties&>(config) = record;
    config._pathTexture = record.pathTexture();
    // Without the key the record's value stays, unlike the three values below, which the placement
    // alone decides.
    if (const auto* layerUp = placement.find("layerUp")) config.layerUp = layerUp->toBool();
    config.flip = placement["flip"].toBool();
    config.x = placement["x"].toInt();
    config.y = placement["y"].toInt();
    return config;
}

TimelineConfig TimelineConfig::parse(const Json& element) {
    TimelineConfig config;
    config.id = element["id"].toInt();
    config.name = element["name"].toString();
    config.loop = element["loop"].toBool();
    config.timeout = element["timeout"].toInt();
    for (const auto& frame : element["frames"].items()) {
        config.frames.push_back({frame["fps"].toInt(), frame["removeAfterPlay"].toBool(), frame["anims"].items()});
    }
    // Without an object here `plug` stays empty, which differs from a plug with an empty path.
    if (const auto& plug = element["plug"]; plug.isObject()) {
        config.plug = {plug["path"].toString(), {plug["x"].toInt(), plug["y"].toInt()}};
    }
    return config;
}

bool CollectionAnimation::initialize(std::string_view animationsText, std::string_view effectsText,
                                     const std::string& folder) {
    // Clearing comes before the checks, so a failed call leaves both tables empty instead of
    // keeping the former content.
    reset();
    // A text that cannot be parsed becomes an empty value, which has no "list", so the one check
    // below covers both failures. If both texts fail, only the animations are logged.
    const auto animationsFile = Json::tryParse(animationsText).value_or(Json());
    const auto effectsFile = Json::tryParse(effectsText).value_or(Json());
    if (!animationsFile["list"].isArray() || !effectsFile["list"].isArray()) {
        Logger::addMsg(animationsFile["list"].isArray() ? "Error: effects.jex has no list"
                                                        : "Error: animations.jex has no list");
        dispatch(ServerStream::ERROR, CONTENT_ERROR_CODE);
        return false;
    }
    for (const auto& element : animationsFile["list"].items()) {
        animationRecords.put(element["id"].toInt(), AnimationProperties::parse(element, folder));
    }
    for (const auto& element : effectsFile["list"].items()) {
        effectRecords.put(element["id"].toInt(), TimelineConfig::parse(element));
    }
    return true;
}

void CollectionAnimation::reset() {
    animationRecords.clear();
    effectRecords.clear();
}

// The caller gets the live table: a later reset empties it behind the same reference.
const RecordMap<AnimationProperties>& CollectionAnimation::animations() {
    return animationRecords;
}

const RecordMap<TimelineConfig>& CollectionAnimation::configTimelineAnimation() {
    return effectRecords;
}

std::optional<AnimationConfig> CollectionAnimation::place(int id, const Json& placement) {
    const auto& record = animationRecords[id];
    if (!record) return std::nullopt;
    return AnimationConfig::parse(*record, placement);
}

// The result can be shorter than the input, so indexes need not match: of three placements whose
// second is unknown, the third becomes element 1.
std::vector<AnimationConfig> CollectionAnimation::placeAll(const Json::Items& placements) {
    std::vector<AnimationConfig> configs;
    for (const auto& placement : placements) {
        if (auto config = place(placement["animId"].toInt(), placement)) {
            configs.push_back(std::move(*config));
        } else {
            Logger::addMsg("Error: animation not found " + placement["animId"].toString());
        }
    }
    return configs;
}

} // namespace qm
