#include "StrengthBar.h"

#include "Entropy.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

TStrengthBar::TStrengthBar(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(tr("パスワードの強度"));
    SetStrength(0);
}

void TStrengthBar::SetStrength(double bits)
{
    m_bits = std::max(bits, 0.0);
    const QString text = Description();
    setToolTip(text);
    setAccessibleDescription(text);
    update();
}

double TStrengthBar::FillFraction() const
{
    return std::clamp(m_bits / FullBits, 0.0, 1.0);
}

QColor TStrengthBar::FillColor() const
{
    return BandColor(m_bits);
}

QColor TStrengthBar::BandColor(double bits)
{
    if (bits < 40)
        return QColor(0xD3, 0x2F, 0x2F); // red
    if (bits < 64)
        return QColor(0xF5, 0x7C, 0x00); // orange
    if (bits < 96)
        return QColor(0x9A, 0xC4, 0x2B); // yellow-green
    return QColor(0x2E, 0x9E, 0x44);     // green
}

QString TStrengthBar::Description() const
{
    // Nothing to draw, or a single possible password: no strength at all.
    if (m_bits <= 0)
        return tr("強度: 0 ビット");
    return tr("強度: 約 %1 ビット以上").arg(static_cast<long long>(ShownBits(m_bits, 0)));
}

void TStrengthBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect frame = rect();
    painter.fillRect(frame, palette().color(QPalette::Window).darker(110));
    const int filled = static_cast<int>(std::lround(FillFraction() * frame.width()));
    if (filled > 0)
        painter.fillRect(QRect(frame.left(), frame.top(), filled, frame.height()), FillColor());
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(frame.adjusted(0, 0, -1, -1));
}
