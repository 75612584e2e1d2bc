#include "wrapatblanks.h"

std::vector<std::string> wrapatblanks(const std::string& text, std::size_t room, const TTextWidth& width)
{
    std::vector<std::string> lines;
    std::string line;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t blank = text.find(' ', start);
        if (blank == std::string::npos)
            blank = text.size();
        const std::string word = text.substr(start, blank - start);
        if (!line.empty() && width(line + " " + word) > room) {
            lines.push_back(line);
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
        start = blank + 1;
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}
