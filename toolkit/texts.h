#pragma once

#include <QString>

#include <string>

// The program's own texts are worked out in UTF-8 by its toolkit-free parts;
// this is how the window takes them.
inline QString fromUtf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
