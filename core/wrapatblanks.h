#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// How wide a piece of text is, in whatever unit the room is given in.
using TTextWidth = std::function<std::size_t(const std::string& text)>;

// The text cut only at its blanks into lines no wider than room, each line
// taking as many words as fit; a word wider than room stands alone. So a run
// such as "6–8", which holds no blank, is never cut. An empty text gives no
// line.
std::vector<std::string> wrapatblanks(const std::string& text, std::size_t room, const TTextWidth& width);
