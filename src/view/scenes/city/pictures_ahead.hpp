#pragma once

#include "platform/base/scope.hpp"

#include <string>
#include <vector>

/// The pictures that the main city showed as it opened: its ground and its buildings' models. They are kept between
/// runs, so that the next start can decode them while it loads the rules and logs in, instead of after it, since the
/// city's first sight waits for them all. Should the city have changed meanwhile, those that it no longer shows are
/// decoded for nothing, and the others load as ever.
namespace qm::CityPicturesAhead {

/// The most that are kept; a city has a few dozen.
inline constexpr std::size_t MOST = 100;

/// Keeps these logical paths in place of those kept before; only those below the content root are kept, and no more
/// than MOST.
void remember(const std::vector<std::string>& paths);
/// Those kept, as logical paths below the present content root.
std::vector<std::string> remembered();
/// Reads and decodes ahead those kept, once the content index is in, for as long as `owner` lasts. A path that the
/// index does not name is passed over.
void decode(Scope& owner);

} // namespace qm::CityPicturesAhead
