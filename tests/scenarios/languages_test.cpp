#include "game/core/math_ex.hpp"
#include "game/language/achievement_dialog.hpp"
#include "game/language/building_dialog.hpp"
#include "game/language/craft_dialog.hpp"
#include "game/language/daily_quest_dialog.hpp"
#include "game/language/game_market.hpp"
#include "game/language/game_radar.hpp"
#include "game/language/language.hpp"
#include "game/language/text_table.hpp"
#include "game/language/underground_window.hpp"
#include "game/model/city_proxy.hpp"
#include "game/model/user_proxy.hpp"
#include "game/rules/building_data.hpp"
#include "game/rules/codes/building_codes.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/unit_data.hpp"
#include "platform/base/json.hpp"
#include "platform/base/text.hpp"
#include "sandbox/driver/screen.hpp"
#include "support/sample_pack/sample_pack.hpp"
#include "support/scenario/fit.hpp"
#include "support/scenario/scenario.hpp"

#include <fmt/format.h>

#include <set>

namespace qm::test {
namespace {

using namespace testing;
using namespace std::chrono_literals;

constexpr std::string_view CODES[] = {"en", "ru", "de", "fr"};
constexpr int SWORDSMAN = 1;

/// Misfits that are known and wait for their mends, by the screen and a text of each fault: the timed chest's label
/// over the bottom of its picture, the forge's counts over the bottom of their plates, the contacts' search field
/// under the header's edge, and at 1080 the castle's percentages, a research's, a recipe's and a building's
/// description and the forge's worded classes over the pictures beside them.
constexpr std::pair<std::string_view, std::string_view> AWAITING_MENDS[] = {
    {"city", "runs off the picture"},
    {"world", "runs off the picture"},
    {"alliance_map", "runs off the picture"},
    {"chat_strip", "runs off the picture"},
    {"building41_page", "\"x"},
    {"mail_Contacts", "runs into a picture"},
    {"building1_page0", "%\" "},
    {"building2_page2", "runs into a picture"},
    {"building41_page4", "runs into a picture"},
    {"building41_page6", "runs into a picture"},
    {"build_Residential", "runs into a picture"},
};

bool awaitsMend(std::string_view where, std::string_view fault) {
    return std::ranges::any_of(AWAITING_MENDS, [&](const auto& known) {
        return where.starts_with(known.first) && fault.find(known.second) != std::string_view::npos;
    });
}

/// A text as a screen shows it: without its markup and the blanks at its ends.
std::string shownOf(std::string_view text) {
    std::string shown;
    bool inTag = false;
    for (const char c : text) {
        if (c == '<') inTag = true;
        if (!inTag) shown += c;
        if (c == '>') inTag = false;
    }
    return std::string(text::trim(shown));
}

/// The keys of the names offered for a city: a city keeps the name that it was given in its founder's language.
std::set<std::string> cityNameKeys() {
    std::set<std::string> keys;
    if (const auto* names = Language::findGetter("city", "namesList")) {
        for (const Language::Key key : names->keys) keys.insert(fmt::format("id{}", key));
    }
    return keys;
}

/// Every text of a language's file by its key, as a screen shows it, but the names of cities.
std::map<std::string, std::string> textsOf(std::string_view code) {
    static const std::set<std::string> cityNames = cityNameKeys();
    std::map<std::string, std::string> texts;
    const auto file = Json::tryParse(samplePack().read(fmt::format("settings/language/mobile-{}.json", code)));
    if (!file || !file->isObject()) return texts;
    for (const auto& [key, value] : file->members()) {
        if (!cityNames.contains(key)) texts[key] = shownOf(value.toString());
    }
    return texts;
}

bool hasDoubledBlankBeforeWord(std::string_view text) {
    for (auto at = text.find("  "); at != std::string_view::npos; at = text.find("  ", at + 1)) {
        const auto next = text.find_first_not_of(' ', at);
        if (next != std::string_view::npos && !std::isdigit(static_cast<unsigned char>(text[next]))) return true;
    }
    return false;
}

/// The checks of a screen in one of the offered languages.
class LanguageScreens : public Scenario {
protected:
    explicit LanguageScreens(sandbox::DriverOptions options)
        : Scenario(options), _code(options.language), _size(options.size) {}

    /// No text of another language, and every text within its boxes (`misfitTexts`). A page of what the server
    /// wrote earlier may hold another language, as it was written then.
    void check(const std::string& where, bool writtenEarlier = false) {
        saveShot(fmt::format("languages_{}_{}_{}", _code, where, _size.width));
        for (const auto& text : sandbox::Screen::texts()) {
            const std::string words(text::trim(text.text));
            const std::string at = fmt::format("{} in {}: \"{}\"", where, _code, words.substr(0, 60));
            if (!writtenEarlier && isForeign(words)) ADD_FAILURE() << at << " is of another language";
            // A blank that the code adds before a word that brings its own shows as a gap. Two blanks before a
            // figure are some captions' own spacing.
            if (hasDoubledBlankBeforeWord(words)) ADD_FAILURE() << at << " has two blanks before a word";
        }
        for (const auto& fault : misfitTexts()) {
            if (!awaitsMend(where, fault)) ADD_FAILURE() << where << " in " << _code << ": " << fault;
        }
    }

    /// What the language speaks for what English calls so: of the texts that English words alike, the one that the
    /// screen shows, or else the first.
    std::string said(std::string_view english) const {
        std::vector<std::string> candidates;
        for (const auto& [key, words] : _texts.at("en")) {
            if (words != english) continue;
            if (const auto found = _texts.at(_code).find(key); found != _texts.at(_code).end())
                candidates.push_back(found->second);
        }
        if (candidates.empty()) return std::string(english);
        const auto shown = texts();
        for (const auto& candidate : candidates) {
            if (std::ranges::any_of(shown, [&](const auto& text) { return text::trim(text) == candidate; }))
                return candidate;
        }
        return candidates.front();
    }

    void closeAll() {
        for (int presses = 0; presses < 6 && sandbox::Screen::panels().size() > _hud; ++presses) key("back");
    }

    std::string _code;
    std::size_t _hud = 0;

private:
    bool isForeign(const std::string& words) const {
        if (words.size() < 4 || std::ranges::none_of(words, [](unsigned char c) { return std::isalpha(c) || c > 127; }))
            return false;
        if (_words.at(_code).contains(words)) return false;
        return std::ranges::any_of(_words, [&](const auto& language) { return language.second.contains(words); });
    }

    PixelSize _size;
    std::map<std::string, std::map<std::string, std::string>, std::less<>> _texts = [] {
        std::map<std::string, std::map<std::string, std::string>, std::less<>> all;
        for (const auto code : CODES) all[std::string(code)] = textsOf(code);
        return all;
    }();
    std::map<std::string, std::set<std::string>, std::less<>> _words = [this] {
        std::map<std::string, std::set<std::string>, std::less<>> all;
        for (const auto& [code, texts] : _texts) {
            for (const auto& [key, words] : texts) all[code].insert(words);
        }
        return all;
    }();
};

class Languages : public LanguageScreens, public WithParamInterface<PixelSize> {
protected:
    Languages() : LanguageScreens({.size = GetParam()}) {}

    struct Offered {
        std::string_view code, settings, change;
    };

    /// Through the menu's settings, as a player changes the language, and the restart that it asks for.
    void speak(const Offered& was, const Offered& next) {
        tap("#menuButton");
        wait("menuDialog");
        scrollTo(was.settings);
        tap(was.settings);
        tap(was.change);
        tap(fmt::format("#language_{}", next.code));
        tap(Language::byName("alertDialogDescription", fmt::format("btnRefresh_{}", next.code)));
        waitForCity();
        _code = next.code;
    }

    /// The city and its HUD, every building's dialog and its pages, the shops and the bank, a place of the world map,
    /// the mail and a report, the alliance, the daily contest.
    void tour() {
        _hud = sandbox::Screen::panels().size();
        check("city");
        std::set<int> types;
        for (const auto& building : CityProxy::listBuildings()) {
            if (building->level > 0) types.insert(building->type());
        }
        for (const int type : types) {
            // A building may open its own window, as the wheel of fortune does.
            tap(fmt::format("@{}", type));
            settle();
            check(fmt::format("building{}", type));
            closeAll();
        }
        tap("#buildButton");
        check("build_menu");
        closeAll();
        tap("#itemsButton");
        check("items");
        closeAll();
        tap(MathEX::numberToString(UserProxy::money()));
        check("bank");
        closeAll();
        tap("#mailButton");
        wait("mailDialog");
        check("mail");
        tap(Language::byName("mailDialog", "battleTab"));
        check("reports");
        closeAll();
        tap("#allianceButton");
        check("alliance");
        tap(Language::byName("tabAllianceCreate", "tabName"));
        check("my_alliance");
        tap(Language::byName("tabAllianceInfo", "caption"));
        check("members");
        closeAll();
        tap("#dailyQuestPanel");
        wait("dailyQuestDialog");
        check("daily_contest");
        // The places' prizes, whose names are the longest.
        scrollTo(Language::dailyQuestDialog::places(3));
        check("daily_contest_prizes");
        closeAll();
        tap("#worldButton");
        wait("worldPanel");
        check("world");
        const Point home = CityProxy::position();
        tap(fmt::format("@{},{}", home.x, home.y));
        wait("myLocationViewDialog");
        check("place");
        tap(Point(5, 5)); // beside the pop-up, which closes it
        settle();
        // From the world map the way home leads over the alliance map.
        tap("#allianceMapButton");
        wait("allianceWorldPanel");
        check("alliance_map");
        tap("#cityButton");
        waitForCity();
    }
};

INSTANTIATE_TEST_SUITE_P(Screens, Languages, Values(PixelSize{768, 1024}, PixelSize{1080, 1920}));

TEST_P(Languages, EveryScreenSpeaksTheChosenLanguageWithinItsBoxes) {
    const Offered languages[] = {
        {"en", "Settings", "Change"},     {"de", "Einstellungen", "Ändern"}, {"ru", "Настройки", "Изменить"},
        {"fr", "Paramètres", "Modifier"}, {"en", "Settings", "Change"},
    };
    start();
    for (std::size_t index = 1; index < std::size(languages); ++index) {
        speak(languages[index - 1], languages[index]);
        tour();
    }
}

/// The pages behind the first ones, for a player whose device and saved settings speak one language from the start.
class LaterPages : public LanguageScreens, public WithParamInterface<std::tuple<std::string, PixelSize>> {
protected:
    LaterPages()
        : LanguageScreens({
              // The server speaks the language that the saved settings name; the client keeps the device's.
              .prepare = [code = std::get<0>(GetParam())](
                             sandbox::Turn& turn) { turn.player.settings = fmt::format(R"({{"ln": "{}"}})", code); },
              .size = std::get<1>(GetParam()),
              .language = std::get<0>(GetParam()),
          }) {}

    /// Opens a page of the menu that a HUD button opens, by what English calls it.
    void openPage(std::string_view button, std::string_view menu, std::string_view english) {
        tap(button);
        wait(menu);
        scrollTo(said(english));
        tap(said(english));
    }

    /// Drags the frontmost list up by most of the screen, as a player reads on.
    void readOn() {
        const double x = std::get<1>(GetParam()).width / 2.0, height = std::get<1>(GetParam()).height;
        drag({x, height * 0.7}, {x, height * 0.3});
        settle();
    }
};

INSTANTIATE_TEST_SUITE_P(Screens, LaterPages,
                         Combine(Values("en", "de", "ru", "fr"), Values(PixelSize{768, 1024}, PixelSize{1080, 1920})),
                         [](const auto& info) {
                             return fmt::format("{}_{}", std::get<0>(info.param), std::get<1>(info.param).width);
                         });

TEST_P(LaterPages, SpeakTheChosenLanguageWithinTheirBoxes) {
    start();
    _hud = sandbox::Screen::panels().size();
    // The rulers' lines on the chat strip, the French ones the longest.
    for (int minute = 0; minute < 20 && UserProxy::iPhoneChatMessages().size() < 3; ++minute) advance(60s);
    check("chat_strip");

    // The build menu's other tabs, and every shelf of the shop.
    tap("#buildButton");
    for (const auto* tab : {"Military", "Residential"}) {
        tap(said(tab));
        check(fmt::format("build_{}", tab));
    }
    closeAll();
    for (const auto* shelf : {"Resources", "Speed-ups", "General", "Arsenal", "Castle"}) {
        tap("#itemsButton");
        scrollTo(said(shelf));
        tap(said(shelf));
        check(fmt::format("shop_{}", shelf));
        closeAll();
    }
    tap("#itemsButton");
    tap(said("My items"));
    check("my_items");
    closeAll();

    // The bank's packs down to the last.
    tap(MathEX::numberToString(UserProxy::money()));
    for (int page = 1; page <= 8; ++page) {
        check(fmt::format("bank_{}", page));
        const auto before = texts();
        readOn();
        if (texts() == before) break;
    }
    closeAll();

    // The mail's other tabs, a report and those after it.
    for (const auto* tab : {"Personal", "Contacts", "Blocked", "System"}) {
        openPage("#mailButton", "mailDialog", tab);
        // The veteran's letters were written when he was founded, before his settings named a language.
        check(fmt::format("mail_{}", tab), tab == std::string_view("System"));
        closeAll();
    }
    openPage("#mailButton", "mailDialog", "Reports");
    tap(Point{400, 180});
    wait("superReportDialog");
    check("report_1");
    readOn();
    check("report_1_on");
    for (int report = 2; report <= 3 && isOpen("superReportDialog"); ++report) {
        tap("#reportNext");
        check(fmt::format("report_{}", report));
    }
    closeAll();

    // The alliance's other pages, and the wall, whose dates stand at the right.
    for (const auto* page : {"Wall", "Battles", "Requests"}) {
        openPage("#allianceButton", "allianceDialog", page);
        check(fmt::format("alliance_{}", page));
        closeAll();
    }

    // The daily contest's leaders.
    tap("#dailyQuestPanel");
    wait("dailyQuestDialog");
    tap(said("Leaders"));
    check("daily_contest_leaders");
    closeAll();

    // Every building's pages behind its first.
    const struct {
        int type;
        const std::string& (*caption)();
    } pages[] = {
        {BuildingCodes::TYPE_CASTLE, Language::buildingDialog::statisticTab},
        {BuildingCodes::TYPE_CASTLE, Language::achievementDialog::achievementCaption},
        {BuildingCodes::TYPE_ACADEMY, Language::buildingDialog::exploringTab},
        {BuildingCodes::TYPE_MARKET, Language::gameMarket::tabName},
        {BuildingCodes::TYPE_FORGE, Language::craftDialog::tabNameRecept},
        {BuildingCodes::TYPE_FORGE, Language::craftDialog::tabNameCombine},
        {BuildingCodes::TYPE_FORGE, Language::craftDialog::tabNameInventory},
        {BuildingCodes::TYPE_MARSHAL_STAFF, Language::buildingDialog::myGeneralTab},
        {BuildingCodes::TYPE_TRAINING_CAMP, Language::buildingDialog::trainingTab},
        {BuildingCodes::TYPE_TRAINING_CAMP, Language::buildingDialog::recoveryTabName},
        {BuildingCodes::TYPE_COMMAND_CENTER, Language::buildingDialog::myUnitsTab},
        {BuildingCodes::TYPE_COMMAND_CENTER, Language::buildingDialog::onWayTab},
        {BuildingCodes::TYPE_COMMAND_CENTER, Language::buildingDialog::reinforcementTab},
        {BuildingCodes::TYPE_PREFECTURE, Language::buildingDialog::locationTab},
        {BuildingCodes::TYPE_RADAR, Language::gameRadar::tabName},
        {BuildingCodes::TYPE_STASH, Language::undergroundWindow::tabName},
    };
    for (std::size_t index = 0; index < std::size(pages); ++index) {
        tap(fmt::format("@{}", pages[index].type));
        wait("buildingDialog");
        tap(pages[index].caption());
        check(fmt::format("building{}_page{}", pages[index].type, index));
        closeAll();
    }

    // The unit card of the training camp, with its speed in miles an hour.
    tap(fmt::format("@{}", BuildingData::TYPE_TRAINING_CAMP));
    wait("buildingDialog");
    tap(said("Train"));
    check("training");
    tap(DictionaryInfo::units()[SWORDSMAN]->name());
    check("training_unit");
    scrollTo(said("Speed"));
    check("training_unit_speed");
    closeAll();
}

} // namespace
} // namespace qm::test
