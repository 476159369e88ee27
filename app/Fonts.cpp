#include "Fonts.h"

#include <QStringList>

QFont WindowFont()
{
    QFont font;
    // The designed face first, as every Japanese Windows has it; then the faces Linux and other Windows have.
    font.setFamilies({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic"), QStringLiteral("IPAPGothic"),
                      QStringLiteral("IPA Pゴシック"), QStringLiteral("Noto Sans CJK JP"), QStringLiteral("IPAGothic"),
                      QStringLiteral("sans-serif")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(13);
    return font;
}

QFont TerminalFont()
{
    QFont font;
    // A face that tells 0 from O and l from 1, and draws the backslash as a backslash (Japanese Gothic faces show
    // a yen sign), so that a password reads as it will be typed.
    font.setFamilies({QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Noto Sans Mono"),
                      QStringLiteral("Liberation Mono"), QStringLiteral("Consolas"), QStringLiteral("Courier New"),
                      QStringLiteral("IPAGothic"), QStringLiteral("monospace")});
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPixelSize(19);
    return font;
}
