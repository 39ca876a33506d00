#pragma once

#include "platform/base/bitmap.hpp"

#include <memory>

namespace qm::AllianceGround {

/// The ground bitmap's side: the pattern of the ground tiles repeats every this many tiles on each side of 0.
inline constexpr int SIDE = 100;
/// A pixel's colour value over this, cut to a whole number, is the index of its ground picture.
inline constexpr std::uint32_t STEP = 2097151;

/// Decodes a ground bitmap; throws DataError for a broken file. A bitmap of another size than 100 x 100 is read as
/// it is, and counts as transparent where it ends.
std::shared_ptr<const Bitmap> read(ByteView file);

/// The index in `AllianceMapConstants::NAME_GROUND`, 0 to 7, of the ground tile of that column and row: the pixel at
/// (|column rem 100|, |row rem 100|), its 24-bit colour divided by 2097151. Without a bitmap it is 0.
int groundIndex(const Bitmap* bitmap, int column, int row);

} // namespace qm::AllianceGround
