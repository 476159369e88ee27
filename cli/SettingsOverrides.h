#pragma once

#include "persist/OptionRecord.h"

#include <optional>
#include <string>

// The rules given on the command line, each one replacing a single stored value of the document it is applied
// over (a new document's defaults, or a document read from disk). A rule not given is left as it is.
struct SettingsOverrides
{
    std::optional<int> NumOption;
    std::optional<int> FixNumber;
    std::optional<int> StartNumber;
    std::optional<int> EndNumber;
    std::optional<bool> Alphabet;
    std::optional<int> AlphabetOption;
    std::optional<bool> Numeric;
    std::optional<bool> Mark;
    std::optional<SymbolSwitches> UsedMark;
    std::optional<bool> NeedAlphabet;
    std::optional<bool> NeedNumeric;
    std::optional<bool> NeedMark;
    std::optional<bool> FirstAlpha;
    std::optional<bool> Doublet;
    std::optional<bool> LikeStrCheck;
    std::optional<std::string> LikeString; // UTF-8
    // Adds the look-alike characters that the forbidden text lacks and turns the filter on, after the rules above.
    bool ForbidLookalikes = false;

    void ApplyTo(OptionRecord& record) const;
};
