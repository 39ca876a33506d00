#include "game/core/math_ex.hpp"
#include "game/language/daily_quest_dialog.hpp"
#include "game/language/language.hpp"
#include "game/model/city_proxy.hpp"
#include "game/model/user_proxy.hpp"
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

constexpr std::string_view CODES[] = {"en", "ru", "de", "fr"};
/// A few pixels of a glyph's side bearing may stand over an edge.
constexpr double SLACK = 3;

/// Every text of a language's file, without its markup, as a screen shows it.
std::set<std::string> wordsOf(std::string_view code) {
    std::set<std::string> words;
    const auto file = Json::tryParse(samplePack().read(fmt::format("settings/language/mobile-{}.json", code)));
    if (!file || !file->isObject()) return words;
    for (const auto& [key, value] : file->members()) {
        std::string shown;
        bool inTag = false;
        for (const char c : value.toString()) {
            if (c == '<') inTag = true;
            if (!inTag) shown += c;
            if (c == '>') inTag = false;
        }
        words.insert(std::string(text::trim(shown)));
    }
    return words;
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

class Languages : public Scenario, public WithParamInterface<PixelSize> {
protected:
    Languages() : Scenario({.size = GetParam()}) {}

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

    /// No text of another language, and none outside its box, on its backing or over another text.
    void check(const std::string& where) {
        saveShot(fmt::format("languages_{}_{}_{}", _code, where, GetParam().width));
        const Rect screen{0, 0, static_cast<double>(GetParam().width), static_cast<double>(GetParam().height)};
        const auto shown = sandbox::Screen::texts();
        std::vector<Rect> placed;
        for (const auto& text : shown) {
            const auto& block = dynamic_cast<const TextBlock&>(*text.object);
            const std::string words(text::trim(text.text));
            const std::string at = fmt::format("{} in {}: \"{}\"", where, _code, words.substr(0, 60));
            if (isForeign(words)) ADD_FAILURE() << at << " is of another language";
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

    void closeAll() {
        for (int presses = 0; presses < 6 && sandbox::Screen::panels().size() > _hud; ++presses) key("back");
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

private:
    bool isForeign(const std::string& words) const {
        if (words.size() < 4 || std::ranges::none_of(words, [](unsigned char c) { return std::isalpha(c) || c > 127; }))
            return false;
        if (_words.at(_code).contains(words)) return false;
        return std::ranges::any_of(_words, [&](const auto& language) { return language.second.contains(words); });
    }

    std::map<std::string, std::set<std::string>, std::less<>> _words = [] {
        std::map<std::string, std::set<std::string>, std::less<>> all;
        for (const auto code : CODES) all[std::string(code)] = wordsOf(code);
        return all;
    }();
    std::string _code = "en";
    std::size_t _hud = 0;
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

} // namespace
} // namespace qm::test
