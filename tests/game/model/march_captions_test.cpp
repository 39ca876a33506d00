#include "game/model/march_captions.hpp"

#include "game/language/language.hpp"
#include "game/language/text_table.hpp"
#include "game/rules/location_data.hpp"
#include "model_fixture.hpp"

#include <gtest/gtest.h>

namespace qm::test {
namespace {

using model::QueueMarch;
using model::QueueNotes;

/// Every caption reads as its getter's name with its two places; a location's kind as "kind" and its type.
class MarchCaptions : public ModelTest {
protected:
    MarchCaptions() {
        Json file = Json::object();
        const auto put = [&](const char* topic, const std::string& getter) {
            const auto& row = *Language::findGetter(topic, getter);
            for (std::size_t position = 0; position < row.keys.size(); ++position) {
                file.set("id" + std::to_string(row.keys[position]),
                         row.isList ? "kind" + std::to_string(position) : getter + "|{0}|{1}");
            }
        };
        for (const char* getter :
             {"myAttackCity", "myAttackLocation", "mySpyCity", "mySpyLocation", "myReinforceCity",
              "myReinforceLocation", "corporativeAttack", "topCaptionMyReturnPlayer", "topCaptionReturnWilds",
              "topCaptionMyReturnSpyPlayer", "topCaptionReturnSpyWilds", "topCaptionMyReturnReinforcePlayer",
              "topCaptionReturnReinforceWilds", "corporativeAttackGoBack", "topCaptionReinforcePlayer",
              "enemyReinforceLocation", "enemyAttackTower2lvl", "topCaptionLocationAttackPlayer"}) {
            put("marchTab", getter);
        }
        put("marchTab", "myStandCity");
        put("marchTab", "myStandLocation");
        put("location", "name");
        file.set("id" + std::to_string(Language::findGetter("common", "level")->keys[0]), "lvl");
        EXPECT_TRUE(Language::initialize(file.dump()));
        city->name = "Highmoor";
        city->position = Point(10, 10);
    }
    ~MarchCaptions() override { Language::reset(); }

    static QueueMarch march(int type, int direction, int targetType, int level = 7) {
        MarchDataObject data;
        data.type = type;
        data.direction = direction;
        data.key = "m1";
        data.attacked->type = targetType;
        data.attacked->level = level;
        data.attacked->name = "Ashford";
        data.attacked->user = std::make_shared<UserDataObject>();
        data.attacked->user->firstName = "Brand";
        data.attacked->user->lastName = "Orr";
        return QueueMarch(data);
    }
    static QueueNotes notice(int type, int targetType, Point at, std::string lastName = "Vey") {
        NotesDataObject data;
        data.type = type;
        data.key = "n1";
        data.myLocation->type = targetType;
        data.myLocation->x = at.x;
        data.myLocation->y = at.y;
        data.enemy->firstName = "Ida";
        data.enemy->lastName = std::move(lastName);
        return QueueNotes(data);
    }
};

TEST_F(MarchCaptions, AMarchSaysWhereItGoesOrComesBackFrom) {
    constexpr int CITY = LocationData::TYPE_CITY, FOOD = LocationData::TYPE_FOOD, OBELISK = LocationData::TYPE_OBELUS;
    struct Case {
        int type, direction, target;
        bool withLevel;
        std::string caption;
    };
    for (const auto& each : std::vector<Case>{
             {1, 1, CITY, true, "myAttackCity|Ashford|Brand Orr"},
             {2, 1, CITY, true, "mySpyCity|Ashford|Brand Orr"},
             {3, 1, CITY, true, "myReinforceCity|Ashford|Brand Orr"},
             {4, 1, CITY, true, ""},
             {1, 3, CITY, true, "topCaptionMyReturnPlayer|Ashford|Brand Orr"},
             {2, 2, CITY, true, "topCaptionMyReturnSpyPlayer|Ashford|Brand Orr"},
             {3, 3, CITY, true, "topCaptionMyReturnReinforcePlayer|Ashford|Brand Orr"},
             {1, 1, FOOD, true, "myAttackLocation|kind5 lvl 7|{1}"},
             {1, 1, FOOD, false, "myAttackLocation|kind5|{1}"},
             {1, 1, OBELISK, true, "myAttackLocation|kind13|{1}"},
             {2, 1, FOOD, true, "mySpyLocation|kind5 lvl 7|{1}"},
             {3, 1, FOOD, true, "myReinforceLocation|kind5 lvl 7|{1}"},
             {4, 1, OBELISK, true, "corporativeAttack|kind13|{1}"},
             {1, 3, FOOD, true, "topCaptionReturnWilds|kind5 lvl 7|{1}"},
             {2, 3, FOOD, false, "topCaptionReturnSpyWilds|kind5|{1}"},
             {3, 3, FOOD, true, "topCaptionReturnReinforceWilds|kind5 lvl 7|{1}"},
             // Help that waits at its place stands there.
             {3, 2, FOOD, true, "myStandLocation|kind5 lvl 7|{1}"},
             {3, 2, CITY, true, "myStandCity|Ashford|Brand Orr"},
             {4, 3, OBELISK, true, "corporativeAttackGoBack|kind13|{1}"},
             {5, 1, FOOD, true, ""},
         }) {
        EXPECT_EQ(model::getTextCaption(march(each.type, each.direction, each.target), each.withLevel), each.caption)
            << each.type << " " << each.direction << " " << each.target;
    }
}

TEST_F(MarchCaptions, ANoticeNamesTheSenderOnACityOnlyFromTheSecondTowerLevel) {
    const Point home(10, 10), field(40, 2);
    constexpr int CITY = LocationData::TYPE_CITY, FOOD = LocationData::TYPE_FOOD;
    struct Case {
        int type, target;
        Point at;
        int tower;
        std::string caption;
    };
    for (const auto& each : std::vector<Case>{
             {1, CITY, home, 1, "enemyAttackTower2lvl|Highmoor|"},
             {1, CITY, home, 2, "enemyAttackTower2lvl|Highmoor|Ida Vey"},
             {2, CITY, home, 0, "enemyAttackTower2lvl|Highmoor|"},
             {3, CITY, home, 0, "topCaptionReinforcePlayer|Highmoor|Ida Vey"},
             {1, FOOD, field, 0, "topCaptionLocationAttackPlayer|Ida Vey|kind5"},
             {2, FOOD, field, 0, "topCaptionLocationAttackPlayer|Ida Vey|kind5"},
             {3, FOOD, field, 0, "enemyReinforceLocation|kind5|Ida Vey"},
         }) {
        EXPECT_EQ(model::getNoteTextCaption(notice(each.type, each.target, each.at), each.tower), each.caption)
            << each.type << " " << each.target << " " << each.tower;
    }
    EXPECT_EQ(model::getNoteTextCaption(notice(3, CITY, home, ""), 0), "topCaptionReinforcePlayer|Highmoor|Ida");
}

} // namespace
} // namespace qm::test
