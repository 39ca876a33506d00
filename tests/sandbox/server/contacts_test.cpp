/*
 * Checks the veteran's contact list and block list, with a bot as the other party. SetUp logs him
 * in, so a test begins with its first request, and then compares the answer with the record that
 * contactOf or player finds in the realm. Additions, new names and blocks are refused when they
 * are bad, while lists of keys to remove or unblock pass over entries that are unknown.
 */
#include "sandbox/server/sandbox_fixture.hpp"

namespace qm::sandbox {
namespace {

using namespace testing;

// A ruler whom the server runs, and so a real one other than the player.
constexpr int BOT = 1001;

class ContactsTest : public SandboxTest {
protected:
    void SetUp() override { play(PlayerKind::VETERAN); }

    // Null when there is no such contact. The pointer leads into the player's own list, so it is
    // fetched again after each request and not kept across them.
    const Contact* contactOf(int userId) const {
        return findIf(player().contacts, [&](const Contact& contact) { return contact.userId == userId; });
    }
};

TEST_F(ContactsTest, RefusesToAddNobodyOneselfOrAContactTwice) {
    struct Case {
        Json uid;
        bool refused;
    };
    // The order counts: the bot is taken the first time and refused the second. The others are
    // nobody, the player himself, an unknown id and a text that is no number.
    const Case cases[] = {{BOT, false}, {BOT, true}, {0, true}, {player().id, true}, {999'999, true}, {"x", true}};
    const std::size_t before = player().contacts.size();
    for (const auto& [uid, refused] : cases)
        EXPECT_EQ(ask("act.cna", {{"uid", uid}, {"n", "Friend"}}).refusal().has_value(), refused) << uid.dump();
    EXPECT_EQ(player().contacts.size(), before + 1);
}

TEST_F(ContactsTest, KeepsAContactsNameSanitizedWithThePhotoOfHisRecord) {
    const Heard added =
        ask("act.cna", {{"uid", BOT}, {"n", "  " + std::string(60, 'a') + "\n"}, {"p", "http://evil.example/x.png"}});
    const Json row = added["cnt.add"]["cnt"][0];
    // Of 60 letters 40 remain, once the spaces and the line break are gone. Adding cuts a long
    // name, while renaming refuses one.
    EXPECT_EQ(row["n"].text(), std::string(40, 'a'));
    EXPECT_THAT(row["ph"].text(), Not(HasSubstr("evil")));
}

TEST_F(ContactsTest, RenamesToATrimmedNameOfOneToTwentyCharacters) {
    ask("act.cna", {{"uid", BOT}, {"n", "Friend"}});
    const std::string key = contactOf(BOT)->key;
    struct Case {
        const char* name;
        std::optional<Refusal> refusal;
        const char* kept;
    };
    // Rows run in order, each on the name the last one left, so a refused row expects the former
    // name. The third name has 21 letters and is refused, the fourth has 20 and is taken; inner
    // spaces stay.
    const Case cases[] = {
        {"   Old    Osric  ", std::nullopt, "Old    Osric"},
        {"     ", Refusal::BAD_NAME, "Old    Osric"},
        {"abcdefghijklmnopqrstu", Refusal::BAD_NAME, "Old    Osric"},
        {"abcdefghijklmnopqrst", std::nullopt, "abcdefghijklmnopqrst"},
    };
    for (const auto& [name, refusal, kept] : cases) {
        EXPECT_EQ(ask("act.cnr", {{"ckk", key}, {"n", name}}).refusal(), refusal) << name;
        EXPECT_EQ(contactOf(BOT)->name, kept) << name;
    }
    EXPECT_TRUE(ask("act.cnr", {{"ckk", "nobody"}, {"n", "Osric"}}).refusal());
}

TEST_F(ContactsTest, RemovesContactsAndPassesOverUnknownKeys) {
    ask("act.cna", {{"uid", BOT}, {"n", "Friend"}});
    const std::string key = contactOf(BOT)->key;
    // The unknown key stands first, so the known one is reached only if the first is passed over.
    const Heard removed = ask("act.cnd", {{"ckk", Json::array().push("nobody").push(key)}});
    EXPECT_FALSE(removed.refusal());
    EXPECT_EQ(removed["cnt.del"]["cnt"][0]["ckk"], key);
    EXPECT_FALSE(contactOf(BOT));
}

TEST_F(ContactsTest, BlocksRealOthersOnlyAndUnblocksThem) {
    for (const Json& uid : {Json(0), Json(player().id), Json(999'999)})
        EXPECT_TRUE(ask("act.bla", {{"uid", uid}}).refusal()) << uid.dump();
    const Heard blocked = ask("act.bla", {{"uid", BOT}});
    EXPECT_EQ(blocked["blk.add"]["blk"][0]["uid"], BOT);
    EXPECT_TRUE(player().blocked.contains(BOT));

    // The 5 was not blocked, and must not hinder the bot's release.
    const Heard unblocked = ask("act.blr", {{"ids", Json::array().push(BOT).push(5)}});
    EXPECT_FALSE(unblocked["blk.rmv"].isNull());
    EXPECT_FALSE(player().blocked.contains(BOT));
}

} // namespace
} // namespace qm::sandbox
