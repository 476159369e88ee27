#include "Lookalikes.h"

std::string MissingLookalikes(std::string_view forbidden)
{
    // The look-alikes are ASCII and no byte of a multi-byte UTF-8 character is, so a byte search finds characters.
    std::string missing;
    for (const char c : LookalikeCharacters) {
        if (forbidden.find(c) == std::string_view::npos)
            missing.push_back(c);
    }
    return missing;
}
