#include "game/language/language.hpp"
#include "game/language/menu_dialog_mobile.hpp"
#include "game/model/user_proxy.hpp"
#include "platform/base/text.hpp"
#include "platform/runtime/main_loop.hpp"
#include "sandbox/driver/screen.hpp"
#include "sandbox/server/features/world.hpp"
#include "support/scenario/language_screens.hpp"

#include <fmt/format.h>

#include <iostream>

namespace qm::test {
namespace {

using namespace testing;
using namespace std::chrono_literals;

/// Pieces of the realm's own texts shorter than this may well stand in another language's words too.
constexpr std::size_t SHORTEST_PIECE = 8;

/// Every text that the realm writes itself, in all its languages: its titles, its rulers' lines, its places and its
/// alliances' descriptions.
std::vector<const sandbox::Words*> realmsTexts() {
    const sandbox::RealmPlan& plan = sandbox::realmPlan();
    std::vector<const sandbox::Words*> all;
    for (const auto& [key, words] : plan.words) all.push_back(&words);
    for (const auto* lines : {&plan.chat, &plan.wall, &plan.answers, &plan.replies}) {
        for (const auto& words : *lines) all.push_back(&words);
    }
    for (const auto& landmark : plan.landmarks) all.push_back(&landmark.name);
    for (const auto& founder : plan.alliances) all.push_back(&founder.description);
    return all;
}

/// The pieces of a text between what fills it ("{0}", "{speaker:...}"), with a no-break space read as a blank, as
/// the screen's texts read it.
std::vector<std::string> piecesOf(std::string_view text) {
    std::vector<std::string> pieces;
    while (!text.empty()) {
        const auto open = text.find('{');
        pieces.push_back(text::replaceAll(text::trim(text.substr(0, open)), "\u00A0", " "));
        if (open == std::string_view::npos) break;
        const auto close = text.find('}', open);
        text.remove_prefix(close == std::string_view::npos ? text.size() : close + 1);
    }
    return pieces;
}

/// The pages of the realm's texts, read in the language on screen.
class RealmPages : public LanguageScreens {
protected:
    explicit RealmPages(sandbox::DriverOptions options) : LanguageScreens(options), _width(options.size.width) {}

    /// What of the realm's texts is not of the language on screen: a piece of its words in another language that the
    /// screen's language does not have.
    std::vector<std::string> foreignPieces() const {
        std::vector<std::string> pieces;
        for (const sandbox::Words* words : realmsTexts()) {
            const std::string_view own = words->in(_code);
            for (const auto& [language, text] : words->byLanguage) {
                if (language == _code) continue;
                for (std::string& piece : piecesOf(text)) {
                    if (piece.size() >= SHORTEST_PIECE && !text::contains(own, piece))
                        pieces.push_back(std::move(piece));
                }
            }
        }
        return pieces;
    }

    /// The texts on screen that hold the realm's words of another language.
    std::vector<std::string> realmsForeignTexts() const {
        const auto pieces = foreignPieces();
        std::vector<std::string> found;
        for (const std::string& shown : texts()) {
            if (std::ranges::any_of(pieces, [&](const std::string& piece) { return text::contains(shown, piece); }))
                found.push_back(shown);
        }
        return found;
    }

    /// A page is read: its picture, the client's checks, and none of the realm's words but in its language once the
    /// realm knows that language. Whether the page spoke it.
    bool read(const std::string& page) {
        settle();
        if (!_learnt && realmsLanguage() == _code) _learnt = now();
        const std::string where = fmt::format("realm_{}_{}", page, _round);
        const auto foreign = realmsForeignTexts();
        if (_learnt) {
            check(where);
            EXPECT_THAT(foreign, IsEmpty()) << page << " in " << _code;
        } else {
            saveShot(fmt::format("languages_{}_{}_{}", _code, where, _width));
        }
        if (foreign.empty() && !_firstSpoken) _firstSpoken = now();
        return foreign.empty();
    }

    /// The letters and the chat; whether both spoke the language.
    bool readLettersAndChat() {
        bool spoken = true;
        for (const auto* tab : {"Personal", "System"}) {
            openPage("#mailButton", "mailDialog", tab);
            spoken &= read(fmt::format("mail_{}", tab));
            closeAll();
        }
        tap("#chatStrip");
        wait("chatDialog");
        spoken &= read("chat");
        closeAll();
        return spoken;
    }

    /// The letters, the chat, the bookmarks, the alliance's wall and its requests; whether all spoke the language.
    bool readPages() {
        ++_round;
        bool spoken = readLettersAndChat();
        tap("#menuButton");
        wait("menuDialog");
        scrollTo(Language::menuDialogMobile::bookmarks());
        tap(Language::menuDialogMobile::bookmarks());
        wait("bookmarkDialog");
        spoken &= read("bookmarks");
        closeAll();
        for (const auto* page : {"Wall", "Requests"}) {
            openPage("#allianceButton", "allianceDialog", page);
            spoken &= read(fmt::format("alliance_{}", page));
            closeAll();
        }
        return spoken;
    }

    /// Through the menu's settings, as a player changes the language, and the restart that it asks for. When the
    /// language was chosen.
    Clock::Duration choose(const std::string& next) {
        tap("#menuButton");
        wait("menuDialog");
        scrollTo(said("Settings"));
        tap(said("Settings"));
        tap(said("Change"));
        tap(fmt::format("#language_{}", next));
        const auto chosen = now();
        _code = next;
        _learnt.reset();
        _firstSpoken.reset();
        const auto learn = [&] {
            if (!_learnt && realmsLanguage() == _code) _learnt = now();
        };
        tap(Language::byName("alertDialogDescription", fmt::format("btnRefresh_{}", next)));
        learn();
        waitForCity();
        learn();
        return chosen;
    }

    std::string realmsLanguage() {
        std::string code;
        change([&](sandbox::Turn& turn) { code = turn.player.voice.language; });
        return code;
    }

    static Clock::Duration now() { return mainLoop().clock().elapsed(); }

    int _width;
    int _round = 0;
    /// When the realm was first seen to speak the language on screen.
    std::optional<Clock::Duration> _learnt;
    /// When a page first spoke it.
    std::optional<Clock::Duration> _firstSpoken;
};

/// The veteran's pages in the language of a device, then in the one chosen in the settings.
class RealmWords : public RealmPages, public WithParamInterface<std::tuple<std::string, PixelSize>> {
protected:
    RealmWords() : RealmPages({.size = std::get<1>(GetParam()), .language = std::get<0>(GetParam())}) {}
};

/// A newcomer on a French device, who has just finished the tutorial: the realm greets him then.
class NewcomerWords : public RealmPages, public WithParamInterface<PixelSize> {
protected:
    NewcomerWords()
        : RealmPages({.player = sandbox::PlayerKind::NEW,
                      .prepare =
                          [](sandbox::Turn& turn) {
                              for (const Json& quest : turn.rules["quests"].items())
                                  turn.player.questsDone.insert(quest["id"].toInt());
                              turn.player.quests.clear();
                              turn.player.tutorialStep = 1000;
                              turn.player.tutorialComplete = true;
                          },
                      .size = GetParam(),
                      .language = "fr"}) {}
};

INSTANTIATE_TEST_SUITE_P(Devices, NewcomerWords, Values(PixelSize{768, 1024}, PixelSize{1080, 1920}),
                         [](const auto& info) { return fmt::format("fr_{}", info.param.width); });

TEST_P(NewcomerWords, ReadTheRealmsLettersAndChatInTheDevicesLanguage) {
    start();
    _hud = sandbox::Screen::panels().size();
    EXPECT_EQ(realmsLanguage(), "fr");
    // A neighbour writes to him a few minutes after the tutorial, and the rulers speak in the chat.
    advance(5min);
    for (int minute = 0; minute < 20 && UserProxy::iPhoneChatMessages().size() < 3; ++minute) advance(60s);
    ++_round;
    EXPECT_TRUE(readLettersAndChat());
}

INSTANTIATE_TEST_SUITE_P(Devices, RealmWords,
                         Combine(Values("de", "ru"), Values(PixelSize{768, 1024}, PixelSize{1080, 1920})),
                         [](const auto& info) {
                             return fmt::format("{}_{}", std::get<0>(info.param), std::get<1>(info.param).width);
                         });

TEST_P(RealmWords, SpeakTheDevicesLanguageFromTheStartAndTheChosenOneOnceTheClientSavesIt) {
    const std::string device = std::get<0>(GetParam());
    const std::string other = device == "de" ? "ru" : "de";
    start();
    _hud = sandbox::Screen::panels().size();
    EXPECT_EQ(realmsLanguage(), device);
    // The rulers speak in the chat a while after the start.
    for (int minute = 0; minute < 20 && UserProxy::iPhoneChatMessages().size() < 3; ++minute) advance(60s);
    EXPECT_TRUE(readPages());

    // The client tells the server a language chosen in the settings with the next save of them: the one that the
    // settings' remembered page has put off, which the restart sends. From then on every page speaks it, what was
    // written before included.
    const auto chosen = choose(other);
    bool spoken = false;
    while (!spoken && now() - chosen < 3min) spoken = readPages();
    ASSERT_TRUE(_learnt) << "the client never told the server the language chosen";
    ASSERT_TRUE(_firstSpoken);
    const auto seconds = [](Clock::Duration time) { return std::chrono::duration<double>(time).count(); };
    std::cout << fmt::format("on a {} device, the realm learnt {} {:.1f} s of play after it was chosen; the first page "
                             "spoke it {:.1f} s after the choice, and every page read from then on, the last of the "
                             "round {:.1f} s after\n",
                             device, other, seconds(*_learnt - chosen), seconds(*_firstSpoken - chosen),
                             seconds(now() - chosen));
    EXPECT_LE(*_learnt - chosen, 10s);
    EXPECT_TRUE(spoken);
    EXPECT_TRUE(readPages());
}

} // namespace
} // namespace qm::test
