/*
 * Makes chat lines from three sources and turns them into the JSON text that clients exchange. A
 * line comes from received JSON, from the player's own profile and city, or from the details of a
 * conversation partner. What parse reads and what toString writes must agree key by key, while key
 * and time travel outside the text and are handed in by the caller.
 */
#include "game/model/chat_message_info.hpp"

#include "game/core/logger.hpp"
#include "game/model/alliance_info.hpp"
#include "game/model/city_proxy.hpp"
#include "game/model/user_proxy.hpp"
#include "platform/base/json.hpp"
#include "platform/base/numbers.hpp"

namespace qm::model {

std::shared_ptr<ChatMessageInfo> ChatMessageInfo::parse(std::string_view msg, std::string key, int time) {
    const auto parsed = Json::tryParse(msg);
    if (!parsed || !parsed->isObject()) {
        Logger::addMsg("dropped a chat line that is no JSON object");
        return nullptr;
    }
    const Json& line = *parsed;
    // Anything but a number reads as 0, so a line whose "t" is a string becomes a TYPE_WORLD line
    // instead of being dropped.
    const auto number = [&](std::string_view name) { return line[name].isNumber() ? line[name].toNumber() : 0; };
    return std::make_shared<ChatMessageInfo>(ChatMessageInfo{
        .type = toInt(number("t")),
        .userId = toInt(number("u")),
        .firstName = line["f"].text(),
        .lastName = line["l"].text(),
        .text = line["m"].text(),
        .posX = toInt(number("x")),
        .posY = toInt(number("y")),
        .photo = line["p"].text(),
        .key = std::move(key),
        .time = time,
        .admin = line["a"].isBool() && line["a"].toBool(),
        .teg = line["k"].text(),
        .vip = toUint(number("v")),
        .val = toUint(number("va")),
        .nameColor = toUint(number("nc")),
    });
}

// Copies the player's details as they stand now; a later change of name, city or alliance does not
// reach the line.
std::shared_ptr<ChatMessageInfo> ChatMessageInfo::createMsg(std::string msg, int type, std::uint32_t nameColor,
                                                            std::string key, int time) {
    // While the city has no known position this is a default Point.
    const Point city = CityProxy::position();
    // The tag is stored ready for display: ABC becomes "[ABC] " with its closing space.
    const auto alliance = UserProxy::alliance();
    return std::make_shared<ChatMessageInfo>(ChatMessageInfo{
        .type = type,
        .userId = UserProxy::userId(),
        .firstName = UserProxy::firstName(),
        .lastName = UserProxy::lastname(),
        .text = std::move(msg),
        .posX = toInt(city.x),
        .posY = toInt(city.y),
        .photo = UserProxy::photo(),
        .key = std::move(key),
        .time = time,
        .admin = UserProxy::admin(),
        .teg = alliance ? "[" + alliance->tag + "] " : "",
        .vip = UserProxy::getVipTask() ? 1u : 0u,
        .val = toUint(UserProxy::myPlaceTempleEvent()),
        .nameColor = nameColor,
    });
}

// The tag is taken as given, with no brackets added. The admin mark, VIP status, temple place and
// name colour keep their defaults, since no parameter brings them.
std::shared_ptr<ChatMessageInfo> ChatMessageInfo::farmMsg(std::string msg, std::string fistName, std::string lastName,
                                                          int userId, std::string photo, int x, int y, std::string key,
                                                          int time, std::string tag) {
    return std::make_shared<ChatMessageInfo>(ChatMessageInfo{
        .type = TYPE_HELP,
        .userId = userId,
        .firstName = std::move(fistName),
        .lastName = std::move(lastName),
        .text = std::move(msg),
        .posX = x,
        .posY = y,
        .photo = std::move(photo),
        .key = std::move(key),
        .time = time,
        .teg = std::move(tag),
    });
}

std::string ChatMessageInfo::toString() const {
    // Renaming a key here without doing so in parse would make the field silently fall back to its
    // default. Colours travel as plain numbers: 0xFF0000 is written as 16711680.
    const Json line = Json::object({
        {"t", type},
        {"u", userId},
        {"f", firstName},
        {"l", lastName},
        {"m", text},
        {"x", posX},
        {"y", posY},
        {"p", photo},
        {"a", admin},
        {"k", teg},
        {"v", vip},
        {"va", val},
        {"nc", nameColor},
    });
    return line.dump();
}

} // namespace qm::model
