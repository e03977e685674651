// Text helpers of the results screens: placeholders, picture file names, the player's portrait.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ResultsText {

// Every occurrence of what, left to right; an empty what changes nothing.
void ReplaceAll(std::string& text, std::string_view what, std::string_view with);
// A file name from typed text: every character a save name could not hold (separators, dots,
// blanks, control characters) becomes "_", cut to at most maxBytes without splitting a character;
// "picture" when nothing is left.
std::string SafeFileName(std::string_view text, size_t maxBytes);
// The UI portrait of a look's controller path ("…/avatar_3_anims" -> "Portrait_Inmate_3");
// empty for a path of another form.
std::string PortraitOfLook(std::string_view animatorPath);

}  // namespace ResultsText
