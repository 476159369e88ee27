#pragma once

#include <string>
#include <string_view>

// A parameterised case's test name as GoogleTest takes it (letters, digits and '_'), made of the words that say what
// the case tries: its letters and digits are kept, every run of anything else becomes one '_', and none is left at
// either end. Nothing at all is "empty". The same in every build, so that a failed case can be run again by name.
inline std::string CaseName(std::string_view words)
{
    std::string name;
    bool gap = false;
    for (const char c : words) {
        const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!kept) {
            gap = true;
            continue;
        }
        if (gap && !name.empty())
            name += '_';
        gap = false;
        name += c;
    }
    return name.empty() ? "empty" : name;
}
