#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace qm::model {

/// One line of a chat, of the alliance wall or of a private conversation. Nothing changes it once it is built.
struct ChatMessageInfo {
    static constexpr int TYPE_WORLD = 0;
    static constexpr int TYPE_HELP = 1;
    static constexpr int TYPE_ALLIANCE = 2;

    int type = TYPE_WORLD; ///< private and wall lines carry `TYPE_HELP`
    int userId = 0;        ///< -1 for a notice of the client itself, 0 for the administration
    std::string firstName;
    std::string lastName;
    std::string text;
    int posX = 0; ///< the sender's city at the time of writing
    int posY = 0;
    std::string photo;
    std::string key; ///< of the private message or wall entry that carries the line
    int time = 0;    ///< of that record, in seconds since the epoch
    bool admin = false;
    std::string teg;             ///< "[TAG] ", or empty outside an alliance
    std::uint32_t vip = 0;       ///< 1 while the sender had a VIP status
    std::uint32_t val = 0;       ///< the sender's place in the temple event
    std::uint32_t nameColor = 0; ///< 0xRRGGBB, 0 for none

    /// Reads the JSON form, which another client wrote. A key of the wrong type takes its default; a text that is
    /// no JSON object is logged and gives null, and the caller drops the line.
    static std::shared_ptr<ChatMessageInfo> parse(std::string_view msg, std::string key = {}, int time = 0);

    /// A line in the player's own name, written from the city on screen.
    static std::shared_ptr<ChatMessageInfo> createMsg(std::string msg, int type, std::uint32_t nameColor = 0,
                                                      std::string key = {}, int time = 0);

    /// A line in the name of the partner of a private conversation.
    static std::shared_ptr<ChatMessageInfo> farmMsg(std::string msg, std::string fistName, std::string lastName,
                                                    int userId, std::string photo, int x, int y, std::string key = {},
                                                    int time = 0, std::string tag = {});

    /// The JSON form, which holds everything but `key` and `time`.
    std::string toString() const;

    bool operator==(const ChatMessageInfo&) const = default;
};

} // namespace qm::model
