#include "game/core/math_ex.hpp"
#include "game/language/achievement_dialog.hpp"
#include "game/language/building_dialog.hpp"
#include "game/language/craft_dialog.hpp"
#include "game/language/daily_quest_dialog.hpp"
#include "game/language/game_market.hpp"
#include "game/language/game_radar.hpp"
#include "game/language/language.hpp"
#include "game/language/underground_window.hpp"
#include "game/model/city_proxy.hpp"
#include "game/model/user_proxy.hpp"
#include "game/rules/building_data.hpp"
#include "game/rules/codes/building_codes.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/unit_data.hpp"
#include "platform/base/json.hpp"
#include "platform/base/text.hpp"
#include "platform/display/image.hpp"
#include "platform/display/sprite.hpp"
#include "platform/display/text/text_block.hpp"
#include "platform/kit/scroller.hpp"
#include "sandbox/driver/screen.hpp"
#include "support/sample_pack/sample_pack.hpp"
#include "support/scenario/scenario.hpp"

#include <fmt/format.h>

#include <set>

namespace qm::test {
namespace {

using namespace testing;
using namespace std::chrono_literals;

constexpr std::string_view CODES[] = {"en", "ru", "de", "fr"};
constexpr int SWORDSMAN = 1;
/// A few pixels of a glyph's side bearing may stand over an edge.
constexpr double SLACK = 3;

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

/// Every text of a language's file by its key, as a screen shows it.
std::map<std::string, std::string> textsOf(std::string_view code) {
    std::map<std::string, std::string> texts;
    const auto file = Json::tryParse(samplePack().read(fmt::format("settings/language/mobile-{}.json", code)));
    if (!file || !file->isObject()) return texts;
    for (const auto& [key, value] : file->members()) texts[key] = shownOf(value.toString());
    return texts;
}

bool hasDoubledBlankBeforeWord(std::string_view text) {
    for (auto at = text.find("  "); at != std::string_view::npos; at = text.find("  ", at + 1)) {
        const auto next = text.find_first_not_of(' ', at);
        if (next != std::string_view::npos && !std::isdigit(static_cast<unsigned char>(text[next]))) return true;
    }
    return false;
}

bool within(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x - SLACK && inner.y >= outer.y - SLACK && inner.right() <= outer.right() + SLACK &&
           inner.bottom() <= outer.bottom() + SLACK;
}

/// The box that a text must keep to: its own, the screen, and every clip above it but a list's, which shows its rows
/// in part as they scroll.
Rect boxOf(const TextBlock& block, const Rect& screen) {
    Rect box = block.boundsIn(nullptr).intersection(screen);
    for (const DisplayObject* holder = block.parent(); holder; holder = holder->parent()) {
        if (dynamic_cast<const Scroller*>(holder)) return {};
        if (const auto clip = holder->clipRect()) box = box.intersection(holder->transformTo(nullptr).apply(*clip));
    }
    return box;
}

/// The picture that a text is drawn on, when it has one: the smallest of its parent's pictures before it that holds
/// the middle of its letters.
std::optional<Rect> backingOf(const TextBlock& block, const Rect& letters) {
    const auto* parent = dynamic_cast<const Sprite*>(block.parent());
    if (!parent) return {};
    std::optional<Rect> backing;
    for (const auto& child : parent->children()) {
        if (child.get() == &block) break;
        if (!dynamic_cast<const Image*>(child.get()) || !child->visible()) continue;
        const Rect area = child->boundsIn(nullptr);
        if (!area.contains(letters.center())) continue;
        if (!backing || area.width * area.height < backing->width * backing->height) backing = area;
    }
    return backing;
}

/// The checks of a screen in one of the offered languages.
class LanguageScreens : public Scenario {
protected:
    explicit LanguageScreens(sandbox::DriverOptions options)
        : Scenario(options), _code(options.language), _size(options.size) {}

    /// No text of another language, and none outside its box, on its backing or over another text. A page of what the
    /// server wrote earlier may hold another language, as it was written then.
    void check(const std::string& where, bool writtenEarlier = false) {
        saveShot(fmt::format("languages_{}_{}_{}", _code, where, _size.width));
        const Rect screen{0, 0, static_cast<double>(_size.width), static_cast<double>(_size.height)};
        const auto shown = sandbox::Screen::texts();
        std::vector<Rect> placed;
        for (const auto& text : shown) {
            const auto& block = dynamic_cast<const TextBlock&>(*text.object);
            const std::string words(text::trim(text.text));
            const std::string at = fmt::format("{} in {}: \"{}\"", where, _code, words.substr(0, 60));
            if (!writtenEarlier && isForeign(words)) ADD_FAILURE() << at << " is of another language";
            // A blank that the code adds before a word that brings its own shows as a gap. Two blanks before a
            // figure are some captions' own spacing.
            if (hasDoubledBlankBeforeWord(words)) ADD_FAILURE() << at << " has two blanks before a word";
            const Rect letters = sandbox::Screen::lettersOf(block);
            if (const Rect box = boxOf(block, screen); !box.empty() && !within(letters, box))
                ADD_FAILURE() << at << " is cut by its box";
            if (const auto backing = backingOf(block, letters); backing && !within(letters, *backing))
                ADD_FAILURE() << at << " runs off the picture that it stands on";
            for (const Rect& other : placed) {
                const Rect both = other.intersection(text.area);
                // Line boxes hold more than the letters above and below them: stacked lines may share a little.
                const double lower = std::min(other.height, text.area.height);
                if (both.width > SLACK && both.height > 0.3 * lower) ADD_FAILURE() << at << " runs into another text";
            }
            placed.push_back(text.area);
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
