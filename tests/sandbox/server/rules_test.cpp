/*
 * Holds the direct lookup of building, research and unit levels against a plain search through the
 * sample pack's records. Both must give the same record, not just an equal one, and a level or id
 * that does not exist must give null.
 */
#include "sandbox/server/content.hpp"
#include "sandbox/server/rules.hpp"
#include "support/sample_pack/sample_pack.hpp"

#include <gmock/gmock.h>

namespace qm::sandbox {
namespace {

TEST(RulesTest, TheIndexedLevelsAreTheVeryRecordsThatASearchFinds) {
    const Rules rules{Content(test::samplePack().folder())};
    struct Kind {
        std::string_view section;
        std::string_view levelKey;
        const Json& (Rules::*level)(int, int) const;
    };
    // Units number their levels under "levelId", the others under "id".
    const Kind kinds[] = {{"buildings", "id", &Rules::buildingLevel},
                          {"researches", "id", &Rules::researchLevel},
                          {"units", "levelId", &Rules::unitLevel}};
    for (const Kind& kind : kinds) {
        const Json& list = rules[kind.section];
        ASSERT_GT(list.size(), 0U) << kind.section;
        int levels = 0;
        for (const Json& record : list.items()) {
            const int id = record["id"].toInt();
            // Of two records of one id, the first counts, as a search finds it.
            const Json& first = Rules::record(list, id);
            int highest = 0;
            for (const Json& level : first["levels"].items()) {
                const int number = level[kind.levelKey].toInt();
                // Comparing addresses shows that the lookup hands out the pack's own record. It
                // also settles duplicates: of two levels with one number, both ways must choose
                // the same.
                EXPECT_EQ(&(rules.*kind.level)(id, number), &Rules::record(first["levels"], number, kind.levelKey))
                    << kind.section << " " << id << " level " << number;
                highest = std::max(highest, number);
                ++levels;
            }
            // One past the highest: with levels 1 to 5, level 6 must be null and not a read beyond
            // the end.
            EXPECT_TRUE((rules.*kind.level)(id, highest + 1).isNull()) << kind.section << " " << id;
        }
        // Guards against a section whose records have no levels, where the loop would check
        // nothing.
        EXPECT_GT(levels, 0) << kind.section;
        EXPECT_TRUE((rules.*kind.level)(-1, 1).isNull()) << kind.section;
    }
}

} // namespace
} // namespace qm::sandbox
