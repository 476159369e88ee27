#pragma once

#include "persist/OptionRecord.h"

#include <array>
#include <string>
#include <variant>

// The settings document's sections and keys, in the order the writer writes them. Reader and writer both
// work from this table; each key's default is the value a default-constructed OptionRecord holds.
struct DocumentKey
{
    const char* Section;
    const char* Key;
    std::variant<int OptionRecord::*, bool OptionRecord::*, SymbolSwitches OptionRecord::*, std::string OptionRecord::*>
        Field;
};

inline const std::array<DocumentKey, 16> DocumentKeyTable{{
    {"StringCount", "NumOption", &OptionRecord::NumOption},
    {"StringCount", "FixNumber", &OptionRecord::FixNumber},
    {"StringCount", "StartNumber", &OptionRecord::StartNumber},
    {"StringCount", "EndNumber", &OptionRecord::EndNumber},
    {"UsedPattern", "Alphabet", &OptionRecord::Alphabet},
    {"UsedPattern", "Numeric", &OptionRecord::Numeric},
    {"UsedPattern", "Mark", &OptionRecord::Mark},
    {"UsedPattern", "AlphabetOption", &OptionRecord::AlphabetOption},
    {"Need", "Alphabet", &OptionRecord::NeedAlphabet},
    {"Need", "Numeric", &OptionRecord::NeedNumeric},
    {"Need", "Mark", &OptionRecord::NeedMark},
    {"UsedMark", "UsedMark", &OptionRecord::UsedMark},
    {"ETC", "FirstAlpha", &OptionRecord::FirstAlpha},
    {"ETC", "Doublet", &OptionRecord::Doublet},
    {"ETC", "LikeStrCheck", &OptionRecord::LikeStrCheck},
    {"ETC", "LikeString", &OptionRecord::LikeString},
}};

// Removed, in this order, before a save; ETC is overwritten in place so that keys of other programs survive.
inline constexpr std::array<const char*, 4> DocumentRemovedSections{"StringCount", "UsedPattern", "Need", "UsedMark"};
