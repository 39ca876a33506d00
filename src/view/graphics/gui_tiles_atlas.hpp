#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Which of the six atlases holds each GUI texture. It must agree with the atlas files of the content.
namespace qm::GuiTilesAtlas {

inline constexpr std::array<std::string_view, 6> ATLAS_NAMES{"atlas_1", "atlas_2", "atlas_3",
                                                             "atlas_4", "atlas_5", "atlas_6"};

/// One of ATLAS_NAMES. Throws std::invalid_argument for a name in no atlas; letter case counts.
std::string_view getAtlasForTexture(std::string_view name);
bool contains(std::string_view name);

/// The texture whose name in capitals is that: "CONTEST_3" gives "contest_3".
std::optional<std::string> textureForConstant(std::string_view constant);

/// All that one atlas holds, in the order of their names in capitals.
std::vector<std::string> texturesOf(std::string_view atlas);
/// A texture of each atlas: whoever has waited for these may draw any.
const std::vector<std::string>& oneOfEachAtlas();

/// Makes the tables behind the lookups above, which the first lookup would make otherwise, on the thread that calls:
/// any thread may, and a lookup meanwhile waits for them.
void prepare();

/// Frames count from 1: "chip0007".
std::string frameName(std::string_view animation, int number);

} // namespace qm::GuiTilesAtlas
