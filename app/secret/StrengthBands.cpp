#include "StrengthBands.h"

#include "engine/strength/Entropy.h"

#include <QCoreApplication>

#include <array>

namespace {
const std::array<StrengthBand, 4> Bands{{
    {0, QT_TRANSLATE_NOOP("TStrengthBar", "弱い"), QColor(0xD3, 0x2F, 0x2F)},        // red
    {40, QT_TRANSLATE_NOOP("TStrengthBar", "ふつう"), QColor(0xF5, 0x7C, 0x00)},     // orange
    {64, QT_TRANSLATE_NOOP("TStrengthBar", "強い"), QColor(0x9A, 0xC4, 0x2B)},       // yellow-green
    {80, QT_TRANSLATE_NOOP("TStrengthBar", "とても強い"), QColor(0x2E, 0x9E, 0x44)}, // green
}};
} // namespace

std::span<const StrengthBand> StrengthBands()
{
    return Bands;
}

long long WholeBits(double bits)
{
    if (!(bits > 0))
        return 0;
    // The same rounding as every other figure of a strength, sorvatgen's included.
    return static_cast<long long>(ShownBits(bits, 0));
}

const StrengthBand& BandOf(double bits)
{
    const long long whole = WholeBits(bits);
    const StrengthBand* band = &Bands.front();
    for (const StrengthBand& b : Bands) {
        if (whole >= b.FromBits)
            band = &b;
    }
    return *band;
}

QString BandWord(const StrengthBand& band)
{
    return QCoreApplication::translate("TStrengthBar", band.Word);
}
