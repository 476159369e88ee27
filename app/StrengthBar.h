#pragma once

#include <QColor>
#include <QWidget>

// A thin bar that shows how strong the current rules are: filled in proportion to the entropy's lower bound (full
// at FullBits), coloured by band, with the figure in its tooltip and accessible description.
class TStrengthBar : public QWidget
{
    Q_OBJECT

public:
    static constexpr double FullBits = 128;

    explicit TStrengthBar(QWidget* parent = nullptr);

    // bits: the lower bound for the rules, 0 when they draw nothing (the bar is then empty).
    void SetStrength(double bits);

    double Bits() const { return m_bits; }
    double FillFraction() const;
    QColor FillColor() const;
    // Red below 40 bits, orange below 64, yellow-green below 96, green from 96.
    static QColor BandColor(double bits);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString Description() const;

    double m_bits = 0;
};
