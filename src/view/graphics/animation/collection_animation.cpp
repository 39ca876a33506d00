#include "view/graphics/animation/collection_animation.hpp"

#include "game/core/events/server/connection.hpp"
#include "game/core/logger.hpp"
#include "view/graphics/animation/skin.hpp"

namespace qm {
namespace {

struct TimeoutGroup {
    std::string_view name;
    int base;
    int random;
};

/// The group whose waits are the file's own.
constexpr std::string_view FREE_VALUE_TIMEOUT = "VLE";
constexpr TimeoutGroup TIMEOUT_GROUPS[] = {
    {"A", 0, 0},        {"B", 250, 250},     {"C", 1000, 1000},   {"D", 1000, 2000},   {"E", 1000, 5000},
    {"F", 5000, 10000}, {"G", 10000, 15000}, {"H", 15000, 20000}, {"I", 20000, 30000}, {"Z", 30000, 30000},
};

using Record = AnimationProperties;

constexpr std::pair<std::string_view, int Record::*> NUMBERS[] = {
    {"id", &Record::id},
    {"fps", &Record::fps},
    {"repeat", &Record::repeat},
    {"startTimeOut", &Record::startTimeOut},
    {"startTimeOutRandom", &Record::startTimeOutRandom},
    {"timeOut", &Record::timeOut},
    {"timeOutRandom", &Record::timeOutRandom},
};
constexpr std::pair<std::string_view, bool Record::*> FLAGS[] = {
    {"reverse", &Record::reverse},
    {"layerUp", &Record::layerUp},
    {"requiredLoad", &Record::requiredLoad},
    {"randomFrame", &Record::randomFrame},
    {"objectA", &Record::object},
    {"flip", &Record::flip},
    {"loop", &Record::loop},
};

const TimeoutGroup& timeoutGroup(std::string_view name) {
    for (const auto& group : TIMEOUT_GROUPS) {
        if (group.name == name) return group;
    }
    return TIMEOUT_GROUPS[0];
}

RecordMap<AnimationProperties> animationRecords;
RecordMap<TimelineConfig> effectRecords;

} // namespace

AnimationProperties AnimationProperties::parse(const Json& element, const std::string& folder) {
    AnimationProperties record;
    for (const auto& [key, field] : NUMBERS) {
        if (const auto* value = element.find(key)) record.*field = value->toInt();
    }
    for (const auto& [key, field] : FLAGS) {
        if (const auto* value = element.find(key)) record.*field = value->toBool();
    }
    record.textureStem = folder + element["pathTexture"].toString();
    record.pathXml = folder + element["pathXml"].toString();
    record.scriptObject = element["scriptObject"];
    record.name = element["name"].toString();

    record.timeOutGroup = element["timeOutGroup"].toString();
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
    static_cast<AnimationProperties&>(config) = record;
    config._pathTexture = record.pathTexture();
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
    if (const auto& plug = element["plug"]; plug.isObject()) {
        config.plug = {plug["path"].toString(), {plug["x"].toInt(), plug["y"].toInt()}};
    }
    return config;
}

bool CollectionAnimation::initialize(std::string_view animationsText, std::string_view effectsText,
                                     const std::string& folder) {
    reset();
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
