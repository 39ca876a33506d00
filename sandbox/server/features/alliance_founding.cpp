/*
 * Founds alliances and keeps their emblems, which lie in the realm as Base64 text under a file
 * name. The requests that check a name or tag use the same tests as the founding itself, so their
 * answers agree as long as nobody takes the name in between. Founding and changing an emblem make
 * all their checks before they touch the realm, and take the money last. Uploaded and seeded
 * emblems both pass through giveEmblem, which names them, and emblemFile finds them again by that
 * name.
 */
#include "platform/base/bitmap.hpp"
#include "platform/base/bytes.hpp"
#include "platform/base/containers.hpp"
#include "platform/base/fault.hpp"
#include "platform/base/text.hpp"
#include "sandbox/server/content.hpp"
#include "sandbox/server/feature.hpp"
#include "sandbox/server/features/alliances.hpp"
#include "sandbox/server/features/emblems.hpp"
#include "sandbox/server/features/world.hpp"

#include <fmt/format.h>

#include <cctype>

// Founding an alliance, with the uniqueness of its name and tag, and giving it an emblem.
namespace qm::sandbox {
namespace {

constexpr std::size_t MIN_NAME = 3;
constexpr std::size_t MAX_NAME = 20;
constexpr std::size_t MIN_TAG = 3;
constexpr std::size_t MAX_TAG = 5;
constexpr std::size_t MAX_DESCRIPTION = 150;

int common(const Turn& turn, std::string_view key) {
    return turn.rules["common"][key].toInt();
}

// Works on code points, not bytes: the Cyrillic letter U+0410 is D0 90 in UTF-8, and its second
// byte would look like a control character. Line breaks count as controls, so a description has to
// be a single line.
bool hasControl(std::string_view text) {
    return std::ranges::any_of(text::toUtf32(text), [](char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); });
}

std::string nameOf(const Json& value) {
    return std::string(text::trim(value.text()));
}

bool nameTaken(const Realm& realm, const std::string& name) {
    // Both sides are lowered, so "Wolves" is taken once "wolves" exists.
    const std::string lower = text::toLower(name);
    return std::ranges::any_of(realm.alliances,
                               [&](const auto& each) { return text::toLower(each.second.name) == lower; });
}

bool tagTaken(const Realm& realm, const std::string& tag) {
    const std::string lower = text::toLower(tag);
    return std::ranges::any_of(realm.alliances,
                               [&](const auto& each) { return text::toLower(each.second.tag) == lower; });
}

bool validName(const Turn& turn, const std::string& name) {
    // Counted with text::length, whereas a tag is measured by its size in bytes.
    const auto length = text::length(name);
    return length >= MIN_NAME && length <= MAX_NAME && !hasControl(name) && !turn.rules.hasBadWord(name);
}

bool validTag(const Turn& turn, const std::string& tag) {
    const bool plain =
        std::ranges::all_of(tag, [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
    // An empty tag passes the letter test, which has nothing to refuse, and fails here on its
    // length.
    return plain && tag.size() >= MIN_TAG && tag.size() <= MAX_TAG && !turn.rules.hasBadWord(tag);
}

/// "act.acn": `c` says whether the name is free; a name that could never be had is not.
void checkName(Turn& turn, const Json& request) {
    const std::string name = nameOf(request["n"]);
    turn.answer.set("c", validName(turn, name) && !nameTaken(turn.realm, name));
}

void checkTag(Turn& turn, const Json& request) {
    const std::string tag = nameOf(request["t"]);
    turn.answer.set("c", validTag(turn, tag) && !tagTaken(turn.realm, tag));
}

/// "act.acr": the player founds an alliance and leads it, for the founding price.
void foundAlliance(Turn& turn, const Json& request) {
    Player& player = turn.player;
    require(allianceOf(turn.realm, player.id) == nullptr, Refusal::IN_AN_ALLIANCE);
    require(player.level >= common(turn, "allianceCreateUserLevel"), Refusal::LEVEL_TOO_LOW);
    const int price = common(turn, "allianceCreatePrice");
    require(player.money >= price, Refusal::NO_MONEY);
    const std::string name = nameOf(request["n"]);
    const std::string tag = nameOf(request["t"]);
    const std::string description(text::trim(request["d"].text()));
    require(validName(turn, name) && validTag(turn, tag), Refusal::BAD_NAME);
    require(text::length(description) <= MAX_DESCRIPTION && !hasControl(description) &&
                !turn.rules.hasBadWord(description),
            Refusal::BAD_NAME);
    require(!nameTaken(turn.realm, name), Refusal::ALLIANCE_NAME_TAKEN);
    require(!tagTaken(turn.realm, tag), Refusal::ALLIANCE_TAG_TAKEN);
    // The picture is judged before anything is spent.
    const std::string picture = checkedEmblem(request["g"]);

    // The lowest free number: with 1, 2 and 4 in use the new alliance gets 3. A number that has
    // become free is given out again.
    int id = 1;
    while (turn.realm.alliances.contains(id)) ++id;
    Alliance& alliance = turn.realm.alliances[id];
    // The record is replaced as a whole, so this must come before giveEmblem, which builds the
    // file name from the id and writes the emblem's name into the record.
    alliance = {.id = id,
                .tag = tag,
                .name = name,
                .description = description,
                .typedDescription = true,
                .status = Alliance::BY_APPLICATION};
    admit(turn.realm, alliance, player.id, Alliance::LEADER);
    giveEmblem(turn.realm, alliance, picture);
    player.money -= price;
}

/// "act.agb": the leader gives his alliance a new emblem, for its price.
void changeEmblem(Turn& turn, const Json& request) {
    Alliance& alliance = ownAlliance(turn);
    requireRank(alliance, turn.player.id, Alliance::LEADER);
    const int price = common(turn, "allianceGerbPrice");
    require(turn.player.money >= price, Refusal::NO_MONEY);
    // Judged before the old emblem is replaced, so a refused picture costs neither the emblem nor
    // the money.
    const std::string picture = checkedEmblem(request["g"]);
    giveEmblem(turn.realm, alliance, picture);
    turn.player.money -= price;
}

} // namespace

// Turns the client's Base64 text into the Base64 text of a PNG drawn anew, with the cheap tests
// first: length of the text, size of the bytes, signature, dimensions, and only then the decoding.
std::string checkedEmblem(const Json& field) {
    const std::string_view text = field.text();
    // Base64 takes four characters for three bytes.
    require(!text.empty() && text.size() <= (MAX_EMBLEM_BYTES + 2) / 3 * 4, Refusal::NOT_NOW);
    const auto bytes = fromBase64(text);
    // The limit on the text is rounded up to whole groups, so the bytes are measured again: a
    // limit of 10 bytes would allow 16 characters, which can hold 12.
    require(bytes && !bytes->empty() && bytes->size() <= MAX_EMBLEM_BYTES, Refusal::NOT_NOW);
    constexpr unsigned char PNG[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // Longer than the signature, so the comparison cannot run past the end of the bytes.
    require(bytes->size() > sizeof PNG && std::equal(std::begin(PNG), std::end(PNG), bytes->begin()), Refusal::NOT_NOW);
    try {
        require(Bitmap::sizeOf(*bytes) == Size(EMBLEM_SIZE, EMBLEM_SIZE), Refusal::NOT_NOW);
        // Drawn again, so that what is kept and handed out is a picture of ours and nothing else the file held.
        const Bitmap picture = Bitmap::decode(*bytes);
        return toBase64(picture.encodePng());
    } catch (const DataError&) {
        // A picture that cannot be decoded is the client's mistake, and becomes a refusal like the
        // others.
        require(false, Refusal::NOT_NOW);
    }
    // Only for the compiler: the failed require above does not return.
    return {};
}

void giveEmblem(Realm& realm, Alliance& alliance, std::string picture) {
    if (!alliance.emblem.empty()) realm.emblems.erase(alliance.emblem + ".png");
    // The counter rises with each emblem, so the third of alliance 7 is "7-3", filed as "7-3.png".
    // A new picture thus gets a new name, and a copy held under the old one is not mistaken for
    // it.
    alliance.emblem = std::to_string(alliance.id) + "-" + std::to_string(++alliance.emblems);
    realm.emblems[alliance.emblem + ".png"] = std::move(picture);
}

std::optional<std::string> emblemFile(const Realm& realm, std::string_view name) {
    const auto* picture = findValue(realm.emblems, std::string(name));
    if (!picture) return std::nullopt;
    const auto bytes = fromBase64(*picture);
    if (!bytes) return std::nullopt;
    // Built with an explicit length, because a PNG holds zero bytes.
    return std::string(reinterpret_cast<const char*>(bytes->data()), bytes->size());
}

void composeSeededEmblems(const Content& content, Realm& realm) {
    // Gives nothing for a part that is absent or cannot be decoded, and the emblem is then
    // composed without it.
    const auto part = [&](const std::string& path) -> std::optional<Bitmap> {
        const auto file = content.read(content.hashName(path));
        if (!file) return std::nullopt;
        try {
            return Bitmap::decode(*file);
        } catch (const DataError&) {
            reportNotice("sandbox: the pack's emblem part " + path + " is no picture");
            return std::nullopt;
        }
    };
    for (const RealmPlan::Founder& founder : realmPlan().alliances) {
        Alliance* alliance = findValue(realm.alliances, founder.alliance.id);
        // Passes over an alliance that is gone, a founder without exactly four numbers, and an
        // alliance whose emblem is no longer the planned one, so an emblem chosen later is not
        // overwritten.
        if (!alliance || founder.arms.size() != 4 || alliance->emblem != founder.alliance.emblem) continue;
        const int form = founder.arms[0];
        const int colour = founder.arms[1];
        Bitmap emblem(EMBLEM_SIZE, EMBLEM_SIZE);
        bool any = false;
        // Form 1 is no shield at all.
        for (const std::string& path :
             {form == 1 ? std::string() : fmt::format("assets/arms/forms/{}/{}.jxr", form, colour),
              fmt::format("assets/arms/frames/{}.jxr", founder.arms[2]),
              fmt::format("assets/arms/logos/{}.jxr", founder.arms[3])}) {
            // The parts are laid over each other in this order: form, frame, logo. Arms of 2, 5, 3
            // and 9 name forms/2/5.jxr, frames/3.jxr and logos/9.jxr; with a form of 1 the first
            // path is empty and is skipped.
            if (path.empty()) continue;
            if (const auto picture = part(path)) {
                emblem.compose(*picture, 0, 0);
                any = true;
            }
        }
        // When no part could be read the planned emblem name stays, instead of giving way to a
        // blank picture.
        if (any) giveEmblem(realm, *alliance, toBase64(emblem.encodePng()));
    }
}

Feature allianceFoundingFeature() {
    return {.requests = {
                {"act.acn", checkName}, {"act.act", checkTag}, {"act.acr", foundAlliance}, {"act.agb", changeEmblem}}};
}

} // namespace qm::sandbox
