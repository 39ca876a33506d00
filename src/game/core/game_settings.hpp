#pragma once

#include "platform/base/object.hpp"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

class Json;

/// The player's settings as the server keeps them; the fields are named by their keys.
struct SettingsGameData {
    struct Parameter {
        std::string k;
        std::optional<std::string> v;
    };

    bool sm = true;
    bool se = true;
    int mv = 10;
    int sv = 10;
    bool a = true;
    int q = 2;
    bool gr = true;
    bool bl = true;
    std::optional<std::string> fm = "fullScreen";
    bool ch = true;
    std::optional<std::string> ln;
    bool amc = true;
    std::vector<Parameter> lp; ///< In the order in which they were first set.

    Json toJson() const;

    /// Takes everything but the language. A missing key counts as false, 0 or none; only `ch` keeps its value.
    void read(const Json& copy);
};

/// The player's options, and the text parameters in which dialogs remember their last tab or page. Each change raises
/// USER_SETTINGS_UPDATE and restarts the one save timer, which raises USER_SETTINGS_SAVE with the whole record.
class GameSettings : public Object {
public:
    /// What the settings need of the application around them.
    class Host {
    public:
        /// The social network's id: the device keeps one language a network.
        virtual std::string networkId() const = 0;
        virtual std::string profileLanguage() const = 0;

        /// The mute flags to restore when the application comes back from the background.
        virtual void saveMusicMute(bool muted) = 0;
        virtual void saveSoundMute(bool muted) = 0;

    protected:
        ~Host() = default;
    };

    static constexpr std::string_view VERSION = "1.70";

    // The keys of the saved parameters.
    static constexpr std::string_view SHARED_BUILDING = "1*"; ///< Followed by the building's id.
    static constexpr std::string_view SHARED_BUILDING_ID = "2*";
    static constexpr std::string_view SHARED_SHOP_ITEM = "3*";
    static constexpr std::string_view SHARED_SHOP_ITEM_CATEGORY = "4*";
    static constexpr std::string_view SHARED_SHOP_BUILDING = "6*";
    static constexpr std::string_view SHARED_MAILS = "7*";
    static constexpr std::string_view SHARED_BOOCKMARKS = "8*";
    static constexpr std::string_view SHARED_BOOCKMARKS_PAGE = "9*";
    static constexpr std::string_view SHARED_MANA = "10*";
    static constexpr std::string_view SHARED_CONTACT = "11*";
    static constexpr std::string_view SHARED_RADAR_TYPE = "14*";
    static constexpr std::string_view SHARED_RADAR_LEVEL = "15*";
    static constexpr std::string_view SHARED_MARKET_1 = "16*";
    static constexpr std::string_view SHARED_MARKET_2 = "17*";
    static constexpr std::string_view SHARED_RADAR_PAGE = "18*";
    static constexpr std::string_view SHARED_ALLIANCE_PAGE = "19*";
    static constexpr std::string_view SHARED_CREATE_ALLIANCE_PAGE = "20*";
    static constexpr std::string_view SHARED_ALLIANCE_REQUEST = "21*";
    static constexpr std::string_view SHARED_ALLIANCE_BATTLE = "22*";
    static constexpr std::string_view SHARED_SORTING_MY_ALIANCE = "24*";
    static constexpr std::string_view HIDE_QUEST_PANEL = "25*";
    static constexpr std::string_view SHARED_LAST_SELECT_RUNE = "26*";
    static constexpr std::string_view SHARED_EVENTS_PAGE = "27*";
    static constexpr std::string_view SHARED_DAILY_QUEST_PAGE = "28*";
    static constexpr std::string_view SHARED_DAILY_QUEST_RATING = "29*";
    static constexpr std::string_view SHARED_RATING = "30*";
    static constexpr std::string_view SHARED_RATING_TYPE = "31*";
    static constexpr std::string_view SHARED_RATING_ID = "32*";
    static constexpr std::string_view SHARED_LEGEND = "33*";
    static constexpr std::string_view SHARED_ALLIANCE_SHOP_TAB = "35*";
    static constexpr std::string_view SHARED_FORGE_INVENTORY = "36*";
    static constexpr std::string_view SHARED_FORGE_RECIPIE_TYPE = "37*";
    static constexpr std::string_view SHARED_EVENTS_TEMPLE_PAGE = "38*";
    static constexpr std::string_view SHARED_USERTASK_TAB = "40*";
    /// The unit whose training page the camp opens on; "0" once it has.
    static constexpr std::string_view UNIT_ID = "9unitId";

    // The keys of the memory-only parameters.
    static constexpr std::string_view SCENE_SHARED_ZOOM_CITY = "12*"; ///< Followed by the city's id.
    static constexpr std::string_view SCENE_SHARED_ZOOM_WORLD = "13*";
    static constexpr std::string_view SCENE_SHARED_ZOOM_ALLIANCE = "34*";
    static constexpr std::string_view SHARED_MARSHALTAB_MARSHAL = "39*";

    /// `host` must stay alive until it is replaced; null removes it.
    static void setHost(Host* host);

    /// A key that ends in an id: `keyFor(SHARED_BUILDING, 7)` is "1*7".
    static std::string keyFor(std::string_view prefix, int id);

    // A change of these is saved after 100 ms.
    bool soundMusic() const { return _data.sm; }
    void setSoundMusic(bool on);
    bool soundEffects() const { return _data.se; }
    void setSoundEffects(bool on);
    int musicVolume() const { return _data.mv; }
    void setMusicVolume(int volume);
    int soundVolume() const { return _data.sv; }
    void setSoundVolume(int volume);
    bool animation() const { return _data.a; }
    void setAnimation(bool on);
    int quality() const { return _data.q; }
    void setQuality(int quality);
    bool gpuRender() const { return _data.gr; }
    void setGpuRender(bool on);
    bool buildingShowLabel() const { return _data.bl; }
    void setBuildingShowLabel(bool on);
    std::string fullscreanMode() const { return _data.fm.value_or(""); }
    void setFullscreanMode(std::string_view mode);
    bool walker() const { return _data.ch; }
    void setWalker(bool on);
    bool citiesAllianceMap() const { return _data.amc; }
    void setCitiesAllianceMap(bool on);

    // These raise the update but start no save.
    void startAnimation() { switchUnsaved(_data.a, true); }
    void stopAnimation() { switchUnsaved(_data.a, false); }
    void startWalker() { switchUnsaved(_data.ch, true); }
    void stopWalker() { switchUnsaved(_data.ch, false); }

    /// The language file's name, such as "mobile-en". The first call decides: the player's stored choice, else the
    /// device's language, else English.
    std::string language();

    /// Takes the bare code and keeps it on the device. A new code is saved after 100 ms as the options are, so that
    /// the server knows it before the restart that applies it logs in.
    void setLanguage(std::string_view code);

    std::optional<std::string> getParams(std::string_view key) const;

    /// A change is saved after 30 s, which also puts off a save that was due sooner.
    void setParams(std::string_view key, std::optional<std::string> value);

    std::optional<std::string> getParamsDampMemory(std::string_view key) const;
    void setParamsDampMemory(std::string_view key, std::optional<std::string> value);

    /// Takes the server's copy. An empty text or another version is ignored; a text that is not JSON throws
    /// `DataError` and changes nothing. A copy whose language is not the one in use is saved again after 100 ms with
    /// that language, and raises the update that a save does; any other raises nothing.
    void updateSettings(std::string_view text);

    /// Raises a pending save now. A restart calls it while still connected, and then disposes the settings, which
    /// drops a pending save: sent later, it would overwrite the next run's record.
    void flushPendingSave();

private:
    template <class Value>
    bool change(Value& field, Value value);
    void switchUnsaved(bool& field, bool value);
    /// Whether the code was new.
    bool storeLanguage(std::string_view code);
    void scheduleSave(int delayMs);
    void save();

    SettingsGameData _data;
    std::map<std::string, std::optional<std::string>, std::less<>> _memory;
    Token _pendingSave;
};

} // namespace qm
