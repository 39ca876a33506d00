#pragma once

#include "platform/base/json.hpp"
#include "sandbox/server/realm.hpp"

#include <optional>

/// Alliances' emblems: those that players send, and those that the realm composes of the pack's parts.
namespace qm::sandbox {

inline constexpr int EMBLEM_SIZE = 120;
/// The largest PNG file that is taken.
inline constexpr std::size_t MAX_EMBLEM_BYTES = 64 * 1024;

/// Of "g": Base64 of a PNG of 120 by 120 pixels, at most `MAX_EMBLEM_BYTES`. Gives it decoded and encoded again, as
/// Base64; refuses anything else.
std::string checkedEmblem(const Json& field);
/// The alliance's emblem becomes that picture, under a new name; the old one's file goes.
void giveEmblem(Realm& realm, Alliance& alliance, std::string picture);
/// The PNG file of an emblem that the realm keeps, by its name ("12-3.png"); none for any other name.
std::optional<std::string> emblemFile(const Realm& realm, std::string_view name);

class Content;

/// Gives each seeded alliance that still shows the pack's picture the emblem of its parts, composed as the client's
/// editor composes one. A part that the pack lacks is left out; one without any keeps the pack's picture.
void composeSeededEmblems(const Content& content, Realm& realm);

} // namespace qm::sandbox
