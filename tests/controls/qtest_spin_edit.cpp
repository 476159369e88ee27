// TSpinNvalEdit: stepping within Min and Max by the arrows and keys, the clamped
// value, the embedded arrows' place and the minimum height.

#include "controls/CommonSpin.h"
#include "controls/SpinNvalEdit.h"
#include "controls/TimerSpeedButton.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

namespace {

// A length field as the program's windows set it up.
TSpinNvalEdit* MakeLengthField(QWidget* parent)
{
    auto* field = new TSpinNvalEdit(parent);
    // The program's 12-pixel Gothic; a fallback face may be taller, so shrink it until the
    // program's 22-pixel field height holds the text.
    QFont font(QStringLiteral("IPAPGothic"));
    for (int pixels = 12; pixels > 6; --pixels) {
        font.setPixelSize(pixels);
        field->setFont(font);
        if (field->MinimumHeight() <= 22)
            break;
    }
    field->SetMaxDigits(3);
    field->SetFixDecimal(0);
    field->SetPrmtNegative(false);
    field->SetZeroDisplay(true);
    field->SetDelAllClear(true);
    field->SetEnterNext(true);
    field->SetArrowNext(true);
    field->SetIncrement(1);
    field->SetMin(1);
    field->SetMax(255);
    field->setGeometry(10, 10, 89, 22);
    return field;
}

// Types a number into the field as a user does: focus by keyboard selects all, digits replace it.
void Type(TSpinNvalEdit* field, const QString& digits)
{
    field->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(field, digits);
}

struct Form
{
    QWidget window;
    QLineEdit* before = nullptr;
    TSpinNvalEdit* field = nullptr;
    QLineEdit* after = nullptr;

    Form()
    {
        before = new QLineEdit(&window);
        before->setGeometry(10, 40, 80, 22);
        field = MakeLengthField(&window);
        after = new QLineEdit(&window);
        after->setGeometry(10, 70, 80, 22);
        QWidget::setTabOrder(before, field);
        QWidget::setTabOrder(field, after);
        window.resize(200, 120);
        window.show();
    }
};

} // namespace

class SpinEditTest : public QObject
{
    Q_OBJECT
private slots:
    void arrowsStepWithinTheLimits_data();
    void arrowsStepWithinTheLimits();
    void clampedValueLeavesTheValueAlone_data();
    void clampedValueLeavesTheValueAlone();
    void stepDownWithNegativesAllowed();
    void readOnlyFieldDoesNotStep();
    void stepsFireOnChangeOnlyWhenTheTextChanges();
    void holdingAnArrowRepeatsUpToMax();
    void clickingAnArrowFocusesTheFieldAndStepsOnce();
    void upDownKeysStepOnlyWithoutArrowNext();
    void spinButtonSitsInsideTheRightEdge();
    void textNeverRunsUnderTheArrows();
    void neverLowerThanMinimumHeight();
};

void SpinEditTest::arrowsStepWithinTheLimits_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("up");
    QTest::addColumn<QString>("shown");
    QTest::newRow("255 up stays") << "255" << true << "255";
    QTest::newRow("1 down stays") << "1" << false << "1";
    QTest::newRow("0 down stays 0") << "0" << false << "0";
    QTest::newRow("0 up gives 1") << "0" << true << "1";
    QTest::newRow("300 up gives Max") << "300" << true << "255";
    QTest::newRow("300 down gives 299") << "300" << false << "299";
    QTest::newRow("10 up") << "10" << true << "11";
    QTest::newRow("2 down") << "2" << false << "1";
}

void SpinEditTest::arrowsStepWithinTheLimits()
{
    QFETCH(QString, typed);
    QFETCH(bool, up);
    QFETCH(QString, shown);
    Form form;
    Type(form.field, typed);
    QCOMPARE(form.field->Text(), typed); // typing is not limited by Min and Max
    TCommonSpinButton* spin = form.field->SpinButton();
    QTest::mouseClick(up ? spin->UpArrow() : spin->DownArrow(), Qt::LeftButton);
    QCOMPARE(form.field->Text(), shown);
    QCOMPARE(form.field->Value(), shown.toLongLong());
}

void SpinEditTest::clampedValueLeavesTheValueAlone_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("clamped");
    QTest::newRow("0") << "0" << 1.0;
    QTest::newRow("1") << "1" << 1.0;
    QTest::newRow("100") << "100" << 100.0;
    QTest::newRow("255") << "255" << 255.0;
    QTest::newRow("300") << "300" << 255.0;
}

void SpinEditTest::clampedValueLeavesTheValueAlone()
{
    QFETCH(QString, typed);
    QFETCH(double, clamped);
    Form form;
    Type(form.field, typed);
    QCOMPARE(double(form.field->ClampedValue()), clamped);
    QCOMPARE(form.field->Text(), typed);
    QCOMPARE(double(form.field->Value()), typed.toDouble());
}

void SpinEditTest::stepDownWithNegativesAllowed()
{
    TSpinNvalEdit field;
    field.SetPrmtNegative(true);
    field.SetMin(-5);
    field.SetMax(5);
    field.SetIncrement(2);
    field.SetValue(0);
    field.StepDown();
    QCOMPARE(double(field.Value()), -2.0);
    field.StepDown();
    field.StepDown();
    QCOMPARE(double(field.Value()), -5.0);
    field.StepUp();
    QCOMPARE(double(field.Value()), -3.0);

    // Without negatives a step below zero lands on zero, even with Min above it.
    field.SetPrmtNegative(false);
    field.SetMin(3);
    field.SetValue(1);
    field.StepDown();
    QCOMPARE(double(field.Value()), 0.0);

    // Limits are not validated: with Max below Min, up goes to Max and down to Min.
    field.SetMin(10);
    field.SetMax(4);
    field.SetValue(7);
    field.StepUp();
    QCOMPARE(double(field.Value()), 4.0);
    field.SetValue(7);
    field.StepDown();
    QCOMPARE(double(field.Value()), 10.0);
    QCOMPARE(double(field.ClampedValue()), 4.0);
}

void SpinEditTest::readOnlyFieldDoesNotStep()
{
    Form form;
    form.field->SetValue(10);
    form.field->setReadOnly(true);
    QSignalSpy changes(form.field, &TNValEdit::OnChange);
    QTest::mouseClick(form.field->SpinButton()->UpArrow(), Qt::LeftButton);
    form.field->StepDown();
    QCOMPARE(double(form.field->Value()), 10.0);
    QCOMPARE(changes.count(), 0);
}

void SpinEditTest::stepsFireOnChangeOnlyWhenTheTextChanges()
{
    Form form;
    form.field->SetValue(254);
    QSignalSpy changes(form.field, &TNValEdit::OnChange);
    TTimerSpeedButton* up = form.field->SpinButton()->UpArrow();
    QTest::mouseClick(up, Qt::LeftButton);
    QCOMPARE(changes.count(), 1);
    QTest::mouseClick(up, Qt::LeftButton);
    QCOMPARE(form.field->Text(), QStringLiteral("255"));
    QCOMPARE(changes.count(), 1);
}

void SpinEditTest::holdingAnArrowRepeatsUpToMax()
{
    Form form;
    form.field->SetValue(10);
    TTimerSpeedButton* up = form.field->SpinButton()->UpArrow();
    QSignalSpy clicks(form.field->SpinButton(), &TCommonSpinButton::OnUpClick);

    QTest::mousePress(up, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(clicks.count() >= 3, 3000);
    QTest::mouseRelease(up, Qt::LeftButton);
    QCOMPARE(double(form.field->Value()), 10.0 + clicks.count());

    form.field->SetValue(250);
    QTest::mousePress(up, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(form.field->Value() >= 255, 5000);
    const int atMax = int(clicks.count());
    QTRY_VERIFY_WITH_TIMEOUT(clicks.count() >= atMax + 2, 3000);
    QTest::mouseRelease(up, Qt::LeftButton);
    QCOMPARE(form.field->Text(), QStringLiteral("255"));
}

void SpinEditTest::clickingAnArrowFocusesTheFieldAndStepsOnce()
{
    Form form;
    QVERIFY(QTest::qWaitForWindowActive(&form.window));
    form.field->SetValue(42);
    form.before->setFocus(Qt::TabFocusReason);
    QSignalSpy entered(form.field, &TNValEdit::OnEnter);

    QTest::mouseClick(form.field->SpinButton()->DownArrow(), Qt::LeftButton);
    QVERIFY(form.field->hasFocus());
    QCOMPARE(entered.count(), 1);
    QCOMPARE(form.field->Text(), QStringLiteral("41"));
    QVERIFY(!form.field->hasSelectedText());
    QCOMPARE(form.field->cursorPosition(), 2);

    // The next digit extends the number at its end.
    QTest::keyClick(form.field, Qt::Key_7);
    QCOMPARE(form.field->Text(), QStringLiteral("417"));
}

void SpinEditTest::upDownKeysStepOnlyWithoutArrowNext()
{
    Form form;
    QVERIFY(QTest::qWaitForWindowActive(&form.window));
    form.field->SetValue(20);

    // The program's fields move the focus with the arrow keys.
    form.field->setFocus(Qt::TabFocusReason);
    QTest::keyClick(form.field, Qt::Key_Down);
    QVERIFY(form.after->hasFocus());
    form.field->setFocus(Qt::TabFocusReason);
    QTest::keyClick(form.field, Qt::Key_Up);
    QVERIFY(form.before->hasFocus());
    QCOMPARE(double(form.field->Value()), 20.0);

    form.field->SetArrowNext(false);
    form.field->setFocus(Qt::TabFocusReason);
    QTest::keyClick(form.field, Qt::Key_Up);
    QTest::keyClick(form.field, Qt::Key_Up);
    QCOMPARE(double(form.field->Value()), 22.0);
    QTest::keyClick(form.field, Qt::Key_Down);
    QCOMPARE(double(form.field->Value()), 21.0);
    QVERIFY(form.field->hasFocus());
}

void SpinEditTest::spinButtonSitsInsideTheRightEdge()
{
    Form form;
    TSpinNvalEdit* field = form.field;
    QVERIFY(field->MinimumHeight() <= 22);
    QCOMPARE(field->size(), QSize(89, 22));
    TCommonSpinButton* spin = field->SpinButton();
    // Inside the field's two-pixel client edge: left 69, top 0, 15 x 17.
    QCOMPARE(spin->geometry().translated(-2, -2), QRect(69, 0, 15, 17));
    QCOMPARE(spin->UpArrow()->geometry(), QRect(0, 0, 15, 8));
    QCOMPARE(spin->DownArrow()->geometry(), QRect(0, 9, 15, 8));
    QVERIFY(spin->focusPolicy() == Qt::NoFocus);
    QCOMPARE(spin->FocusControl(), field);

    field->resize(120, 30);
    QCOMPARE(spin->geometry(), QRect(120 - 2 - 1 - 15, 2, 15, 30 - 5));
}

void SpinEditTest::textNeverRunsUnderTheArrows()
{
    Form form;
    form.field->SetMaxDigits(9);
    form.field->SetValue(123456789);
    const int arrowsLeft = form.field->SpinButton()->geometry().left();
    const QImage image = form.field->grab().toImage();

    // The digits are drawn, and they end left of the arrows: no ink in the strip just before them.
    auto inkIn = [&image](const QRect& area) {
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                if (qGray(image.pixel(x, y)) < 128)
                    return true;
            }
        }
        return false;
    };
    QVERIFY(inkIn(QRect(40, 4, arrowsLeft - 42, 14)));
    QVERIFY(!inkIn(QRect(arrowsLeft - 2, 4, 2, 14)));
}

void SpinEditTest::neverLowerThanMinimumHeight()
{
    Form form;
    const int minimum = form.field->MinimumHeight();
    const QFontMetrics metrics(form.field->font());
    const int h = metrics.height();
    QCOMPARE(minimum, 4 + h + qMin(QFontMetrics(QApplication::font()).height(), h) / 4 + 2);
    form.field->resize(89, 10);
    QCOMPARE(form.field->height(), minimum);

    // A larger font raises the minimum.
    QFont big = form.field->font();
    big.setPixelSize(30);
    form.field->setFont(big);
    QVERIFY(form.field->MinimumHeight() > minimum);
    QCOMPARE(form.field->height(), form.field->MinimumHeight());
}

QTEST_MAIN(SpinEditTest)
#include "qtest_spin_edit.moc"
