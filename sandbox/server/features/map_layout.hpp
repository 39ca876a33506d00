#pragma once

#include "platform/base/geometry.hpp"
#include "sandbox/server/turn.hpp"

/// How the world map lays its cells out, so that the realm puts nothing where it would be drawn over a city. The map
/// places each sector of 3 x 3 cells by one of four tables, chosen by whether the sector's numbers are odd, so that
/// neighbours stand unevenly; it centres a place's picture on its cell's point, stands its level badge above, and draws
/// the lower of two points later, over the other.
namespace qm::sandbox {

/// The map's point of a cell, in the map's pixels: y grows downward.
Point mapPointOf(Site site);
/// What the map draws of a place of that location type at the site, badge included; nothing for land without a
/// picture of its own (open land, wasteland, beyond the edge).
std::optional<Rect> pictureOf(int type, Site site);
/// Whether a place of type `frontType` at `front` would be drawn over one of type `backType` at `back`.
bool isDrawnOver(int frontType, Site front, int backType, Site back);
/// What stands at the site as the map draws it: a city, else the land's type.
int drawnTypeAt(const Realm& realm, Site site);
/// Whether a place of that type at the site would be drawn over a city that stands near it.
bool wouldCoverACity(const Realm& realm, int type, Site site);
/// Whether anything that stands near the site would be drawn over a city there.
bool isOvershadowed(const Realm& realm, Site site);

} // namespace qm::sandbox
