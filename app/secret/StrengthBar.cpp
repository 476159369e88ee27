#include "StrengthBar.h"

#include "app/secret/StrengthBands.h"

#include <QLabel>
#include <QPainter>

#include <algorithm>
#include <cmath>

TStrengthBar::TStrengthBar(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(tr("パスワードの強度"));
    SetStrength(0);
}

void TStrengthBar::SetLabel(QLabel* label)
{
    m_label = label;
    Show();
}

void TStrengthBar::SetStrength(double bits)
{
    m_bits = std::max(bits, 0.0);
    m_pending = false;
    Show();
}

void TStrengthBar::SetPending()
{
    m_bits = 0;
    m_pending = true;
    Show();
}

double TStrengthBar::FillFraction() const
{
    return std::clamp(m_bits / FullBits, 0.0, 1.0);
}

QColor TStrengthBar::FillColor() const
{
    return BandOf(m_bits).Colour;
}

QString TStrengthBar::Text() const
{
    if (m_pending)
        return tr("計算中...");
    const long long bits = WholeBits(m_bits);
    const QString word = BandWord(BandOf(m_bits));
    // Nothing to draw, or a single possible password: no strength at all.
    if (bits == 0)
        return tr("0 ビット · %1").arg(word);
    return tr("約 %1 ビット以上 · %2").arg(bits).arg(word);
}

void TStrengthBar::Show()
{
    const QString text = Text();
    const QString description = tr("強度: %1").arg(text);
    setToolTip(description);
    setAccessibleDescription(description);
    if (m_label)
        m_label->setText(text);
    update();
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
