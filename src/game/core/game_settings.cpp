/*
 * Keeps the player's options and parameters in one record, announces changes to it as events, and
 * exchanges it with the server as JSON text. The setters of the options share one
 * compare-and-store step that starts a delayed save, and `save` sends whatever the record holds
 * when it runs, not the single change. The language also goes through a store on the device, so it
 * can be settled before the server's copy arrives. The host pointer is shared by all instances and
 * may be null; set it before the first call of `language`, which keeps its answer.
 */
#include "game/core/game_settings.hpp"

#include "game/core/events/settings.hpp"
#include "game/core/game_constants.hpp"
#include "game/core/logger.hpp"
#include "platform/base/json.hpp"
#include "platform/runtime/device.hpp"
#include "platform/runtime/storage.hpp"
#include "platform/runtime/timer.hpp"

#include <algorithm>

namespace qm {
namespace {

constexpr int OPTION_SAVE_DELAY_MS = 100;
constexpr int PARAMETER_SAVE_DELAY_MS = 30'000;
constexpr std::string_view LANGUAGE_FIELD = "id";

GameSettings::Host* host = nullptr;

// No text becomes JSON null and `optionalText` turns null back into none, so an unset text stays
// distinct from an empty one.
Json textOrNull(const std::optional<std::string>& text) {
    return text ? Json(*text) : Json();
}

std::optional<std::string> optionalText(const Json& value) {
    return value.isNull() ? std::nullopt : std::optional(value.toString());
}

LocalStore& languageStore() {
    return storage().sharedObject("language_mv" + (host ? host->networkId() : ""));
}

bool isLanguage(std::string_view code) {
    return std::ranges::count(GameConstants::LANGUAGES, code) > 0;
}

// The result views a constant, not the local string, which is gone on return. A missing host, an
// empty code and an unlisted one such as "de" all end in English.
std::string_view profileLanguageCode() {
    const std::string language = host ? host->profileLanguage() : "";
    if (language == "ru" || language == "ru_RU") return GameConstants::LANGUAGE_RU;
    if (language == "fr" || language == "fr_FR") return GameConstants::LANGUAGE_FR;
    return GameConstants::LANGUAGE_EN;
}

} // namespace

Json SettingsGameData::toJson() const {
    Json parameters = Json::array();
    for (const auto& [k, v] : lp) parameters.push(Json::object({{"k", k}, {"v", textOrNull(v)}}));
    // clang-format off
    return Json::object({
        {"v", GameSettings::VERSION}, {"sm", sm}, {"se", se}, {"mv", mv}, {"sv", sv}, {"a", a}, {"q", q}, {"gr", gr},
        {"bl", bl}, {"fm", textOrNull(fm)}, {"ch", ch}, {"ln", textOrNull(ln)}, {"amc", amc}, {"lp", parameters},
    });
    // clang-format on
}

void SettingsGameData::read(const Json& copy) {
    sm = copy["sm"].toBool();
    se = copy["se"].toBool();
    mv = copy["mv"].toInt();
    sv = copy["sv"].toInt();
    a = copy["a"].toBool();
    q = copy["q"].toInt();
    gr = copy["gr"].toBool();
    bl = copy["bl"].toBool();
    fm = optionalText(copy["fm"]);
    amc = copy["amc"].toBool();
    if (copy.has("ch")) ch = copy["ch"].toBool();

    // The list is replaced, not merged: a parameter that the copy lacks is gone afterwards. An
    // entry without a key is skipped; one without a value stays as a key that holds none.
    lp.clear();
    for (const Json& entry : copy["lp"].items()) {
        if (entry.has("k")) lp.push_back({entry["k"].toString(), optionalText(entry["v"])});
    }
}

void GameSettings::setHost(Host* newHost) {
    host = newHost;
}

std::string GameSettings::keyFor(std::string_view prefix, int id) {
    return std::string(prefix) + std::to_string(id);
}

// An equal value returns early, so repeating a setting neither raises an event nor pushes a
// pending save back. The result lets the sound setters call the host only on a real change.
template <class Value>
bool GameSettings::change(Value& field, Value value) {
    if (field == value) return false;
    field = std::move(value);
    scheduleSave(OPTION_SAVE_DELAY_MS);
    return true;
}

// The record holds "on" but the host takes a mute flag, hence the negation: switching music off
// calls `saveMusicMute(true)`.
void GameSettings::setSoundMusic(bool on) {
    if (change(_data.sm, on) && host) host->saveMusicMute(!on);
}

void GameSettings::setSoundEffects(bool on) {
    if (change(_data.se, on) && host) host->saveSoundMute(!on);
}

void GameSettings::setMusicVolume(int volume) {
    change(_data.mv, volume);
}

void GameSettings::setSoundVolume(int volume) {
    change(_data.sv, volume);
}

void GameSettings::setAnimation(bool on) {
    change(_data.a, on);
}

void GameSettings::setQuality(int quality) {
    change(_data.q, quality);
}

void GameSettings::setGpuRender(bool on) {
    change(_data.gr, on);
}

void GameSettings::setBuildingShowLabel(bool on) {
    change(_data.bl, on);
}

void GameSettings::setFullscreanMode(std::string_view mode) {
    change(_data.fm, std::optional<std::string>(mode));
}

void GameSettings::setWalker(bool on) {
    change(_data.ch, on);
}

void GameSettings::setCitiesAllianceMap(bool on) {
    change(_data.amc, on);
}

// The field is still part of the record, so a save started by another change carries the value set
// here.
void GameSettings::switchUnsaved(bool& field, bool value) {
    if (std::exchange(field, value) != value) dispatch(ManagerStream::USER_SETTINGS_UPDATE);
}

// With nothing stored, a French profile and an English device, the code is first French, then
// `storeLanguage` replaces it with English and writes that. If both are French it sees no
// difference and writes nothing, so the next run decides afresh.
std::string GameSettings::language() {
    if (!_data.ln) {
        // A stored code that names no language file would fail every start from now on.
        if (const auto stored = languageStore().get(LANGUAGE_FIELD); stored && isLanguage(*stored)) {
            _data.ln = stored;
        } else {
            // So the device's language is stored only when it differs from the profile's.
            _data.ln = profileLanguageCode();
            const std::string_view deviceCode = device().info().language;
            // Not saved: the server's copy has not come yet, and the defaults would overwrite it.
            storeLanguage(isLanguage(deviceCode) ? deviceCode : GameConstants::LANGUAGE_EN);
        }
    }
    return "mobile-" + *_data.ln;
}

void GameSettings::setLanguage(std::string_view code) {
    if (storeLanguage(code)) scheduleSave(OPTION_SAVE_DELAY_MS);
}

bool GameSettings::storeLanguage(std::string_view code) {
    // An unset code equals no code, so a call made before `language` stores its code and settles
    // the language for the run.
    if (_data.ln == code) return false;
    _data.ln = code;
    // A failed write is only logged: the new code still holds for this run and still counts as a
    // change.
    Logger::addMsg(languageStore().set(LANGUAGE_FIELD, code) ? "flush IS worck" : "flush not worck");
    return true;
}

// None means either an unknown key or a known key whose value is none.
std::optional<std::string> GameSettings::getParams(std::string_view key) const {
    const auto entry = std::ranges::find(_data.lp, key, &SettingsGameData::Parameter::k);
    return entry == _data.lp.end() ? std::nullopt : entry->v;
}

void GameSettings::setParams(std::string_view key, std::optional<std::string> value) {
    const auto entry = std::ranges::find(_data.lp, key, &SettingsGameData::Parameter::k);
    if (entry == _data.lp.end()) {
        _data.lp.push_back({std::string(key), std::move(value)});
    } else if (entry->v != value) {
        entry->v = std::move(value);
    } else {
        // Setting the same value again must not restart the timer, or repeated calls would keep
        // putting off the save.
        return;
    }
    scheduleSave(PARAMETER_SAVE_DELAY_MS);
}

std::optional<std::string> GameSettings::getParamsDampMemory(std::string_view key) const {
    const auto entry = _memory.find(key);
    return entry == _memory.end() ? std::nullopt : entry->second;
}

void GameSettings::setParamsDampMemory(std::string_view key, std::optional<std::string> value) {
    _memory[std::string(key)] = std::move(value);
}

void GameSettings::updateSettings(std::string_view text) {
    if (text.empty()) return;
    const Json copy = Json::parse(text);
    // Checked before `read`, so a copy of another version leaves the record untouched.
    if (copy["v"].text() != VERSION) return;
    _data.read(copy);
    // The server words the realm in the copy's language. One that is not this device's was never saved, the save
    // refused or lost with the connection; the choice is sent again, though the copy's code is never taken.
    if (_data.ln && !(copy["ln"].isString() && copy["ln"].text() == *_data.ln)) scheduleSave(OPTION_SAVE_DELAY_MS);
}

void GameSettings::flushPendingSave() {
    if (_pendingSave.active()) save();
}

void GameSettings::scheduleSave(int delayMs) {
    dispatch(ManagerStream::USER_SETTINGS_UPDATE);
    // One timer serves all changes, and the latest sets its time. A parameter changed at 0 s is
    // due at 30 s; an option changed at 5 s moves that to 5.1 s, and both go out in one save.
    _pendingSave.cancel();
    _pendingSave = after(scope(), Milliseconds(delayMs), [this] { save(); });
}

void GameSettings::save() {
    // Needed when `flushPendingSave` comes here ahead of the timer, which would otherwise send the
    // record a second time.
    _pendingSave.cancel();
    dispatch(ManagerStream::USER_SETTINGS_SAVE, _data.toJson().dump());
}

} // namespace qm
