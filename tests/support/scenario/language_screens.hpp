#pragma once

#include "support/scenario/scenario.hpp"

#include <map>
#include <set>
#include <string>

namespace qm::test {

/// The language codes that the client offers.
inline constexpr std::string_view CODES[] = {"en", "ru", "de", "fr"};

/// How a language heads the page of a march on a city: the title's opening for the march, the join before the holder,
/// and the word before his level, as in "Angriff: Larkspur, im Besitz von [HMR] Helga Marsh (Stufe 15)".
struct MarchHeading {
    std::string_view before, held, level;
};
/// The heading of an attack (1) or a help (3) in one of the offered languages.
MarchHeading marchHeading(std::string_view code, int marchType);

/// The checks of a screen in one of the offered languages.
class LanguageScreens : public Scenario {
protected:
    explicit LanguageScreens(sandbox::DriverOptions options);

    /// No text of another language, and every text within its boxes (`misfitTexts`).
    /// A page of what the server wrote earlier may hold another language, as it was written then.
    void check(const std::string& where, bool writtenEarlier = false);
    /// `check`, and no text that begins or ends with a blank or holds two in a row: the mark of a piece that the code
    /// joined in empty, or with a blank beside one of its own.
    void checkJoined(const std::string& where);
    /// What the language speaks for what English calls so: of the texts that English words alike, the one that the
    /// screen shows, or else the first.
    std::string said(std::string_view english) const;
    void closeAll();
    /// Back from the attack page and the world map to the city, over the alliance map; `popUp` is the place's
    /// pop-up, which a tap beside it closes.
    void leaveWorld(std::string_view popUp);
    /// Opens a page of the menu that a HUD button opens, by what English calls it.
    void openPage(std::string_view button, std::string_view menu, std::string_view english);

    std::string _code;
    std::size_t _hud = 0;

private:
    /// A name that the realm gave or a player chose: a ruler's, a city's or an alliance's, or its tag.
    bool isProperName(const std::string& words);
    bool isForeign(const std::string& words);

    PixelSize _size;
    std::map<std::string, std::map<std::string, std::string>, std::less<>> _texts;
    std::map<std::string, std::set<std::string>, std::less<>> _words;
};

/// `LanguageScreens` on the screen and in the language of its parameter, for the veteran whose saved settings name the
/// device's language too, so that the realm speaks it from the start.
class LanguageScreensInLanguage : public LanguageScreens, public testing::WithParamInterface<ScreenInLanguage> {
protected:
    LanguageScreensInLanguage()
        : LanguageScreens({
              .prepare = [code = language()](
                             sandbox::Turn& turn) { turn.player.settings = fmt::format(R"({{"ln": "{}"}})", code); },
              .size = std::get<0>(GetParam()),
              .language = language(),
          }) {}

    static std::string language() { return std::get<1>(GetParam()); }
};

} // namespace qm::test
