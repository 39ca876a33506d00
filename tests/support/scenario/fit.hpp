#pragma once

#include <string>
#include <vector>

namespace qm::test {

/// What is amiss with the texts on the screen, one line for each fault, naming the text:
/// - it is cut by the screen's edge or by a clip above it (but a list's, whose rows show in part as they scroll);
/// - it runs into another text, or into a picture of its own panel that does not hold it (a badge, an icon, a bar);
/// - it runs out of the picture that it stands on (its button, tile or panel);
/// - on a button it comes nearer to the button's left or right edge than `BUTTON_MARGIN`.
/// - centred on a tile (a small picture: a slot, an icon), it comes nearer to the tile's sides than `TILE_MARGIN`;
/// - it wraps between two words that each hold a figure, which breaks a time, a number or an amount apart;
/// - it shortens a unit's name with "..." or "…": cut short to its box, or so written.
/// The city scene's own labels stand over its buildings, and only the first two apply to them.
std::vector<std::string> misfitTexts();

/// How near a button's word may come to its sides: the least that the buttons of the game keep.
inline constexpr double BUTTON_MARGIN = 8;
/// How near a caption may come to the sides of the tile that it is centred on.
inline constexpr double TILE_MARGIN = 4;

} // namespace qm::test
