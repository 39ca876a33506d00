/*
 * Puts the forge to work as the veteran: crafting armor, cancelling or buying a craft, combining
 * materials and scrapping pieces. Each request is checked twice, by the commands that answer it
 * and by what the player and his city hold afterwards. The expected numbers rest on the stock and
 * the forge level the veteran starts with, so a change to either shifts them.
 */
#include "sandbox/server/sandbox_fixture.hpp"

namespace qm::sandbox {
namespace {

using namespace testing;

// Armor and material ids are counted separately, so the same number occurs in both: 1 is DAGGER
// and also COTTON, 3 is MACE and also TIMBER.
constexpr int DAGGER = 1;
constexpr int MACE = 3;
constexpr int HUNTING_BOW = 4;
constexpr int HALBERD = 5;
constexpr int COTTON = 1;
constexpr int TIMBER = 3;
constexpr int LEAD = 6;

class ForgeTest : public SandboxTest {
protected:
    // Played in the constructor, so the veteran's realm is there before the body of each test
    // begins.
    ForgeTest() { play(PlayerKind::VETERAN); }

    // With premium the piece is paid for in money and handed over at once, with no craft to wait
    // for.
    Heard craft(int armorId, int classId, bool premium = false) {
        return ask("act.crs", {{"aid", armorId}, {"cid", classId}, {"m", premium}});
    }
    int material(int id, int grade) const { return valueAt(player().materials.at(id), grade); }
    int pieces(int armorId) const { return static_cast<int>(std::ranges::count(player().armors, armorId, &Armor::id)); }
};

TEST_F(ForgeTest, ACraftTakesTheForgesShorterTimeAndHandsOverThePiece) {
    const double wood = city().resources.at(WOOD);
    const Heard started = craft(MACE, 2);
    EXPECT_THAT(started.names(), ElementsAre("rss.upd", "mat.upd", "arc.add", "act.crs"));
    // The forge stands at 4, which saves 11%: 120 s become 106.8, and the next whole second.
    EXPECT_EQ(started["arc.add"]["arc"][0]["s"], 107);
    EXPECT_EQ(city().resources.at(WOOD), wood - 830);
    EXPECT_EQ(material(TIMBER, 2), 1);
    EXPECT_EQ(material(LEAD, 2), 0);
    // Asks for a different piece, so it is the running craft that stands in the way and not a
    // repeated request.
    EXPECT_EQ(craft(HUNTING_BOW, 2).refusal(), Refusal::FORGE_BUSY);

    // After 106 of the 107 seconds nothing may have come; the one second more below finishes the
    // craft.
    EXPECT_TRUE(wait(106)["arm.add"].isNull());
    const Heard done = wait(1);
    // The craft is removed before its piece is added.
    EXPECT_EQ(done.names().front(), "arc.del");
    EXPECT_EQ(done["arm.add"]["arm"][0]["aid"], MACE);
    EXPECT_EQ(done["pup.add"]["pup"][0]["pid"], 27);
    EXPECT_EQ(pieces(MACE), 1);
}

TEST_F(ForgeTest, ACraftIsCancelledWithItsPriceBackOrBoughtAtOnceBesideIt) {
    // Copies from before the craft, to show that cancelling gives the whole price back.
    const auto resources = city().resources;
    const auto materials = player().materials;
    const Json job = craft(DAGGER, 1)["arc.add"]["arc"][0];
    EXPECT_THAT(ask("act.acc", {{"ckk", job["akk"]}}).names(), ElementsAre("arc.del", "rss.upd", "mat.upd", "act.acc"));
    EXPECT_EQ(city().resources, resources);
    EXPECT_EQ(player().materials, materials);

    const Json running = craft(DAGGER, 1)["arc.add"]["arc"][0];
    const int money = player().money;
    // An ordinary craft would be refused as long as the dagger is in work; a bought one does not
    // need the forge to be free.
    const Heard bought = craft(MACE, 2, true);
    EXPECT_EQ(bought["arm.add"]["arm"][0]["aid"], MACE);
    EXPECT_EQ(player().money, money - 106);
    // The mace crafted in the test above leaves 1 of this timber and the bought one leaves 2, so
    // the money stands in for the materials.
    EXPECT_EQ(material(TIMBER, 2), 2);

    const Json::Members key{{"ckk", running["akk"]}};
    EXPECT_EQ(ask("act.acm", key)["arm.add"]["arm"][0]["aid"], DAGGER);
    // The first request finished the craft, so its key no longer names any work.
    EXPECT_EQ(ask("act.acm", key).refusal(), Refusal::WORK_FINISHED);
}

TEST_F(ForgeTest, FourPiecesOfAClassCombineIntoOneOfTheNext) {
    // c is the number of pieces wanted and cid the class they are to have. One piece of class 2
    // takes four of class 1: the cotton goes from 8 to 4 there and from 2 to 3 here.
    const Heard combined = ask("act.crm", {{"c", 1}, {"mid", COTTON}, {"cid", 2}, {"m", false}});
    EXPECT_THAT(combined.names(), ElementsAre("mat.upd", "pup.add", "act.crm"));
    EXPECT_EQ(material(COTTON, 1), 4);
    EXPECT_EQ(material(COTTON, 2), 3);
    EXPECT_EQ(combined["pup.add"]["pup"][0]["pid"], 52);
    EXPECT_EQ(combined["pup.add"]["pup"][0]["cid"], 2);
}

TEST_F(ForgeTest, ScrappingRemovesAPieceOfTheInventoryButNoneThatIsWorn) {
    // Copied, because the piece it belongs to is about to be removed.
    const std::string key = player().armors.front().key;
    const Heard destroyed = ask("act.arr", {{"akk", key}});
    EXPECT_THAT(destroyed.names(), ElementsAre("arm.del", "pup.add", "act.arr"));
    EXPECT_EQ(destroyed["pup.add"]["pup"][0]["pid"], 53);
    EXPECT_FALSE(findIf(player().armors, [&](const Armor& each) { return each.key == key; }));
    // Worn pieces are reached through the marshal who wears them.
    EXPECT_EQ(ask("act.arr", {{"akk", player().marshals.front().worn.front().key}}).refusal(), Refusal::ARMOR_WORN);
}

TEST_F(ForgeTest, WhatTheForgeCannotDoIsRefusedAndChangesNothing) {
    const auto resources = city().resources;
    const auto materials = player().materials;
    const auto armors = player().armors;
    // The cases share one realm, and each must leave it as it was for the next. With 8 cotton of
    // class 1 and 2 of class 2, "too many" asks for three pieces and so needs 12, while "too few"
    // needs 4 of class 2. "forge too low" is sent as a purchase, so money does not get round the
    // forge's level.
    const struct {
        const char* what;
        Json request;
        Refusal code;
    } cases[]{
        {"another class", command("act.crs", {{"aid", MACE}, {"cid", 3}, {"m", false}}), Refusal::NOT_NOW},
        {"not a recipe", command("act.crs", {{"aid", 99}, {"cid", 1}, {"m", false}}), Refusal::NOT_NOW},
        {"forge too low", command("act.crs", {{"aid", HALBERD}, {"cid", 3}, {"m", true}}), Refusal::REQUIREMENTS},
        {"no such craft", command("act.acc", {{"ckk", "x"}}), Refusal::WORK_FINISHED},
        {"first class", command("act.crm", {{"c", 1}, {"mid", COTTON}, {"cid", 1}, {"m", false}}),
         Refusal::MATERIAL_TOP_CLASS},
        {"beyond the top", command("act.crm", {{"c", 1}, {"mid", COTTON}, {"cid", 6}, {"m", false}}),
         Refusal::MATERIAL_TOP_CLASS},
        {"in crystals", command("act.crm", {{"c", 1}, {"mid", COTTON}, {"cid", 2}, {"m", true}}), Refusal::NOT_NOW},
        {"none", command("act.crm", {{"c", 0}, {"mid", COTTON}, {"cid", 2}, {"m", false}}), Refusal::NOT_NOW},
        {"a fraction", command("act.crm", {{"c", 1.5}, {"mid", COTTON}, {"cid", 2}, {"m", false}}), Refusal::NOT_NOW},
        {"unknown material", command("act.crm", {{"c", 1}, {"mid", 77}, {"cid", 2}, {"m", false}}), Refusal::NOT_NOW},
        {"too few", command("act.crm", {{"c", 1}, {"mid", COTTON}, {"cid", 3}, {"m", false}}), Refusal::NO_MATERIALS},
        {"too many", command("act.crm", {{"c", 3}, {"mid", COTTON}, {"cid", 2}, {"m", false}}), Refusal::NO_MATERIALS},
        {"unknown piece", command("act.arr", {{"akk", "x"}}), Refusal::NOT_NOW},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(ask(each.request).refusal(), each.code) << each.what;
    }
    // Takes the city's wood away, so that the dagger fails for want of resources. It comes after
    // the table because it changes the stock itself, which is why only the metal is compared at
    // the end.
    ask("adm.rsd", {{"cid", 1}, {"rid", WOOD}});
    EXPECT_EQ(craft(DAGGER, 1).refusal(), Refusal::NO_RESOURCES);
    EXPECT_EQ(player().materials, materials);
    EXPECT_EQ(player().armors.size(), armors.size());
    EXPECT_EQ(city().resources.at(METAL), resources.at(METAL));
}

} // namespace
} // namespace qm::sandbox
