#include "SiteRulesCheck.h"

#include <cctype>

namespace {
bool InClass(const CharacterClass& cls, char c)
{
    const auto u = static_cast<unsigned char>(c);
    const bool ascii = u >= 0x20 && u <= 0x7E;
    switch (cls.ClassKind) {
    case CharacterClass::Kind::Upper:
        return ascii && std::isupper(u);
    case CharacterClass::Kind::Lower:
        return ascii && std::islower(u);
    case CharacterClass::Kind::Digit:
        return ascii && std::isdigit(u);
    case CharacterClass::Kind::Special:
        return ascii && !std::isalnum(u);
    case CharacterClass::Kind::AsciiPrintable:
        return ascii;
    case CharacterClass::Kind::Unicode:
        return true;
    case CharacterClass::Kind::Custom:
        return cls.Characters.find(c) != std::string::npos;
    }
    return false;
}

bool InAny(const std::vector<CharacterClass>& classes, char c)
{
    for (const CharacterClass& cls : classes) {
        if (InClass(cls, c))
            return true;
    }
    return false;
}

bool Allowed(const SiteRuleSet& rules, char c)
{
    if (!rules.HasAllowed && rules.Required.empty())
        return static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) <= 0x7E;
    if (InAny(rules.Allowed, c))
        return true;
    for (const auto& rule : rules.Required) {
        if (InAny(rule, c))
            return true;
    }
    return false;
}
} // namespace

std::string SiteRuleBroken(const SiteRuleSet& rules, std::string_view password)
{
    const std::size_t length = password.size();
    if (rules.MinLength && length < *rules.MinLength)
        return "shorter than minlength " + std::to_string(*rules.MinLength);
    if (rules.MaxLength && length > *rules.MaxLength)
        return "longer than maxlength " + std::to_string(*rules.MaxLength);
    if (length == 0)
        return "empty";
    for (std::size_t i = 0; i < length; ++i) {
        if (!Allowed(rules, password[i]))
            return "character " + std::to_string(i + 1) + " '" + password[i] + "' is not allowed";
    }
    for (std::size_t k = 0; k < rules.Required.size(); ++k) {
        bool met = false;
        for (const char c : password)
            met = met || InAny(rules.Required[k], c);
        if (!met)
            return "required rule " + std::to_string(k + 1) + " is not met";
    }
    if (rules.MaxConsecutive) {
        std::size_t run = 0;
        for (std::size_t i = 0; i < length; ++i) {
            run = i > 0 && password[i] == password[i - 1] ? run + 1 : 1;
            if (run > *rules.MaxConsecutive)
                return "more than " + std::to_string(*rules.MaxConsecutive) + " '" + password[i] + "' in a row";
        }
    }
    return {};
}
