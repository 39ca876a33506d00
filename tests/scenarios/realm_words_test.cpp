#include "game/core/events/lifecycle.hpp"
#include "game/core/game_settings.hpp"
#include "game/language/language.hpp"
#include "game/language/menu_dialog_mobile.hpp"
#include "game/model/chat_message_info.hpp"
#include "game/model/game_proxy.hpp"
#include "game/model/mail.hpp"
#include "game/model/user_proxy.hpp"
#include "platform/base/text.hpp"
#include "platform/html/html_web_view.hpp"
#include "platform/runtime/desktop/desktop_device.hpp"
#include "platform/runtime/main_loop.hpp"
#include "sandbox/driver/screen.hpp"
#include "sandbox/server/features/wording.hpp"
#include "sandbox/server/features/world.hpp"
#include "support/scenario/language_screens.hpp"
#include "view/hud/chat_panel.hpp"

#include <fmt/format.h>

#include <iostream>
#include <map>
#include <set>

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
    for (const auto* lines : {&plan.chat, &plan.allianceChat, &plan.wall, &plan.answers, &plan.replies}) {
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

/// A newcomer who has just finished the tutorial: the realm greets him then.
void finishTutorial(sandbox::Turn& turn) {
    for (const Json& quest : turn.rules["quests"].items()) turn.player.questsDone.insert(quest["id"].toInt());
    turn.player.quests.clear();
    turn.player.tutorialStep = 1000;
    turn.player.tutorialComplete = true;
}

/// The pages of the realm's texts, read in the language on screen.
class RealmPages : public LanguageScreens {
protected:
    explicit RealmPages(sandbox::DriverOptions options) : LanguageScreens(options), _width(options.size.width) {}

    /// What of the realm's texts is not of the language on screen: a piece of its words in another language that the
    /// screen's language does not have.
    std::vector<std::string> foreignPieces() const { return foreignPieces(_code); }
    static std::vector<std::string> foreignPieces(std::string_view code) {
        std::vector<std::string> pieces;
        for (const sandbox::Words* words : realmsTexts()) {
            const std::string_view own = words->in(code);
            for (const auto& [language, text] : words->byLanguage) {
                if (language == code) continue;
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

    /// The bookmarks, through the menu; whether they spoke the language.
    bool readBookmarks(const std::string& page) {
        tap("#menuButton");
        wait("menuDialog");
        scrollTo(Language::menuDialogMobile::bookmarks());
        tap(Language::menuDialogMobile::bookmarks());
        wait("bookmarkDialog");
        const bool spoken = read(page);
        closeAll();
        return spoken;
    }

    /// The letters, the chat, the bookmarks, the alliance's wall and its requests; whether all spoke the language.
    bool readPages() {
        ++_round;
        bool spoken = readLettersAndChat();
        spoken &= readBookmarks("bookmarks");
        for (const auto* page : {"Wall", "Requests"}) {
            openPage("#allianceButton", "allianceDialog", page);
            spoken &= read(fmt::format("alliance_{}", page));
            closeAll();
        }
        return spoken;
    }

    /// Through the menu's settings, as a player chooses a language, which the notice of the restart follows.
    void tapLanguage(const std::string& next) {
        tap("#menuButton");
        wait("menuDialog");
        scrollTo(said("Settings"));
        tap(said("Settings"));
        tap(said("Change"));
        tap(fmt::format("#language_{}", next));
    }

    /// The language chosen, and the restart that it asks for. When the language was chosen.
    Clock::Duration choose(const std::string& next) {
        tapLanguage(next);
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

/// The veteran on an English device, who chooses another language in the settings and plays on without the restart
/// that it offers: the choice is saved at once, and the realm speaks it from then on.
class LanguageSwitch : public RealmPages, public WithParamInterface<PixelSize> {
protected:
    LanguageSwitch() : RealmPages({.size = GetParam(), .language = "en"}) {}

    /// Through the menu's settings; the notice of the restart is put away with a tap beside it, or answered.
    void chooseLanguage(const std::string& next, bool restart) {
        tapLanguage(next);
        wait("alertDialog");
        if (restart) {
            tap(Language::byName("alertDialogDescription", fmt::format("btnRefresh_{}", next)));
            _code = next;
            waitForCity();
            _told.clear();
            noteSaid();
            return;
        }
        tap(Point(5, 5));
        settle();
        EXPECT_FALSE(isOpen("alertDialog"));
        closeAll();
        _chosen = next;
        _learntAt.reset();
        _toldBefore = chatLines();
        _toldAtTheSave.clear();
    }

    /// The keys of the lines of the world and the alliance chat that the realm holds for the player, as they come.
    void noteSaid() {
        change([&](sandbox::Turn& turn) {
            const auto note = [&](const std::vector<sandbox::ChatLine>& lines) {
                for (const sandbox::ChatLine& line : lines) {
                    const Json message = Json::tryParse(line.message).value_or(Json());
                    if (!turn.player.blocked.contains(message["u"].toInt())) _told.insert(line.key);
                }
            };
            note(turn.realm.chat);
            if (const auto* alliance = sandbox::allianceOf(turn.realm, turn.player.id)) note(alliance->chat);
        });
    }

    /// Plays on, as the rulers speak, and notes when the realm learns the language chosen, whenever the client saves
    /// it: the lines that the client held before and those it held then. Mails keep their unread state meanwhile.
    void playFor(Clock::Duration time) {
        for (Clock::Duration played{}; played < time; played += 20s) {
            advance(20s);
            noteSaid();
            const auto unread = unreadMails(*this);
            EXPECT_EQ(unread.first, unread.second) << "the client and the realm agree on what is unread";
            if (_learntAt || _chosen.empty()) continue;
            if (realmsLanguage() != _chosen) {
                _toldBefore = chatLines();
            } else {
                _toldAtTheSave = chatLines();
                _learntAt = now();
            }
        }
    }

    using Lines = std::vector<const model::ChatMessageInfo*>;

    /// The lines of the world's, the help's and the alliance's chat that came from the realm, each channel's oldest
    /// first.
    static Lines chatLines() {
        Lines lines;
        for (const auto& channel : {GameProxy::listChatMessageAll(), GameProxy::listChatMessageHelp(),
                                    GameProxy::listChatMessageAlliance()}) {
            for (const auto& line : channel)
                if (line->userId != -1) lines.push_back(line.get());
        }
        return lines;
    }

    /// Those of `lines` that are not among `earlier`.
    static Lines since(const Lines& lines, const Lines& earlier) {
        Lines later;
        for (const auto* line : lines)
            if (std::ranges::find(earlier, line) == earlier.end()) later.push_back(line);
        return later;
    }

    /// The mails that the client holds unread, and those that the realm does.
    static std::pair<int, int> unreadMails(LanguageSwitch& self) {
        int client = 0;
        for (const auto& mail : UserProxy::listMails()) client += mail->read ? 0 : 1;
        int realm = 0;
        self.change([&](sandbox::Turn& turn) {
            realm = static_cast<int>(std::ranges::count_if(turn.player.letters, &sandbox::Letter::unread) +
                                     std::ranges::count_if(turn.player.reports, &sandbox::Report::unread));
        });
        return {client, realm};
    }

    /// Opens the letters until the client saves the settings and the realm learns the language; plays on meanwhile.
    /// No mail changes its unread state for it.
    void openMailUntilLearnt(const std::string& language) {
        for (int round = 0; round < 12 && !_learntAt; ++round) {
            const auto before = unreadMails(*this);
            openPage("#mailButton", "mailDialog", round % 2 == 0 ? "System" : "Personal");
            playFor(20s);
            if (round == 0) saveShot(fmt::format("realm_switch_mail_{}_{}", language, _width));
            closeAll();
            playFor(20s);
            EXPECT_EQ(unreadMails(*this), before) << "the letters read as they did before the save";
        }
        ASSERT_TRUE(_learntAt) << "the client never saved its settings";
    }

    /// The world's and the alliance's tabs of the chat, looked at.
    void readChat(const std::string& name) {
        tap("#chatStrip");
        wait("chatDialog");
        tap(said("World"));
        settle();
        saveShot(fmt::format("realm_switch_{}_world_{}", name, _width));
        tap(said("Alliance"));
        settle();
        saveShot(fmt::format("realm_switch_{}_alliance_{}", name, _width));
        closeAll();
    }

    /// The alliance's wall, looked at: the keys of its posts as the client holds them, oldest first.
    std::vector<std::string> readWall(const std::string& name, const std::string& post = {}) {
        openPage("#allianceButton", "allianceDialog", "Wall");
        if (!post.empty()) {
            tap("#wallInput");
            type(post);
            tap("#wallSend");
        }
        settle();
        saveShot(fmt::format("realm_switch_{}_wall_{}", name, _width));
        closeAll();
        std::vector<std::string> keys;
        for (const auto& line : UserProxy::listWallMsg()) keys.push_back(line->key);
        return keys;
    }

    /// Every line that the realm said since the client started is in its chat once, and no speaker's line of the
    /// realm's table stands there in two languages.
    void expectEachLineOnce() {
        // The client's lines and the realm's at one moment, with no frame between them: the frames after a look at
        // the realm run its clock on, and a ruler's line said in them reaches the client after that look.
        const auto lines = chatLines();
        noteSaid();
        EXPECT_EQ(lines.size(), _told.size()) << "a line told twice, or one lost";
        const sandbox::Realm& realm = server().realm();
        std::map<std::tuple<int, int, std::size_t>, std::set<std::string>> worded;
        for (const auto* line : lines) {
            for (std::size_t row = 0; row < sandbox::lineCount("chat"); ++row) {
                const auto phrase = sandbox::spokenBy(sandbox::said(sandbox::lineKey("chat", row)), line->userId);
                for (const char* language : {"en", "ru", "de", "fr"}) {
                    if (sandbox::wordedIn(realm, language, phrase) == line->text)
                        worded[{line->type, line->userId, row}].insert(line->text);
                }
            }
        }
        for (const auto& [line, texts] : worded)
            EXPECT_EQ(texts.size(), 1u) << fmt::format("{}", fmt::join(texts, " / "));
    }

    /// The realm's words among these lines of the chat that belong to another language.
    static std::vector<std::string> foreignLines(const Lines& lines, std::string_view language) {
        const auto pieces = foreignPieces(language);
        std::vector<std::string> found;
        for (const auto* line : lines) {
            const std::string shown = line->firstName + ": " + line->text;
            if (std::ranges::any_of(pieces, [&](const std::string& piece) { return text::contains(shown, piece); }))
                found.push_back(shown);
        }
        return found;
    }

    /// The name of the realm's herald in the chat, as the client holds his line.
    static std::string herald() {
        for (const auto* line : chatLines())
            if (line->userId == 0) return line->firstName;
        return {};
    }

    /// Keys of the lines that the realm said since the client started.
    std::set<std::string> _told;
    /// The language last chosen, and when the realm was first seen to speak it.
    std::string _chosen;
    std::optional<Clock::Duration> _learntAt;
    /// The client's lines when the realm was last seen to speak the language before, and first seen to speak it.
    Lines _toldBefore;
    Lines _toldAtTheSave;
};

INSTANTIATE_TEST_SUITE_P(Devices, LanguageSwitch, Values(PixelSize{768, 1024}, PixelSize{1080, 1920}),
                         [](const auto& info) { return fmt::format("en_{}", info.param.width); });

TEST_P(LanguageSwitch, EachLineStandsOnceAndTheLinesSaidAfterTheSaveSpeakTheChosenLanguage) {
    start();
    _hud = sandbox::Screen::panels().size();
    noteSaid();
    ASSERT_EQ(herald(), "The Royal Herald");
    const struct {
        std::string language;
        std::string herald;
    } rounds[] = {{"de", "Der königliche Herold"}, {"en", "The Royal Herald"}};
    for (const auto& [language, named] : rounds) {
        const std::string before = realmsLanguage();
        // The player's own post is the newest of the wall, above the rulers'.
        const auto wall = readWall(language + "_chosen", "Who rides to the ford tonight?");
        chooseLanguage(language, false);
        EXPECT_EQ(realmsLanguage(), language) << "the choice is saved at once";
        playFor(5min);
        openMailUntilLearnt(language);
        // What was told stays as it was said; what the rulers say from then on speaks the chosen language.
        playFor(5min);
        readChat(language);
        expectEachLineOnce();
        // The wall keeps its posts where they were, the rulers' later ones on top.
        const auto posts = readWall(language + "_learnt");
        ASSERT_GE(posts.size(), wall.size());
        EXPECT_EQ(std::vector(posts.begin(), posts.begin() + static_cast<std::ptrdiff_t>(wall.size())), wall);
        const Lines lines = chatLines();
        const Lines toldBefore = _toldBefore;
        const Lines toldAtTheSave = _toldAtTheSave;
        EXPECT_THAT(foreignLines(toldBefore, before), IsEmpty()) << "worded anew";
        const Lines later = since(lines, toldAtTheSave);
        EXPECT_FALSE(later.empty()) << "the rulers spoke after the save";
        EXPECT_THAT(foreignLines(later, language), IsEmpty()) << "after the save";
        EXPECT_EQ(herald(), before == "en" ? "The Royal Herald" : "Der königliche Herold")
            << "the herald's line stands as it was told at the start";

        // The next start tells the chat anew, the herald's name included, in the language chosen.
        chooseLanguage(language, true);
        EXPECT_EQ(herald(), named);
        EXPECT_THAT(foreignLines(chatLines(), language), IsEmpty());
        expectEachLineOnce();
        // The chat's pages hold what was said since the strip was built, and so the rulers' next lines.
        playFor(3min);
        readChat(language + "_restarted");
        EXPECT_THAT(foreignLines(chatLines(), language), IsEmpty());
        std::cout << fmt::format("{}: {} lines before the save, {} when the realm was seen to have learnt it, {} five "
                                 "minutes after\n",
                                 language, toldBefore.size(), toldAtTheSave.size(), lines.size());
    }
}

/// The veteran on an English device, who chooses German and restarts at once. The choice is saved before the restart,
/// and the client's next save of his settings, which a page that remembers its tab brings, tells the language again:
/// the bookmarks name their places and notes in German throughout.
class ChoiceThenSave : public RealmPages {
protected:
    ChoiceThenSave() : RealmPages({.size = {768, 1024}, .language = "en"}) {}

    /// The bookmarks' texts that hold the realm's words of another language, looked at, and checked as a page of the
    /// language on screen once the realm speaks it; the chat strip below them keeps its lines as they were said, and
    /// so is not read.
    std::vector<std::string> foreignBookmarks(const std::string& page) {
        tap("#menuButton");
        wait("menuDialog");
        scrollTo(Language::menuDialogMobile::bookmarks());
        tap(Language::menuDialogMobile::bookmarks());
        wait("bookmarkDialog");
        settle();
        if (realmsLanguage() == _code) {
            check(fmt::format("realm_{}", page));
        } else {
            saveShot(fmt::format("languages_{}_realm_{}_{}", _code, page, _width));
        }
        std::vector<std::string> found = realmsForeignTexts();
        std::erase_if(found, [](const std::string& shown) {
            return std::ranges::any_of(GameProxy::listChatMessageAll(),
                                       [&](const auto& line) { return text::contains(shown, line->text); });
        });
        closeAll();
        return found;
    }
};

TEST_F(ChoiceThenSave, TheBookmarksSpeakTheChosenLanguageBeforeAndAfterTheNextSave) {
    start();
    _hud = sandbox::Screen::panels().size();
    choose("de");
    advance(2min);
    EXPECT_EQ(realmsLanguage(), "de") << "the choice was saved";
    EXPECT_THAT(foreignBookmarks("bookmarks_chosen"), IsEmpty());

    tap("@2");
    settle();
    closeAll();
    advance(40s);
    std::string saved;
    change([&](sandbox::Turn& turn) { saved = sandbox::chosenLanguage(turn.player); });
    EXPECT_EQ(saved, "de") << "the building's page saved the settings with the language";
    ASSERT_EQ(realmsLanguage(), "de");
    EXPECT_THAT(foreignBookmarks("bookmarks_saved"), IsEmpty());
}

/// A player on an English device, who chooses another language in the settings and restarts at once, as the notice
/// offers: from the restart on, all that the realm words speaks the language chosen, what it said before included.
class RestartInLanguage : public RealmPages, public WithParamInterface<ScreenInLanguage> {
protected:
    explicit RestartInLanguage(sandbox::DriverOptions options = {.size = std::get<0>(GetParam()), .language = "en"})
        : RealmPages(std::move(options)) {}

    static std::string chosen() { return std::get<1>(GetParam()); }
    static bool isDialog(const std::string& panel) { return panel.ends_with("Dialog"); }

    /// Plays on until the rulers have spoken on the strip: twice in the world and, for a member, once in his alliance.
    void letTheRulersSpeak(bool inAlliance) {
        const auto heard = [](int type) {
            return std::ranges::count_if(UserProxy::iPhoneChatMessages(),
                                         [&](const auto& line) { return line->type == type && line->userId != -1; });
        };
        for (int minute = 0; minute < 30; ++minute) {
            if (heard(model::ChatMessageInfo::TYPE_WORLD) >= 2 &&
                (!inAlliance || heard(model::ChatMessageInfo::TYPE_ALLIANCE) >= 1))
                return;
            advance(60s);
        }
        ADD_FAILURE() << "the rulers kept silent";
    }

    /// Starts in English; the rulers speak a while, so that the chat holds English lines before the choice.
    void startInEnglish(bool inAlliance) {
        start();
        _hud = sandbox::Screen::panels().size();
        ASSERT_EQ(realmsLanguage(), "en");
        letTheRulersSpeak(inAlliance);
    }

    /// Menu, Settings, Change, the language, and the notice's restart, as a player taps them.
    void chooseAndRestart() {
        sent();
        tapLanguage(chosen());
        wait("alertDialog");
        advance(1s);
        EXPECT_EQ(std::ranges::count(sentNames(), "act.uss"), 1) << "the choice saves the settings once";
        tap(Language::byName("alertDialogDescription", fmt::format("btnRefresh_{}", chosen())));
        _code = chosen();
        waitForCity();
        settle();
        // What the start shows over the city, such as the daily wheel, is put away first.
        for (int presses = 0; presses < 4 && std::ranges::any_of(panels(), isDialog); ++presses) key("back");
        _hud = sandbox::Screen::panels().size();
        EXPECT_EQ(realmsLanguage(), chosen()) << "the realm learnt the language before the restart's login";
        // What the realm told of its chat at the login, before the strip was built: the strip and the chat's tabs
        // show it, as they show what is said later.
        for (const auto& channel : {GameProxy::listChatMessageAll(), GameProxy::listChatMessageAlliance()}) {
            for (const auto& line : channel) {
                EXPECT_THAT(UserProxy::iPhoneChatMessages(), Contains(line)) << "the history shows: " << line->text;
                const std::string shown = line->firstName + ": " + line->text;
                for (const std::string& piece : foreignPieces())
                    EXPECT_FALSE(text::contains(shown, piece)) << "the chat's history in " << _code << ": " << shown;
            }
        }
    }

    /// A text on screen as one row: the chat breaks its lines into rows where a blank was.
    static std::string flattened(std::string text) {
        text = text::replaceAll(text::replaceAll(text, "\u00A0", " "), "-\n", "-");
        return text::replaceAll(text::replaceAll(text, " \n", " "), "\n", " ");
    }

    /// The realm's words of another language among these texts.
    std::vector<std::string> foreignAmong(const std::vector<std::string>& shown) const {
        const auto pieces = foreignPieces();
        std::vector<std::string> found;
        for (const std::string& each : shown) {
            const std::string row = flattened(each);
            if (std::ranges::any_of(pieces, [&](const std::string& piece) { return text::contains(row, piece); }))
                found.push_back(row);
        }
        return found;
    }

    /// The page as it stands: its picture, the client's checks, and none of the realm's words in another language.
    void readPage(const std::string& page) {
        settle();
        check(fmt::format("restart_{}", page));
        EXPECT_THAT(foreignAmong(texts()), IsEmpty()) << page << " in " << _code;
    }

    /// The city with the chat strip, whose lines are read whole: of a long line the strip may show only a part.
    void readStrip(const std::string& page) {
        readPage(page);
        const auto* strip = dynamic_cast<const ChatPanelUI*>(sandbox::Screen::findNamed("chatStrip"));
        ASSERT_NE(strip, nullptr);
        std::vector<std::string> lines;
        for (const auto* shown : strip->lines()) lines.push_back(shown->line().firstName + ": " + shown->line().text);
        EXPECT_THAT(lines, Not(IsEmpty()));
        EXPECT_THAT(foreignAmong(lines), IsEmpty()) << page << " in " << _code;
    }

    /// The chat window's world tab and, for a member, its alliance tab.
    void readChat(const std::string& who, bool inAlliance) {
        tap("#chatStrip");
        wait("chatDialog");
        tap(said("World"));
        readPage(who + "chat_world");
        if (inAlliance) {
            tap(said("Alliance"));
            readPage(who + "chat_alliance");
        }
        closeAll();
    }

    /// The system letters' list, and the newest of the realm's letters opened.
    void readSystemLetters(const std::string& who) {
        openPage("#mailButton", "mailDialog", "System");
        readPage(who + "mail_system");
        std::string caption;
        change([&](sandbox::Turn& turn) {
            for (const sandbox::Letter& letter : turn.player.letters) {
                if (!letter.saidCaption.key.empty())
                    caption = sandbox::wordedIn(turn.realm, chosen(), letter.saidCaption);
            }
        });
        ASSERT_FALSE(caption.empty()) << "the realm wrote no letter";
        scrollTo(caption);
        tap(caption);
        wait("mailIncomingDialog");
        readPage(who + "mail_letter");
        closeAll();
    }

    /// "How to play" from the menu: the help site's index in the language chosen.
    void readHelp(const std::string& who) {
        static const std::map<std::string, std::string, std::less<>> titles = {
            {"ru", "Как играть"}, {"de", "So wird gespielt"}, {"fr", "Comment jouer"}};
        HtmlWebView* page = nullptr;
        dynamic_cast<DesktopDevice&>(device()).makeWebView = [&page] {
            auto view = std::make_unique<HtmlWebView>();
            page = view.get();
            return view;
        };
        tap("#menuButton");
        wait("menuDialog");
        scrollTo(Language::menuDialogMobile::howToPlay());
        tap(Language::menuDialogMobile::howToPlay());
        wait("faqDialog");
        ASSERT_TRUE(page);
        waitUntil("the help's index", [&] { return !page->loading() && !page->title().empty(); });
        saveShot(fmt::format("languages_{}_restart_{}help_{}", _code, who, std::get<0>(GetParam()).width));
        EXPECT_EQ(page->title(), titles.at(chosen()));
        closeAll();
    }
};

INSTANTIATE_TEST_SUITE_P(Screens, RestartInLanguage, smallScreensIn({"ru", "de", "fr"}), nameOfScreenInLanguage);

TEST_P(RestartInLanguage, TheVeteransRealmSpeaksTheLanguageChosenFromTheRestartOn) {
    startInEnglish(true);
    chooseAndRestart();
    letTheRulersSpeak(true);
    readStrip("strip");
    readChat("", true);
    readSystemLetters("");
    tap("#menuButton");
    wait("menuDialog");
    scrollTo(Language::menuDialogMobile::bookmarks());
    tap(Language::menuDialogMobile::bookmarks());
    wait("bookmarkDialog");
    readPage("bookmarks");
    closeAll();
    for (const auto* page : {"My alliance", "Wall"}) {
        openPage("#allianceButton", "allianceDialog", page);
        readPage(fmt::format("alliance_{}", page == std::string_view("Wall") ? "wall" : "page"));
        closeAll();
    }
    readHelp("");
}

/// The same for a newcomer who has just finished the tutorial, whom a neighbour writes to a few minutes later.
class NewcomerRestartInLanguage : public RestartInLanguage {
protected:
    NewcomerRestartInLanguage()
        : RestartInLanguage({.player = sandbox::PlayerKind::NEW,
                             .prepare = finishTutorial,
                             .size = std::get<0>(GetParam()),
                             .language = "en"}) {}
};

INSTANTIATE_TEST_SUITE_P(Screens, NewcomerRestartInLanguage, smallScreensIn({"ru", "de", "fr"}),
                         nameOfScreenInLanguage);

TEST_P(NewcomerRestartInLanguage, TheNewcomersRealmSpeaksTheLanguageChosenFromTheRestartOn) {
    startInEnglish(false);
    advance(5min);
    chooseAndRestart();
    letTheRulersSpeak(false);
    readStrip("newcomer_strip");
    readChat("newcomer_", false);
    // The neighbour's letter, in the list and opened.
    openPage("#mailButton", "mailDialog", "Personal");
    readPage("newcomer_mail_personal");
    tap(Point(300, 150)); // the first row
    wait("mailPrivateDialog");
    readPage("newcomer_mail_conversation");
    closeAll();
    readSystemLetters("newcomer_");
    readHelp("newcomer_");
}

/// The veteran, whose settings the server keeps, on an English device. The record that goes out with a choice of
/// language is the one that the server sent, not the defaults, and a choice whose save the server refused reaches it
/// with the next login.
class ChoiceAtTheRestart : public RealmPages {
protected:
    static constexpr std::string_view STORED = R"({"v": "1.70", "sm": false, "se": false, "mv": 3, "sv": 7, "a": true,
        "q": 2, "gr": true, "bl": false, "fm": "fullScreen", "ch": false, "ln": "en", "amc": false,
        "lp": [{"k": "8*", "v": "2"}, {"k": "attackPanel", "v": null}]})";

    ChoiceAtTheRestart()
        : RealmPages({.prepare = [](sandbox::Turn& turn) { turn.player.settings = std::string(STORED); },
                      .size = {640, 1136},
                      .language = "en"}) {}

    /// The record as the server keeps it.
    Json stored() {
        std::string text;
        change([&](sandbox::Turn& turn) { text = turn.player.settings; });
        return Json::parse(text);
    }

    static Json storedIn(std::string_view code) {
        Json record = Json::parse(STORED);
        record.set("ln", Json(code));
        return record;
    }

    void expectLearnt(std::string_view code) {
        EXPECT_EQ(realmsLanguage(), code);
        EXPECT_EQ(stored(), storedIn(code)) << "the server's copy, its language aside, as it was";
    }
};

TEST_F(ChoiceAtTheRestart, TheChoiceGoesOutWithTheRecordAsLoadedThoughTheRestartComesAtOnce) {
    start();
    ASSERT_FALSE(GameProxy::settings().soundMusic()) << "the server's copy is loaded";
    sent();
    // As the language's tick box and, within the save's delay, the notice's button do.
    GameProxy::settings().setLanguage("de");
    dispatch(ManagerStream::GAME_RESTART);
    _code = "de";
    waitForCity();
    settle();
    EXPECT_EQ(std::ranges::count(sentNames(), "act.uss"), 1);
    expectLearnt("de");
    for (const auto& line : GameProxy::listChatMessageAll()) {
        for (const std::string& piece : foreignPieces())
            EXPECT_FALSE(text::contains(line->text, piece)) << "the chat's history: " << line->text;
    }
}

TEST_F(ChoiceAtTheRestart, AChoiceWhoseSaveWasRefusedIsSavedAtTheNextLogin) {
    start();
    _hud = sandbox::Screen::panels().size();
    server().disturb("act.uss", {.kind = sandbox::Mishap::REFUSE});
    tapLanguage("fr");
    wait("alertDialog");
    advance(1s);
    ASSERT_EQ(realmsLanguage(), "en") << "the save was refused";
    tap("Close");
    sent();
    tap(Language::byName("alertDialogDescription", "btnRefresh_fr"));
    _code = "fr";
    waitForCity();
    advance(1s);
    EXPECT_EQ(std::ranges::count(sentNames(), "act.uss"), 1) << "the login's copy told another language";
    expectLearnt("fr");

    // A copy of the language in use is only taken.
    sent();
    GameProxy::settings().setLanguage("fr");
    dispatch(ManagerStream::GAME_RESTART);
    waitForCity();
    advance(1s);
    EXPECT_THAT(sentNames(), Not(Contains("act.uss")));
    expectLearnt("fr");
}

/// The veteran's pages in the language of a device, then in the one chosen in the settings.
class RealmWords : public RealmPages, public WithParamInterface<std::tuple<std::string, PixelSize>> {
protected:
    RealmWords() : RealmPages({.size = std::get<1>(GetParam()), .language = std::get<0>(GetParam())}) {}
};

/// A newcomer on a French device, who has just finished the tutorial: the realm greets him then.
class NewcomerWords : public RealmPages, public WithParamInterface<PixelSize> {
protected:
    NewcomerWords()
        : RealmPages(
              {.player = sandbox::PlayerKind::NEW, .prepare = finishTutorial, .size = GetParam(), .language = "fr"}) {}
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

    // The client saves a language chosen in the settings at once, so the server knows it before the restart. From
    // then on every page speaks it, what was written before included.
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
