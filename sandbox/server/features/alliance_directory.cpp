#include "platform/base/text.hpp"
#include "sandbox/server/feature.hpp"
#include "sandbox/server/features/alliances.hpp"

#include <limits>

// The list of the realm's alliances: by place, some drawn at random, and a search by name or tag.
namespace qm::sandbox {
namespace {

constexpr int MAX_FOUND = 100;
constexpr int WHOLE = std::numeric_limits<int>::max();

/// By place, the first first.
std::vector<const Alliance*> byPlace(const Turn& turn) {
    std::vector<std::pair<int, const Alliance*>> placed;
    for (const auto& [id, alliance] : turn.realm.alliances)
        placed.emplace_back(placeOf(turn.rules, turn.realm, id), &alliance);
    std::ranges::stable_sort(placed, {}, &std::pair<int, const Alliance*>::first);
    std::vector<const Alliance*> ordered;
    for (const auto& [place, alliance] : placed) ordered.push_back(alliance);
    return ordered;
}

void tellList(Turn& turn, const std::vector<const Alliance*>& alliances) {
    Json list = Json::array();
    for (const Alliance* alliance : alliances)
        list.push(allianceRecord(turn.rules, turn.realm, turn.player, *alliance));
    turn.answerFirst = true;
    turn.tell("aln.lst", {{"lst", std::move(list)}, {"cnt", turn.realm.alliances.size()}});
}

std::vector<const Alliance*> slice(const std::vector<const Alliance*>& all, int from, int count) {
    std::vector<const Alliance*> part;
    for (int index = from; index < static_cast<int>(all.size()) && static_cast<int>(part.size()) < count; ++index)
        part.push_back(all[index]);
    return part;
}

/// "act.all" {f, t}: `t` alliances by place from `f`.
void listAll(Turn& turn, const Json& request) {
    const int from = wholeNumber(request["f"], 0, WHOLE);
    const int count = wholeNumber(request["t"], 0, WHOLE);
    tellList(turn, slice(byPlace(turn), from, count));
}

/// "act.alf" {t}: some of them, drawn by the realm's dice.
void listRandom(Turn& turn, const Json& request) {
    const int count = wholeNumber(request["t"], 0, WHOLE);
    auto all = byPlace(turn);
    std::vector<const Alliance*> drawn;
    while (!all.empty() && static_cast<int>(drawn.size()) < count) {
        const auto index = static_cast<std::size_t>(turn.roll(static_cast<int>(all.size())));
        drawn.push_back(all[index]);
        all.erase(all.begin() + static_cast<std::ptrdiff_t>(index));
    }
    tellList(turn, drawn);
}

/// "act.als" {n, f, t}: those whose name or tag holds the text, in any case, Cyrillic too.
void search(Turn& turn, const Json& request) {
    const std::string wanted = text::toLower(text::trim(request["n"].text()));
    require(!wanted.empty());
    const int from = wholeNumber(request["f"], 0, WHOLE);
    const int count = std::min(wholeNumber(request["t"], 0, WHOLE), MAX_FOUND);
    std::vector<const Alliance*> matches;
    for (const Alliance* alliance : byPlace(turn)) {
        if (text::contains(text::toLower(alliance->name), wanted) ||
            text::contains(text::toLower(alliance->tag), wanted))
            matches.push_back(alliance);
    }
    tellList(turn, slice(matches, from, count));
}

} // namespace

Feature allianceDirectoryFeature() {
    return {.requests = {{"act.all", listAll}, {"act.alf", listRandom}, {"act.als", search}}};
}

} // namespace qm::sandbox
