/*
 * Judges a finished password against its settings without drawing anything itself.
 * AllowedCharacters turns the settings into pools of permitted characters, and BrokenRule tests
 * the password against them, from length and characters to required kinds, first letter and
 * repeats, and returns the first breach it meets. The order matters, since later tests rely on a
 * password that is not empty and on pools that are not empty. No state is kept between calls.
 */
#include "PasswordRules.h"

#include <algorithm>
#include <bitset>
#include <vector>

namespace {

constexpr std::string_view Capitals = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::string_view SmallLetters = "abcdefghijklmnopqrstuvwxyz";
constexpr std::string_view Digits = "1234567890";
// The 33 symbols in switch order; the last one is the space.
constexpr std::string_view Symbols = "!\"#$%&'()=^~\\|@`[]{};:<>?/*-+.,_ ";
static_assert(Symbols.size() == SymbolCount);

// Only Combined takes the Alphabet, Numeric and Mark switches into account. The other pools are
// filled even for a kind that is off, so their users test the switch as well.
struct Pools
{
    std::string Upper, Lower, Letters, Digit, Symbol, Combined;
};

std::string Passing(std::string_view candidates, const std::bitset<128>& forbidden)
{
    std::string kept;
    for (const char c : candidates) {
        // test() throws from 128 upwards, so candidates must be ASCII.
        if (!forbidden.test(static_cast<unsigned char>(c)))
            kept += c;
    }
    return kept;
}

Pools AllowedCharacters(const GenerationSettings& s)
{
    // Forbidden text is UTF-8: only its single-byte characters can match a pool character.
    std::bitset<128> forbidden;
    if (s.LikeStrCheck) {
        for (const char c : s.LikeString) {
            if (static_cast<unsigned char>(c) < 0x80)
                forbidden.set(static_cast<unsigned char>(c));
        }
    }
    Pools p;
    p.Upper = Passing(Capitals, forbidden);
    p.Lower = Passing(SmallLetters, forbidden);
    p.Letters = s.AlphabetOption == LetterCase::Upper   ? p.Upper
                : s.AlphabetOption == LetterCase::Lower ? p.Lower
                                                        : p.Upper + p.Lower;
    p.Digit = Passing(Digits, forbidden);
    for (std::size_t i = 0; i < SymbolCount; ++i) {
        // UsedMark and Symbols share their index: UsedMark[0] stands for '!' and UsedMark[32] for
        // the space.
        if (s.UsedMark[i] && !forbidden.test(static_cast<unsigned char>(Symbols[i])))
            p.Symbol += Symbols[i];
    }
    if (s.Alphabet)
        p.Combined += p.Letters;
    if (s.Numeric)
        p.Combined += p.Digit;
    if (s.Mark)
        p.Combined += p.Symbol;
    return p;
}

int Limited(int length)
{
    return std::clamp(length, 1, 255);
}

bool Holds(std::string_view password, std::string_view pool)
{
    return password.find_first_of(pool) != std::string_view::npos;
}

// Pool is a view into the Pools value in BrokenRule, which has to outlive the list of
// requirements.
struct Requirement
{
    std::string_view Pool;
    const char* Name;
    bool Letter;
};

} // namespace

bool CanDrawAny(const GenerationSettings& settings)
{
    return !AllowedCharacters(settings).Combined.empty();
}

std::string BrokenRule(const GenerationSettings& s, std::string_view password)
{
    const Pools p = AllowedCharacters(s);
    // This has to come before the length test, whose lower bound is at least 1 and would reject
    // the empty password that is right here.
    if (p.Combined.empty())
        return password.empty() ? std::string() : "a password although no character can be drawn";

    int lo = Limited(s.FixNumber);
    int hi = lo;
    if (s.NumOption == LengthMode::Range) {
        // Each end is limited first and then the two are ordered, so a start of 300 and an end of
        // 0 give 1..255.
        lo = std::min(Limited(s.StartNumber), Limited(s.EndNumber));
        hi = std::max(Limited(s.StartNumber), Limited(s.EndNumber));
    }
    const auto count = static_cast<int>(password.size());
    if (count < lo || count > hi)
        return "length " + std::to_string(count) + " outside " + std::to_string(lo) + ".." + std::to_string(hi);
    for (const char c : password) {
        if (p.Combined.find(c) == std::string::npos)
            return std::string("character '") + c + "' is not allowed";
    }
    // A single allowed character fills every position; no other rule can hold.
    if (p.Combined.size() == 1)
        return {};

    // Required kinds in the order they get their positions; when there are fewer positions than kinds, the last
    // kinds go without.
    std::vector<Requirement> required;
    if (s.Alphabet && s.NeedAlphabet) {
        if (s.AlphabetOption == LetterCase::Both) {
            if (!p.Upper.empty())
                required.push_back({p.Upper, "capital", true});
            if (!p.Lower.empty())
                required.push_back({p.Lower, "small letter", true});
        } else if (!p.Letters.empty()) {
            required.push_back({p.Letters, "letter", true});
        }
    }
    if (s.Numeric && s.NeedNumeric && !p.Digit.empty())
        required.push_back({p.Digit, "digit", false});
    if (s.Mark && s.NeedMark && !p.Symbol.empty())
        required.push_back({p.Symbol, "symbol", false});
    // With all four kinds required and a password of two characters, the capital and the small
    // letter stay and the digit and the symbol are dropped.
    required.resize(std::min(required.size(), password.size()));

    // The first-letter rule takes the first position. Without a required letter it needs a position of its own,
    // and when every position is already required, one requirement gives way.
    const bool firstLetter = s.Alphabet && s.FirstAlpha && !p.Letters.empty();
    // Letter kinds are added first, so looking at the front is enough.
    const bool letterRequired = !required.empty() && required.front().Letter;
    // For "a7" with a digit and a symbol required and a letter wanted first, the letter takes one
    // of two positions and the missing symbol is accepted. With three characters there is room for
    // all, and nothing may be missing.
    const std::size_t mayGiveWay =
        firstLetter && !letterRequired && required.size() == password.size() && !required.empty() ? 1 : 0;
    std::size_t missing = 0;
    std::string missingNames;
    for (const Requirement& r : required) {
        if (!Holds(password, r.Pool)) {
            ++missing;
            missingNames += std::string(missingNames.empty() ? "" : ", ") + r.Name;
        }
    }
    if (missing > mayGiveWay)
        return "no " + missingNames;
    if (firstLetter && p.Letters.find(password.front()) == std::string::npos)
        return "the first character is not a letter";

    if (s.Doublet) {
        for (std::size_t i = 1; i < password.size(); ++i) {
            if (password[i] != password[i - 1])
                continue;
            // Only a required kind with one character left cannot avoid its neighbour.
            const bool unavoidable = std::any_of(required.begin(), required.end(), [&](const Requirement& r) {
                // If '7' is the one digit left and a digit is required, "77" passes wherever it
                // stands, since the text does not show which position was the required one.
                return r.Pool.size() == 1 && r.Pool.front() == password[i];
            });
            if (!unavoidable)
                return "the same character twice in a row at " + std::to_string(i);
        }
    }
    return {};
}
