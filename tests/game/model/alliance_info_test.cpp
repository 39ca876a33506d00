/*
 * Builds AllianceInfo objects from decoded JSON and checks that createOwn fills friends and
 * enemies while plain construction leaves both absent, then what update replaces on an own
 * alliance.
 */
#include "player_fixture.hpp"

namespace qm::model {
namespace {

using Alliance = PlayerTest;

TEST_F(Alliance, OnlyTheOwnOneHasRelations) {
    const auto data = decoded<AllianceDataObject>(R"({"g":"owl.png",
        "arl":[{"aid":1,"rid":1},{"aid":2,"rid":2},{"aid":3,"rid":7},{"aid":4,"rid":1},{"aid":4,"rid":2}]})");
    const auto own = AllianceInfo::createOwn(data);
    EXPECT_EQ(own->relationTo(1), AllianceInfo::RELATION_FRIENDS);
    EXPECT_EQ(own->relationTo(2), AllianceInfo::RELATION_ENEMY);
    // Only rid 1 and 2 give a relation here; rid 7 counts as none.
    EXPECT_EQ(own->relationTo(3), AllianceInfo::RELATION_NONE);
    // Alliance 4 is listed under both rids and still reads as a friend.
    EXPECT_EQ(own->relationTo(4), AllianceInfo::RELATION_FRIENDS);

    const AllianceInfo card(data);
    EXPECT_TRUE(card.friends.absent() && card.enemy.absent());
    EXPECT_EQ(card.arms(), "arms/owl.png");
}

TEST_F(Alliance, UpdateRebuildsRelationsAndLeavesMoneyRatingAndLists) {
    const auto own = AllianceInfo::createOwn(
        decoded<AllianceDataObject>(R"({"n":"Owls","am":10,"r":20,"lv":1,"arl":[{"aid":1,"rid":1}]})"));
    own->listWallMsg = SharedList<ChatMessageInfo>();
    // This data has no arl, so the relation to alliance 1 is dropped, not kept.
    own->update(decoded<AllianceDataObject>(R"({"n":"Crows","am":1,"r":2,"lv":3,"ldr":{"uid":4}})"));

    EXPECT_EQ(std::make_tuple(own->name, own->allianceMoney, own->rating, own->level, own->leader->id),
              std::make_tuple("Owls", 10, 20, 3, 4));
    EXPECT_EQ(own->relationTo(1), AllianceInfo::RELATION_NONE);
    EXPECT_TRUE(own->listWallMsg.present() && own->listMember.absent());
}

} // namespace
} // namespace qm::model
