/*
 * Decodes statistics, achievements, top-place prizes and power. The first three hand the object to
 * a constant table that fills one member for each known key, while power arrives as a list of
 * parts and is read by hand. The tables are built during static initialization, so no other file's
 * static initializer may rely on them.
 */
#include "game/protocol/records/achievements.hpp"

#include "game/protocol/records/fields.hpp"
#include "platform/base/numbers.hpp"

namespace qm {
namespace {

using namespace decoding;

// An unknown key "zz" is reported as "statistic propety not found - zz"; the two tables below drop
// unknown keys without a word.
const Fields<StatisticDataObject> STATISTIC{
    "statistic propety not found - ",
    {
        {"sid", &StatisticDataObject::type},
        {"s", &StatisticDataObject::success},
        {"f", &StatisticDataObject::fail},
        {"uk", &StatisticDataObject::unitsKilled},
        {"ul", &StatisticDataObject::unitsLost},
        {"rs", &StatisticDataObject::resources},
        {"it", &StatisticDataObject::items},
    },
};

const Fields<AchievementDataObject> ACHIEVEMENT{
    SILENT,
    {
        {"tid", &AchievementDataObject::id},
        {"l", &AchievementDataObject::level},
        {"xp", &AchievementDataObject::value},
        {"prs", &AchievementDataObject::present},
    },
};

const Fields<LegendAchieveDataObject> LEGEND_ACHIEVE{
    SILENT,
    {
        {"lid", &LegendAchieveDataObject::id},
        {"c", &LegendAchieveDataObject::count},
    },
};

// An id that is no number counts as 0, which names no part, so the result is null and the caller
// reports it.
int* powerPart(PowerDataObject& power, const Json& id) {
    const double number = id.isNumber() ? id.toNumber() : 0;
    if (number == 1) return &power.building;
    if (number == 2) return &power.unit;
    if (number == 3) return &power.research;
    if (number == 4) return &power.legendary;
    return nullptr;
}

} // namespace

void StatisticDataObject::parse(const Json& data, const DecodeContext& context) {
    STATISTIC(*this, data, context);
}

void AchievementDataObject::parse(const Json& data, const DecodeContext& context) {
    ACHIEVEMENT(*this, data, context);
}

void LegendAchieveDataObject::parse(const Json& data, const DecodeContext& context) {
    LEGEND_ACHIEVE(*this, data, context);
}

// Each element overwrites its part and doesn't add to it, and a part that the list leaves out
// keeps its value. `total` is not touched.
void PowerDataObject::parse(const Json& data, const DecodeContext& context) {
    for (const Json& element : data.items()) {
        if (int* part = powerPart(*this, element["pid"])) {
            *part = element["v"].toInt();
        } else {
            context.report("PowerDataObject index not found - " + element["pid"].toString());
        }
    }
    // The cast makes the whole sum run in double: two parts of 2000000000 would overflow an int
    // before `toInt` saw them.
    summary = toInt(static_cast<double>(building) + unit + research + legendary);
}

} // namespace qm
