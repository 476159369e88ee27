// Numeric entry: the input is a script of keystrokes, pastes, cuts, undos, text set from outside, focus changes,
// property changes and spin steps on the plain model. After every step the text shows the value (rounded to the
// decimals shown, grouped where separators are on), holds no more digits than allowed and no decimals beyond a
// fixed count, and shows no sign while negatives are not permitted; Escape gives back the value the field held
// when the focus arrived, as the field's limits now allow it.
#include "controls/NumericEntry.h"
#include "controls/NumericEntrySpin.h"
#include "fuzz/support/Property.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace {

const char32_t Characters[] = {U'0',   U'1',   U'2',   U'5',   U'9', U'.', U'-', U'+', U'a', U' ', U',', 0xFF10,
                               0xFF19, 0xFF0E, 0xFF0D, 0x2212, 3,    8,    13,   22,   24,   26,   27};

const char* const Texts[] = {
    "1,234,567",
    "-123,456",
    "12,34",
    "1,2345",
    "1,234.5,6",
    "１２３",
    "$12",
    "\\99",
    "¥5",
    "￥7",
    "0.5",
    ".",
    "-",
    "",
    "abc",
    "99.96",
    "99.6",
    "1e5",
    "+7",
    "--1",
    "1.2.3",
    "9999999999999999999999",
    "0.00000000000000001",
    "\xff",
    "\xe3\x80\x80"
    "1",
    "１,２３４",
    "-0",
    "-0.",
    "12.",
    "0,123",
    "5.",
    "999.5",
    "-.5",
    "999",
    "1000",
};

const long double Values[] = {0,      0.3L,   5.7L,     -5.7L,    99.6L, 99.96L, 999.5L, 1000,   1e15L, -1e20L,
                              1e-20L, 0.005L, 123.456L, -0.0004L, 255,   1,      300,    999999, 0.5L,  -1};

const char LeadingChars[] = {' ', '$', '\\', '#', 'A', '\x7f', '\x05'};

// The largest magnitude a field holds: MaxDigits places, FixDecimal of them decimals.
long double MaxMagnitude(const NumericEntry& e)
{
    const int f = e.FixDecimal();
    if (f < 0)
        return std::pow(10.0L, e.MaxDigits()) - 1;
    return std::pow(10.0L, e.MaxDigits() - f) - std::pow(10.0L, -f);
}

// What the text shows, read without the model's parser.
struct Shown
{
    bool Negative = false;
    long double Magnitude = 0;
    int Digits = 0;
    int Decimals = 0;
    bool Point = false;
};

Shown ReadText(const NumericEntry& e)
{
    std::string t = e.Text();
    Shown s;
    if (e.LeadingChar() != ' ' && !t.empty() && t.front() == e.LeadingChar())
        t.erase(0, 1);
    if (!t.empty() && t.front() == '-') {
        s.Negative = true;
        t.erase(0, 1);
    }
    const std::size_t point = t.find('.');
    s.Point = point != std::string::npos;
    const std::string whole = t.substr(0, point);
    const std::string decimals = s.Point ? t.substr(point + 1) : std::string();
    std::string digits;
    for (std::size_t i = 0; i < whole.size(); ++i) {
        const char c = whole[i];
        if (c == ',') {
            // Separators only where groups are on, with exactly three digits after each.
            const std::size_t after = whole.size() - i - 1;
            if (!e.PutAComma() || i == 0 || after % 4 != 3)
                PropertyBroken("a misplaced separator in '" + e.Text() + "'");
            continue;
        }
        if (c < '0' || c > '9')
            PropertyBroken("'" + e.Text() + "' is not a number");
        digits += c;
    }
    if (e.PutAComma() && digits.size() > 3 && whole.find(',') == std::string::npos)
        PropertyBroken("no separators in '" + e.Text() + "'");
    for (const char c : decimals) {
        if (c < '0' || c > '9')
            PropertyBroken("'" + e.Text() + "' is not a number");
    }
    s.Digits = static_cast<int>(digits.size() + decimals.size());
    s.Decimals = static_cast<int>(decimals.size());
    const std::string plain = (digits.empty() ? "0" : digits) + (decimals.empty() ? "" : "." + decimals);
    s.Magnitude = std::strtold(plain.c_str(), nullptr);
    return s;
}

// allowedDigits: MaxDigits when the text was last made. Lowering MaxDigits keeps a text whose value still fits,
// such as a typed trailing zero in "999.50".
void CheckInvariants(const NumericEntry& e, bool normalised, int allowedDigits)
{
    const Shown s = ReadText(e);
    const long double v = e.Value();
    Expect(std::isfinite(v), "the value is not a finite number");
    // The text is the value rounded to the decimals it shows.
    const long double half = 0.5L * std::pow(10.0L, -s.Decimals);
    const long double slack = half + std::fabs(v) * 1e-17L;
    if (std::fabs(s.Magnitude - std::fabs(v)) > slack)
        PropertyBroken("'" + e.Text() + "' does not show the value " + std::to_string(static_cast<double>(v)));
    if (s.Magnitude != 0 && s.Negative != (v < 0))
        PropertyBroken("'" + e.Text() + "' shows the wrong sign for " + std::to_string(static_cast<double>(v)));
    if (s.Digits > allowedDigits)
        PropertyBroken("'" + e.Text() + "' holds more than " + std::to_string(allowedDigits) + " digits");
    if (!e.PrmtNegative()) {
        Expect(!(v < 0), "a negative value while negatives are not permitted");
        Expect(!s.Negative && !e.NegativeEntry(), "a minus sign while negatives are not permitted");
    }
    const int f = e.FixDecimal();
    if (f >= 0) {
        if (s.Decimals > f)
            PropertyBroken("'" + e.Text() + "' shows more than " + std::to_string(f) + " decimals");
        // An assigned value shows exactly the fixed decimals, unless it shows as zero without a point.
        if (normalised && s.Decimals != f && (s.Point || s.Magnitude != 0))
            PropertyBroken("'" + e.Text() + "' does not show " + std::to_string(f) + " decimals");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider in(data, size);
    NumericEntry e;
    NumericSpin spin;
    std::optional<long double> entered; // the value when the focus arrived
    int steps = 0;
    int allowedDigits = e.MaxDigits();
    // SORVAT_FUZZ_TRACE=1 prints every step, for reading a found input.
    static const bool trace = std::getenv("SORVAT_FUZZ_TRACE") != nullptr;
    while (in.remaining_bytes() > 0 && steps++ < 200) {
        bool normalised = false;
        const std::string textBefore = e.Text();
        const int operation = in.ConsumeIntegralInRange(0, 19);
        switch (operation) {
        case 0:
        case 1:
        case 2:
            e.Char(in.ConsumeBool() ? in.PickValueInArray(Characters) : in.ConsumeIntegral<char32_t>());
            break;
        case 3: {
            const auto key = static_cast<EntryKey>(in.ConsumeIntegralInRange(0, 7));
            e.KeyDown(key);
            if (key == EntryKey::Escape && entered && !e.ReadOnly()) {
                long double expected = e.PrmtNegative() ? *entered : std::fabs(*entered);
                const long double limit = MaxMagnitude(e);
                if (std::fabs(expected) >= limit)
                    expected = std::copysign(limit, expected);
                if (std::fabs(e.Value() - expected) > std::fabs(expected) * 1e-17L)
                    PropertyBroken("Escape gives " + std::to_string(static_cast<double>(e.Value())) + ", not " +
                                   std::to_string(static_cast<double>(expected)));
                normalised = true;
            }
            break;
        }
        case 4:
            if (in.ConsumeBool())
                e.Paste(std::nullopt);
            else
                e.Paste(in.ConsumeBool() ? std::string(in.PickValueInArray(Texts)) : in.ConsumeRandomLengthString(24));
            normalised = !e.ReadOnly();
            break;
        case 5:
            e.Cut();
            break;
        case 6:
            e.Clear();
            normalised = !e.ReadOnly();
            break;
        case 7:
            e.Undo();
            break;
        case 8:
            e.SetText(in.ConsumeBool() ? std::string(in.PickValueInArray(Texts)) : in.ConsumeRandomLengthString(24));
            normalised = true;
            break;
        case 9:
            e.FocusIn(in.ConsumeBool());
            entered = e.Value();
            break;
        case 10:
            e.FocusOut();
            entered.reset();
            normalised = true;
            break;
        case 11:
            switch (in.ConsumeIntegralInRange(0, 3)) {
            case 0:
                e.DoubleClicked();
                break;
            case 1:
                e.MouseUp();
                break;
            case 2:
                e.SelectAll();
                break;
            default:
                e.SetSelection(in.ConsumeIntegralInRange(-2, 30), in.ConsumeIntegralInRange(-2, 30));
                break;
            }
            break;
        case 12:
            e.SetMaxDigits(in.ConsumeIntegralInRange(-1, 17));
            break;
        case 13:
            e.SetFixDecimal(in.ConsumeIntegralInRange(-3, 16));
            break;
        case 14:
            e.SetPrmtNegative(in.ConsumeBool());
            break;
        case 15:
            e.SetValue(in.ConsumeBool() ? in.PickValueInArray(Values) : in.ConsumeFloatingPoint<long double>());
            normalised = true;
            break;
        case 16: {
            const long double limits[] = {0, 1, 255, 999999, -5, 5, 2, 0.5L, 100, 1e18L};
            switch (in.ConsumeIntegralInRange(0, 2)) {
            case 0:
                spin.Min = in.PickValueInArray(limits);
                break;
            case 1:
                spin.Max = in.PickValueInArray(limits);
                break;
            default:
                spin.Increment = in.PickValueInArray(limits) - (in.ConsumeBool() ? 3 : 0);
                break;
            }
            const long double v = e.Value();
            const long double c = spin.ClampedValue(v);
            if (spin.Min <= spin.Max)
                Expect(c >= spin.Min && c <= spin.Max, "the clamped value lies outside Min..Max");
            Expect(c == v || c == spin.Min || c == spin.Max, "the clamped value is neither the value nor a limit");
            break;
        }
        case 17: {
            const long double before = e.Value();
            const bool up = in.ConsumeBool();
            const bool stepped = up ? spin.StepUp(e) : spin.StepDown(e);
            Expect(stepped != e.ReadOnly(), "a step in a read-only field, or none in an editable one");
            // Limits beyond what the field holds are cut by the field itself.
            const auto holds = [&](long double limit) { return std::fabs(limit) < MaxMagnitude(e); };
            // Without negatives a negative target (a negative Max or Increment) comes out positive.
            const long double upTarget = std::min(before + spin.Increment, spin.Max);
            if (stepped && up && holds(upTarget) && (e.PrmtNegative() || upTarget >= 0))
                Expect(e.Value() <= spin.Max, "a step up goes beyond Max");
            if (stepped && !up && e.PrmtNegative() && holds(spin.Min))
                Expect(e.Value() >= spin.Min, "a step down goes below Min");
            normalised = stepped;
            break;
        }
        case 18:
            switch (in.ConsumeIntegralInRange(0, 5)) {
            case 0:
                e.SetZeroDisplay(in.ConsumeBool());
                break;
            case 1:
                e.SetPutAComma(in.ConsumeBool());
                normalised = true;
                break;
            case 2:
                e.SetLeadingChar(in.PickValueInArray(LeadingChars));
                normalised = true;
                break;
            case 3:
                e.SetDelAllClear(in.ConsumeBool());
                break;
            case 4:
                e.SetReadOnly(in.ConsumeBool());
                break;
            default:
                e.SetMinusColor(in.ConsumeBool() ? 0xFFFF0000 : 0xFF000000);
                break;
            }
            break;
        default:
            e.SetAutoSelect(in.ConsumeBool());
            break;
        }
        if (trace)
            std::fprintf(stderr, "op %d: '%s' value %.20Lg max %d fix %d neg %d  spin %Lg..%Lg by %Lg\n", operation,
                         e.Text().c_str(), e.Value(), e.MaxDigits(), e.FixDecimal(), e.PrmtNegative(), spin.Min,
                         spin.Max, spin.Increment);
        if (e.Text() != textBefore || e.MaxDigits() > allowedDigits)
            allowedDigits = e.MaxDigits();
        CheckInvariants(e, normalised, allowedDigits);
    }
    return 0;
}
