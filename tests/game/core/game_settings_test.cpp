/*
 * Checks when GameSettings saves, what the saved record contains, and how the language is chosen.
 * The fixture is itself the settings' host and listens to the two events they raise: updates
 * counts the change notices, and saves keeps each record as parsed JSON. Time moves through
 * advance(), so a test can stop just before or after a save is due. Storage carries the chosen
 * language across a relaunch.
 */
#include "game/core/events/settings.hpp"
#include "game/core/game_settings.hpp"
#include "platform/base/json.hpp"
#include "support/runtime/runtime_test.hpp"

#include <gmock/gmock.h>

namespace qm {
namespace {

class PlayerSettings : public test::RuntimeTest, public GameSettings::Host {
protected:
    PlayerSettings() {
        // Member initialisers have already run, so settings exists before its host is set; the
        // language is decided later, when a test first asks for it.
        GameSettings::setHost(this);
        listen(scope(), ManagerStream::USER_SETTINGS_UPDATE, [this] { ++updates; });
        listen(scope(), ManagerStream::USER_SETTINGS_SAVE,
               [this](const std::string& record) { saves.push_back(Json::parse(record)); });
    }
    // The host is a plain pointer to this fixture, so it is cleared before the fixture goes away.
    ~PlayerSettings() override { GameSettings::setHost(nullptr); }

    std::string networkId() const override { return network; }
    std::string profileLanguage() const override { return profile; }
    void saveMusicMute(bool muted) override { musicMuted = muted; }
    void saveSoundMute(bool) override {}

    // The language is stored per network id, under a name such as "language_mv1".
    std::optional<std::string> storedLanguage() { return storage().sharedObject("language_mv" + network).get("id"); }

    Ref<GameSettings> settings = make<GameSettings>();
    int updates = 0;
    std::vector<Json> saves;
    std::string network = "1";
    std::string profile;
    bool musicMuted = false;
};

TEST_F(PlayerSettings, AnOptionSavesTheWholeRecordSoon) {
    settings->setParams("attackPanel", std::nullopt);
    // The music option has a short delay, which replaces the longer one of the parameter before
    // it. One save within 200 ms therefore carries both changes.
    settings->setSoundMusic(false);
    advance(200ms);

    EXPECT_TRUE(musicMuted);
    EXPECT_EQ(updates, 2);
    // The language is null because nothing has asked for it yet, and a parameter without a value
    // is still written, as null.
    EXPECT_THAT(saves, testing::ElementsAre(Json::parse(R"({"v": "1.70", "sm": false, "se": true, "mv": 10, "sv": 10,
        "a": true, "q": 2, "gr": true, "bl": true, "fm": "fullScreen", "ch": true, "ln": null, "amc": true,
        "lp": [{"k": "attackPanel", "v": null}]})")));
}

TEST_F(PlayerSettings, TheDelayOfTheLastChangeWins) {
    settings->setQuality(3);
    // The long delay of a parameter replaces the short one of the quality option, so the quality
    // is not saved during the next 20 seconds.
    settings->setParams(GameSettings::keyFor(GameSettings::SHARED_BUILDING, 7), "1");
    advance(20s);
    settings->setParams("1*7", "2");
    // 49 seconds after the first parameter, but 29 after the second: the wait started again with
    // the last change.
    advance(29s);
    EXPECT_TRUE(saves.empty());

    advance(60s);
    ASSERT_EQ(saves.size(), 1u);
    // The key is built as "1*7", so the second call overwrites the first value instead of adding
    // an entry.
    EXPECT_EQ(saves[0]["lp"], Json::parse(R"([{"k": "1*7", "v": "2"}])"));
}

TEST_F(PlayerSettings, WhatChangesNothingStoredSavesNothing) {
    // Loads the values that the next two calls set again; equal values raise no notice and plan no
    // save.
    settings->updateSettings(R"({"v": "1.70", "a": true, "lp": [{"k": "3*", "v": "1"}]})");
    settings->setAnimation(true);
    settings->setParams("3*", "1");
    // Values set this way are kept apart from the saved parameters, so getParams() below does not
    // find them.
    settings->setParamsDampMemory("13*", "0.5");
    EXPECT_EQ(updates, 0);

    // The first call raises the one notice expected below and the second changes nothing. The
    // walker's state is not saved, so the flush has nothing to send.
    settings->stopWalker();
    settings->stopWalker();
    settings->flushPendingSave();
    advance(31s);
    EXPECT_EQ(updates, 1);
    EXPECT_TRUE(saves.empty());
    EXPECT_EQ(settings->getParamsDampMemory("13*"), "0.5");
    EXPECT_EQ(settings->getParams("13*"), std::nullopt);
}

TEST_F(PlayerSettings, APendingSaveNeverReachesTheNextRun) {
    settings->setParams("3*", "1");
    // Sends the record at once and cancels the planned save, so 31 seconds later there is still
    // one.
    settings->flushPendingSave();
    EXPECT_EQ(saves.size(), 1u);
    advance(31s);

    settings->setParams("3*", "0");
    // Drops the save that was waiting, and a change made afterwards plans no new one.
    settings->dispose();
    settings->setParams("3*", "2");
    advance(31s);
    EXPECT_EQ(saves.size(), 1u);
}

TEST_F(PlayerSettings, TakesOnlyACopyOfItsOwnVersionAndNeverItsLanguage) {
    // An empty text, values that are not objects, another version, and a version given as a number
    // are passed over silently. Text cut off in the middle throws instead and leaves the settings
    // as they were.
    for (const auto* ignored : {"", "[]", "null", R"({"v": "1.60"})", R"({"v": 1.70})"})
        settings->updateSettings(ignored);
    EXPECT_THROW(settings->updateSettings(R"({"v": "1.70", "sm")"), DataError);
    EXPECT_TRUE(settings->soundMusic());

    settings->updateSettings(R"({"v": "1.70", "q": "3", "ln": "de", "lp": [7, null, {"k": "8*", "v": 2}]})");
    // A field missing from an accepted copy does not keep its current value: without "sm" the
    // music is off.
    EXPECT_FALSE(settings->soundMusic());
    EXPECT_TRUE(settings->walker());
    // The number sent as text is read as 3, the broken parameter entries are skipped, and the
    // numeric value 2 becomes "2".
    EXPECT_EQ(settings->quality(), 3);
    EXPECT_EQ(settings->getParams("8*"), "2");
    EXPECT_EQ(settings->language(), "mobile-en");
}

TEST_F(PlayerSettings, TheFirstLanguageIsTheDevicesAndIsStoredWhenTheProfileDiffers) {
    const struct {
        const char *device, *profile, *file;
        std::optional<std::string> stored;
    } cases[] = {
        {"de", "ru", "mobile-de", "de"},
        {"en", "", "mobile-en", std::nullopt},
        {"fr", "fr_FR", "mobile-fr", std::nullopt},
        {"de-AT", "ru_RU", "mobile-en", "en"},
    };
    for (const auto& c : cases) {
        // Using the device language as the network id gives each case its own stored language, so
        // no case sees the previous one's.
        network = desktop().info().language = c.device;
        profile = c.profile;
        EXPECT_EQ(make<GameSettings>()->language(), c.file);
        EXPECT_EQ(storedLanguage(), c.stored) << c.device;
    }
}

TEST_F(PlayerSettings, AChosenLanguageOutlivesTheProcessUnlessItIsNoLanguage) {
    settings->setLanguage("it");
    relaunch();
    // Forgets the notice raised by setLanguage(), so the last check counts just what later starts
    // raise.
    updates = 0;
    EXPECT_EQ(make<GameSettings>()->language(), "mobile-it");

    // A stored value that is no known language is ignored, and the device's language decides
    // again.
    storage().sharedObject("language_mv1").set("id", "../x");
    EXPECT_EQ(make<GameSettings>()->language(), "mobile-en");
    EXPECT_EQ(updates, 0) << "what the first start decides is not saved over the server's copy";
}

// The server learns the choice before the restart that applies it logs in, and words the realm in it from then on.
TEST_F(PlayerSettings, ChoosingALanguageSavesTheRecordOnceAsAnOptionDoes) {
    desktop().info().language = "fr";
    EXPECT_EQ(settings->language(), "mobile-fr");
    advance(31s);
    EXPECT_EQ(updates, 0);
    EXPECT_TRUE(saves.empty()) << "the first start's language waits for the server's copy";

    settings->setParams(GameSettings::SHARED_SHOP_ITEM, "1");
    // The language uses the short delay, so it brings the waiting parameter's save forward to 100
    // ms. Choosing "de" again is no change, which is why two notices are expected below, not
    // three.
    settings->setLanguage("de");
    settings->setLanguage("de");
    advance(99ms);
    EXPECT_TRUE(saves.empty());
    advance(1ms);
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0]["ln"], Json("de"));
    EXPECT_EQ(saves[0]["lp"], Json::parse(R"([{"k": "3*", "v": "1"}])"));
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(storedLanguage(), "de");

    // A restart tapped within the delay sends it while still connected.
    settings->setLanguage("ru");
    settings->flushPendingSave();
    // The flush has already sent the record, so waiting out the longest delay adds no third save.
    advance(31s);
    ASSERT_EQ(saves.size(), 2u);
    EXPECT_EQ(saves[1]["ln"], Json("ru"));
    EXPECT_EQ(settings->language(), "mobile-ru");
}

// The realm words itself in the language of the server's copy. A copy in another language than the device's, from a
// save that was refused or never came, is sent back at once with the device's language and everything else as loaded.
TEST_F(PlayerSettings, ACopyInAnotherLanguageIsSavedAgainWithTheDevicesAsLoaded) {
    settings->setLanguage("de");
    // Lets the save caused by setLanguage() happen, so that it is not counted in the cases below.
    advance(1s);
    saves.clear();
    updates = 0;
    const std::string stored = R"({"v": "1.70", "sm": false, "se": true, "mv": 3, "sv": 7, "a": false, "q": 1,
        "gr": false, "bl": false, "fm": "fullScreenInteractive", "ch": false, "amc": false,
        "lp": [{"k": "3*", "v": "1"}, {"k": "attackPanel", "v": null}]})";
    const struct {
        const char* ln;
        // True where the copy's language is not the current "de": another language, null, or a
        // value that is not text.
        bool saved;
    } cases[] = {{R"("de")", false}, {R"("en")", true}, {"null", true}, {"7", true}};
    for (const auto& [ln, saved] : cases) {
        SCOPED_TRACE(ln);
        Json copy = Json::parse(stored);
        copy.set("ln", Json::parse(ln));
        settings->updateSettings(copy.dump());
        EXPECT_EQ(updates, saved ? 1 : 0);
        advance(100ms);
        ASSERT_EQ(saves.size(), saved ? 1u : 0u);
        if (saved) {
            // The record sent back equals the loaded copy except for the language, including the
            // parameter whose value is null.
            copy.set("ln", Json("de"));
            EXPECT_EQ(saves[0], copy);
        }
        EXPECT_EQ(settings->language(), "mobile-de");
        saves.clear();
        updates = 0;
    }

    // A copy that comes before the language is decided is only taken.
    auto fresh = make<GameSettings>();
    fresh->updateSettings(R"({"v": "1.70", "ln": "ru"})");
    advance(1s);
    EXPECT_TRUE(saves.empty());
}

} // namespace
} // namespace qm
