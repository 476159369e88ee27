#pragma once

#include <QColor>
#include <QString>

#include <span>

// The strength bands, one table for the bar's colour, its label and its description: a band holds from its
// FromBits up to the next band's. Bits are the lower bound on the entropy, rounded down to whole bits, so that
// no figure or word claims more than the bound.
struct StrengthBand
{
    long long FromBits;
    const char* Word; // the source text, translated in the context "TStrengthBar"
    QColor Colour;
};

std::span<const StrengthBand> StrengthBands();

// The bound in whole bits: rounded down, 0 for no strength at all.
long long WholeBits(double bits);

const StrengthBand& BandOf(double bits);

// The band's word in the window's language.
QString BandWord(const StrengthBand& band);
