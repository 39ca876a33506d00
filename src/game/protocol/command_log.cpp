#include "game/protocol/command_log.hpp"

#include "game/core/logger.hpp"
#include "game/protocol/server.hpp"
#include "platform/base/containers.hpp"

#include <algorithm>

namespace qm {

namespace {

constexpr std::string_view MASK = "\"***\"";
constexpr std::string_view CUT = " ... (cut)";

constexpr std::string_view LOGIN_COMMANDS[] = {"scl.atn", "usr.atn", "fbc.sca", "fbc.ara", "fbc.apa", "fbc.rtd"};
constexpr std::string_view LOGIN_KEYS[] = {"tn", "lss", "lid"};
/// A payment's signed request, which a peer could replay.
constexpr std::string_view PAYMENT_COMMAND = "act.fbp";
constexpr std::string_view PAYMENT_KEYS[] = {"sid"};

/// A device player's only credential, which any player's record may carry. As a number, "lid" is a location's type.
bool isLoginId(const Json::Member& member) {
    return member.value.isString() && member.key == "lid";
}

/// Whether a login id stands anywhere in `json`. Only lists and objects are looked into: a message's many plain values
/// hold none.
bool holdsLoginId(const Json& json) {
    const auto holds = [](const Json& value) { return (value.isArray() || value.isObject()) && holdsLoginId(value); };
    if (json.isArray()) return std::ranges::any_of(json.items(), holds);
    return std::ranges::any_of(json.members(),
                               [&](const Json::Member& member) { return isLoginId(member) || holds(member.value); });
}

/// Writes the compact JSON of `json` with the values under `secrets` masked. Once `out` holds `limit` bytes it stops,
/// so that a large command costs no more than its beginning, and is false.
bool writeMasked(std::string& out, const Json& json, std::span<const std::string_view> secrets, std::size_t limit) {
    if (json.isArray()) {
        out += '[';
        for (const Json& item : json.items()) {
            if (out.size() >= limit) return false;
            if (&item != json.items().data()) out += ',';
            if (!writeMasked(out, item, secrets, limit)) return false;
        }
        out += ']';
    } else if (json.isObject()) {
        out += '{';
        for (const Json::Member& member : json.members()) {
            if (out.size() >= limit) return false;
            if (&member != json.members().data()) out += ',';
            Json::dumpText(out, member.key);
            out += ':';
            if (isLoginId(member) || contains(secrets, member.key)) {
                out += MASK;
            } else if (!writeMasked(out, member.value, secrets, limit)) {
                return false;
            }
        }
        out += '}';
    } else {
        json.dumpTo(out);
    }
    return out.size() <= limit;
}

} // namespace

std::string loggableText(const Json& command) {
    std::string text;
    appendLoggableText(text, command);
    return text;
}

void appendLoggableText(std::string& out, const Json& command, std::size_t expected) {
    const std::string& name = command[Server::CMD].text();
    std::span<const std::string_view> secrets;
    if (contains(LOGIN_COMMANDS, name)) secrets = LOGIN_KEYS;
    if (name == PAYMENT_COMMAND) secrets = PAYMENT_KEYS;
    const bool whole = Logger::keepsLongLines();
    // No more than a cut text's room, with some for the value that crosses the cut.
    constexpr std::size_t CUT_ROOM = Logger::LONG_LINE + CUT.size() + 256;
    if (expected > 0) out.reserve(out.size() + (whole ? expected : std::min(expected, CUT_ROOM)) + 1);
    // With nothing to mask or cut, the command's own JSON, which is written faster than piece by piece.
    if (secrets.empty() && whole && !holdsLoginId(command)) return command.dumpTo(out);
    const std::size_t start = out.size();
    const std::size_t limit = whole ? std::string::npos : start + Logger::LONG_LINE;
    if (writeMasked(out, command, secrets, limit)) return;
    // Not within a character's bytes.
    std::size_t end = std::min(limit, out.size());
    while (end > start && end < out.size() && (static_cast<unsigned char>(out[end]) & 0xC0) == 0x80) --end;
    out.resize(end);
    out += CUT;
}

} // namespace qm
