#pragma once

#include <string_view>

namespace qm {

/// The letters of the four languages that the settings offer beyond the 26 of the Latin alphabet, in the form of a
/// text input's pattern: the Russian alphabet ("Ё" and "ё" stand apart from "А" to "я" in the code table), and the
/// German and French letters with their marks, ß and the ligatures, capitals included.
inline constexpr std::string_view LETTERS_BEYOND_LATIN = "А-яЁёÄÖÜäöüßẞÀÂÆÇÈÉÊËÎÏÔŒÙÛŸàâæçèéêëîïôœùûÿ";

} // namespace qm
