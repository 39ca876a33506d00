/*
 * Keeps a player's list of marked places and shows it to the client. The three requests check the
 * flag, the texts and the key they are sent, while describeSite fills in what stands at the site.
 * That description is taken once, when the bookmark is added; show sends it as stored and looks up
 * afresh only the names of the owner and the alliance. Other features add entries through
 * addBookmark, which skips the checks of a request.
 */
#include "sandbox/server/features/bookmarks.hpp"

#include "platform/base/containers.hpp"
#include "platform/base/text.hpp"
#include "sandbox/server/feature.hpp"
#include "sandbox/server/features/production.hpp"
#include "sandbox/server/features/wording.hpp"
#include "sandbox/server/features/world.hpp"

/// The player's list of marked places. What stands at a place is read from the realm, never from the request.
namespace qm::sandbox {
namespace {

constexpr std::size_t MAX_BOOKMARKS = 100;
constexpr std::size_t MAX_COMMENT = 30;
constexpr std::size_t MAX_TITLE = 60;
constexpr int FIRST_FLAG = 1;
constexpr int LAST_FLAG = 5;
/// The client's update of a bookmark takes its flag and its note: a place named anew, as a language learnt names it,
/// comes as the bookmark again.
constexpr std::string_view UPDATED_FIELDS[] = {"bkk", "bt", "m"};
constexpr Feed BOOKMARKS{
    .add = "bkm.add", .update = "bkm.upd", .remove = "bkm.del", .field = "bkm", .carried = UPDATED_FIELDS};

/// Trimmed, each run of blanks one blank, cleaned of what the chat filter removes, and cut to its length.
std::string commentOf(const Json& value) {
    // A missing note is an empty one; a value of another type is refused.
    require(value.isNull() || value.isString());
    std::string collapsed;
    for (const char letter : text::sanitized(value.text())) {
        const bool isBlank = letter == ' ' || letter == '\t' || letter == '\n' || letter == '\r';
        // Skips blanks at the start and after another blank, so "  a \n b" becomes "a b".
        if (isBlank && (collapsed.empty() || collapsed.back() == ' ')) continue;
        collapsed += isBlank ? ' ' : letter;
    }
    // At most one blank can be left at the end, and trim takes it. The cut comes last, so the 30
    // characters are counted on the cleaned text.
    return text::substr(text::trim(collapsed), 0, MAX_COMMENT);
}

// Searches this player's list alone, so the key of another player's bookmark matches nothing here.
// A key that is not a string matches nothing either.
Bookmark& ownBookmark(Turn& turn, const Json& key) {
    return found(
        findIf(turn.player.bookmarks, [&](const Bookmark& each) { return key.isString() && each.key == key.text(); }));
}

/// What stands there now, as the list remembers it.
void describeSite(const Turn& turn, Bookmark& bookmark) {
    // A city is looked for first and ends the search. Its alliance is not stored, because show
    // finds it through the owner.
    if (const Settler settler = cityAt(turn.realm, bookmark.site); settler.city) {
        bookmark.locationType = CITY_CELL;
        bookmark.level = keepLevel(turn.rules, *settler.city)["id"].toInt();
        bookmark.owner = settler.player->id;
        return;
    }
    const Place place = landAt(turn.realm, bookmark.site);
    bookmark.locationType = place.type;
    bookmark.level = place.level;
    bookmark.owner = place.owner;
    bookmark.alliance = place.alliance;
    if (const auto* landmark = landmarkAt(bookmark.site)) bookmark.subtype = landmark->subtype;
}

/// "act.bka": a new bookmark on a cell of the world, one a cell.
void add(Turn& turn, const Json& request) {
    // Everything that can be refused comes before the key is drawn and the entry stored, so a
    // refused request leaves the list as it was.
    Bookmark bookmark{.site = {wholeNumber(request["x"], -WORLD_RADIUS, WORLD_RADIUS),
                               wholeNumber(request["y"], -WORLD_RADIUS, WORLD_RADIUS)}};
    bookmark.type = wholeNumber(request["bt"], FIRST_FLAG, LAST_FLAG);
    bookmark.comment = commentOf(request["m"]);
    require(request["n"].isString(), Refusal::BAD_NAME);
    bookmark.name = text::sanitized(text::trim(request["n"].text()));
    // Measured after cleaning, so a name of which the filter leaves nothing is refused.
    const std::size_t length = text::length(bookmark.name);
    require(length >= 1 && length <= MAX_TITLE, Refusal::BAD_NAME);
    auto& list = turn.player.bookmarks;
    require(list.size() < MAX_BOOKMARKS, Refusal::LIST_FULL);
    // Compares sites, not names or flags. Entries made by addBookmark count here and towards the
    // limit, though they are not held to either rule themselves.
    require(!findIf(list, [&](const Bookmark& each) { return each.site == bookmark.site; }), Refusal::ALREADY_LISTED);
    describeSite(turn, bookmark);
    bookmark.key = turn.newKey();
    list.push_back(std::move(bookmark));
}

/// "act.bku": another flag or comment.
void update(Turn& turn, const Json& request) {
    Bookmark& bookmark = ownBookmark(turn, request["bkk"]);
    bookmark.type = wholeNumber(request["bt"], FIRST_FLAG, LAST_FLAG);
    bookmark.comment = commentOf(request["m"]);
    // The player's own note replaces a phrase of the realm. If the phrase stayed, show would still
    // hand it to worded beside the new text. The name keeps its phrase, since this request cannot
    // change it.
    bookmark.saidComment = {};
}

/// "act.bkd"
void remove(Turn& turn, const Json& request) {
    const Bookmark& bookmark = ownBookmark(turn, request["bkk"]);
    // Comparing addresses removes exactly the entry found above. The reference must not be used
    // after this.
    std::erase_if(turn.player.bookmarks, [&](const Bookmark& each) { return &each == &bookmark; });
}

void show(View& view) {
    for (const Bookmark& bookmark : view.player.bookmarks) {
        Json::Members fields{{"bkk", bookmark.key},
                             {"bt", bookmark.type},
                             {"m", worded(view, bookmark.saidComment, bookmark.comment)},
                             {"n", worded(view, bookmark.saidName, bookmark.name)},
                             {"t", bookmark.locationType},
                             {"sb", bookmark.subtype},
                             {"l", bookmark.level},
                             {"x", bookmark.site.x},
                             {"y", bookmark.site.y}};
        const Player* owner = findValue(view.realm.players, bookmark.owner);
        // An owner's alliance is the one he belongs to now, not the one of the day he was marked.
        // The stored alliance serves only for places without a known owner.
        const Alliance* holder =
            owner ? allianceOf(view.realm, owner->id) : findValue(view.realm.alliances, bookmark.alliance);
        if (owner || holder) {
            // An id of 0 marks a place that an alliance holds without a player; the names are then
            // left out.
            Json user = Json::object({{"uid", owner ? owner->id : 0}});
            if (owner) user.add("fn", owner->firstName).add("ln", owner->lastName);
            if (holder) user.add("aln", allianceBadge(*holder));
            fields.emplace_back("usr", std::move(user));
        }
        view.row(BOOKMARKS, bookmark.key, std::move(fields));
    }
}

} // namespace

// The caller answers for the flag and the texts: they are stored as given, neither cleaned nor
// cut.
void addBookmark(Turn& turn, Site site, int flag, std::string comment, std::string name) {
    Bookmark bookmark{
        .key = turn.newKey(), .type = flag, .comment = std::move(comment), .name = std::move(name), .site = site};
    describeSite(turn, bookmark);
    turn.player.bookmarks.push_back(std::move(bookmark));
}

void addBookmark(Turn& turn, Site site, int flag, Phrase comment, Phrase name) {
    // The explicit strings select the other overload. It appends the new entry at the end, so
    // back() on the next lines is that entry.
    addBookmark(turn, site, flag, std::string(), std::string());
    turn.player.bookmarks.back().saidComment = std::move(comment);
    turn.player.bookmarks.back().saidName = std::move(name);
}

Feature bookmarksFeature() {
    return {.requests = {{"act.bka", add}, {"act.bku", update}, {"act.bkd", remove}}, .show = show};
}

} // namespace qm::sandbox
