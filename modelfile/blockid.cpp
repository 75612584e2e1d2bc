#include "blockid.h"

namespace {

bool namespacechar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
}

bool pathchar(char c)
{
    return namespacechar(c) || c == '/';
}

template <class Allowed>
bool allmade(std::string_view text, Allowed allowed)
{
    for (const char c : text) {
        if (!allowed(c))
            return false;
    }
    return !text.empty();
}

} // namespace

std::optional<std::string> blockid(std::string_view typed)
{
    constexpr std::string_view spaces = " \t\r\n";
    const std::size_t first = typed.find_first_not_of(spaces);
    if (first == std::string_view::npos)
        return std::nullopt;
    typed = typed.substr(first, typed.find_last_not_of(spaces) - first + 1);
    const std::size_t colon = typed.find(':');
    const std::string_view space = colon == std::string_view::npos ? std::string_view("minecraft") : typed.substr(0, colon);
    const std::string_view path = colon == std::string_view::npos ? typed : typed.substr(colon + 1);
    if (!allmade(space, namespacechar) || !allmade(path, pathchar))
        return std::nullopt;
    return std::string(space) + ':' + std::string(path);
}
