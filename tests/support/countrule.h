#pragma once

#include <cstdint>
#include <locale>
#include <sstream>
#include <string>

// A count as the program's sentences write it, in the tests' own words: the
// C++ library's own digit grouping, by threes with commas.
namespace countrule {

struct TThousands : std::numpunct<char> {
    char do_thousands_sep() const override { return ','; }
    std::string do_grouping() const override { return "\3"; }
};

inline std::string grouped(std::int64_t n)
{
    std::ostringstream out;
    out.imbue(std::locale(std::locale::classic(), new TThousands));
    out << n;
    return out.str();
}

} // namespace countrule
