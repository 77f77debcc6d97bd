#pragma once

#include <string>

namespace hooves::saving {

// Text with its letters composed where the PC character set has the composed letter: "e"
// followed by a combining acute accent becomes "é", as a keyboard or a file in decomposed form
// may write it. Other combining marks stay as they are.
std::u32string composed_letters(const std::u32string& text);

}  // namespace hooves::saving
