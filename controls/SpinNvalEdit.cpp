#include "SpinNvalEdit.h"

#include "controls/CommonSpin.h"

#include <QApplication>
#include <QKeyEvent>

namespace {

// The sunken client edge of a framed field; the arrows sit inside it.
constexpr int ClientEdge = 2;

} // namespace

TSpinNvalEdit::TSpinNvalEdit(QWidget* parent) : TNValEdit(parent)
{
    m_spinButton = new TCommonSpinButton(this);
    m_spinButton->resize(15, 17);
    m_spinButton->SetFocusControl(this);
    connect(m_spinButton, &TCommonSpinButton::OnUpClick, this, &TSpinNvalEdit::StepUp);
    connect(m_spinButton, &TCommonSpinButton::OnDownClick, this, &TSpinNvalEdit::StepDown);
    m_spinButton->show();
    UpdateMinimumHeight();
    PlaceSpinButton();
}

TSpinNvalEdit::~TSpinNvalEdit() = default;

void TSpinNvalEdit::StepUp()
{
    if (!m_spin.StepUp(Model())) {
        QApplication::beep();
        return;
    }
    Redisplay();
}

void TSpinNvalEdit::StepDown()
{
    if (!m_spin.StepDown(Model())) {
        QApplication::beep();
        return;
    }
    Redisplay();
}

int TSpinNvalEdit::MinimumHeight() const
{
    constexpr int borderHeight = 1;
    const int h = fontMetrics().height();
    const int hs = QFontMetrics(QApplication::font()).height();
    return 4 * borderHeight + h + qMin(hs, h) / 4 + 2;
}

void TSpinNvalEdit::UpdateMinimumHeight()
{
    setMinimumHeight(MinimumHeight());
}

void TSpinNvalEdit::PlaceSpinButton()
{
    const int w = m_spinButton->width();
    const int edge = hasFrame() ? ClientEdge : 0;
    m_spinButton->setGeometry(width() - edge - 1 - w, edge, w, height() - 2 * edge - 1);
    // The right-aligned number ends just left of the arrows and never runs under them.
    setTextMargins(0, 0, w + 2, 0);
}

void TSpinNvalEdit::resizeEvent(QResizeEvent* e)
{
    TNValEdit::resizeEvent(e);
    PlaceSpinButton();
}

void TSpinNvalEdit::changeEvent(QEvent* e)
{
    TNValEdit::changeEvent(e);
    if (e->type() == QEvent::FontChange || e->type() == QEvent::ApplicationFontChange) {
        UpdateMinimumHeight();
        PlaceSpinButton();
    }
}

void TSpinNvalEdit::KeyDown(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Up)
        StepUp();
    else if (e->key() == Qt::Key_Down)
        StepDown();
    TNValEdit::KeyDown(e);
    if (e->key() == Qt::Key_Up || e->key() == Qt::Key_Down)
        e->accept();
}

bool TSpinNvalEdit::WantsKey(const QKeyEvent* e) const
{
    if (!ArrowNext() && (e->key() == Qt::Key_Up || e->key() == Qt::Key_Down))
        return true;
    return TNValEdit::WantsKey(e);
}
