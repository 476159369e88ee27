#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

class QLabel;

// A thin bar that shows how strong the current rules are: filled in proportion to the entropy's lower bound (full
// at FullBits), coloured by band, with the figure and the band's word in a label beside it, its tooltip and its
// accessible description.
class TStrengthBar : public QWidget
{
    Q_OBJECT

public:
    static constexpr double FullBits = 128;

    explicit TStrengthBar(QWidget* parent = nullptr);

    // The label beside the bar that shows the figure and the word; the bar keeps it up to date.
    void SetLabel(QLabel* label);
    // bits: the lower bound for the rules, 0 when they draw nothing (the bar is then empty).
    void SetStrength(double bits);
    // The strength is being worked out: an empty bar that says so.
    void SetPending();

    double Bits() const { return m_bits; }
    bool Pending() const { return m_pending; }
    double FillFraction() const;
    QColor FillColor() const;
    // What the label shows, e.g. "約 47 ビット以上 · ふつう".
    QString Text() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Show();

    double m_bits = 0;
    bool m_pending = false;
    QPointer<QLabel> m_label;
};
