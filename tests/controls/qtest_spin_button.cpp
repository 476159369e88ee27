// TCommonSpinButton and its repeating arrows: geometry, clicks, auto-repeat on a
// real timer, keys and focus.

#include "controls/CommonSpin.h"
#include "controls/TimerSpeedButton.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <stdexcept>

class SpinButtonTest : public QObject
{
    Q_OBJECT
private slots:
    void neverNarrowerThanFifteen_data();
    void neverNarrowerThanFifteen();
    void oddHeightLeavesAGap_data();
    void oddHeightLeavesAGap();
    void shortClickStepsOnceOnRelease();
    void holdingRepeatsAfter300ThenEvery50();
    void releaseAwayFromTheArrowGivesNoStep();
    void draggingOffPausesTheRepeat();
    void plainTimerButtonDoesNotRepeat();
    void aRepeatThatRaisesStopsTheTimer();
    void keysClickTheArrowsAndMoveTheFocusRect();
    void withoutTabStopTheActiveArrowStays();
    void pressingAnArrowFocusesTheFocusControl();
    void focusControlIsForgottenWhenDestroyed();
    void disabledSpinButtonDoesNotClick();
};

void SpinButtonTest::neverNarrowerThanFifteen_data()
{
    QTest::addColumn<int>("asked");
    QTest::addColumn<int>("expected");
    QTest::newRow("0") << 0 << 15;
    QTest::newRow("10") << 10 << 15;
    QTest::newRow("14") << 14 << 15;
    QTest::newRow("15") << 15 << 15;
    QTest::newRow("31") << 31 << 31;
}

void SpinButtonTest::neverNarrowerThanFifteen()
{
    QFETCH(int, asked);
    QFETCH(int, expected);
    TCommonSpinButton spin;
    QCOMPARE(spin.size(), QSize(20, 25));
    spin.show();
    spin.setGeometry(5, 6, asked, 25);
    QCOMPARE(spin.geometry(), QRect(5, 6, expected, 25));
    QCOMPARE(spin.UpArrow()->width(), expected);
    QCOMPARE(spin.DownArrow()->width(), expected);
    spin.resize(asked, 30);
    QCOMPARE(spin.width(), expected);
}

void SpinButtonTest::oddHeightLeavesAGap_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<QRect>("up");
    QTest::addColumn<QRect>("down");
    QTest::newRow("17") << 17 << QRect(0, 0, 15, 8) << QRect(0, 9, 15, 8);
    QTest::newRow("16") << 16 << QRect(0, 0, 15, 8) << QRect(0, 8, 15, 8);
    QTest::newRow("25") << 25 << QRect(0, 0, 15, 12) << QRect(0, 13, 15, 12);
    QTest::newRow("1") << 1 << QRect(0, 0, 15, 0) << QRect(0, 1, 15, 0);
}

void SpinButtonTest::oddHeightLeavesAGap()
{
    QFETCH(int, height);
    QFETCH(QRect, up);
    QFETCH(QRect, down);
    TCommonSpinButton spin;
    spin.show();
    spin.resize(15, height);
    QCOMPARE(spin.UpArrow()->geometry(), up);
    QCOMPARE(spin.DownArrow()->geometry(), down);
}

void SpinButtonTest::shortClickStepsOnceOnRelease()
{
    TCommonSpinButton spin;
    spin.show();
    QSignalSpy ups(&spin, &TCommonSpinButton::OnUpClick);
    QSignalSpy downs(&spin, &TCommonSpinButton::OnDownClick);

    QTest::mousePress(spin.UpArrow(), Qt::LeftButton);
    QCOMPARE(ups.count(), 0);
    QTest::mouseRelease(spin.UpArrow(), Qt::LeftButton);
    QCOMPARE(ups.count(), 1);
    QVERIFY(!spin.UpArrow()->RepeatTimer()->isActive());

    QTest::mouseClick(spin.DownArrow(), Qt::LeftButton);
    QCOMPARE(downs.count(), 1);
    QCOMPARE(ups.count(), 1);
}

void SpinButtonTest::holdingRepeatsAfter300ThenEvery50()
{
    TCommonSpinButton spin;
    spin.show();
    QSignalSpy ups(&spin, &TCommonSpinButton::OnUpClick);

    QTest::mousePress(spin.UpArrow(), Qt::LeftButton);
    QTimer* timer = spin.UpArrow()->RepeatTimer();
    QVERIFY(timer);
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), TTimerSpeedButton::FirstRepeatDelay);
    QCOMPARE(TTimerSpeedButton::FirstRepeatDelay, 300);
    QCOMPARE(TTimerSpeedButton::RepeatInterval, 50);
    // Every repeat is a tick of that timer, never one of its own: the pace is the timer's, told without a clock.
    QSignalSpy ticks(timer, &QTimer::timeout);

    QTRY_VERIFY_WITH_TIMEOUT(ups.count() >= 1, 3000);
    QCOMPARE(ups.count(), ticks.count());
    QCOMPARE(timer->interval(), TTimerSpeedButton::RepeatInterval);

    QTRY_VERIFY_WITH_TIMEOUT(ups.count() >= 4, 3000);
    const int repeats = int(ups.count());
    QCOMPARE(repeats, int(ticks.count()));

    QTest::mouseRelease(spin.UpArrow(), Qt::LeftButton);
    QCOMPARE(ups.count(), repeats + 1); // one more on release over the arrow
    QVERIFY(!timer->isActive());

    // A new press starts over with the long first delay.
    QTest::mousePress(spin.UpArrow(), Qt::LeftButton);
    QCOMPARE(timer->interval(), TTimerSpeedButton::FirstRepeatDelay);
    QTest::mouseRelease(spin.UpArrow(), Qt::LeftButton);
}

void SpinButtonTest::releaseAwayFromTheArrowGivesNoStep()
{
    TCommonSpinButton spin;
    spin.show();
    QSignalSpy ups(&spin, &TCommonSpinButton::OnUpClick);
    QTest::mousePress(spin.UpArrow(), Qt::LeftButton);
    QTest::mouseMove(spin.UpArrow(), QPoint(60, 60));
    QTest::mouseRelease(spin.UpArrow(), Qt::LeftButton, {}, QPoint(60, 60));
    QCOMPARE(ups.count(), 0);
    QVERIFY(!spin.UpArrow()->RepeatTimer()->isActive());
}

void SpinButtonTest::draggingOffPausesTheRepeat()
{
    TCommonSpinButton spin;
    spin.show();
    QSignalSpy ups(&spin, &TCommonSpinButton::OnUpClick);
    QTest::mousePress(spin.UpArrow(), Qt::LeftButton);
    QTest::mouseMove(spin.UpArrow(), QPoint(60, 60));
    QSignalSpy ticks(spin.UpArrow()->RepeatTimer(), &QTimer::timeout);

    QTRY_VERIFY_WITH_TIMEOUT(ticks.count() >= 3, 3000);
    QCOMPARE(ups.count(), 0);
    QVERIFY(spin.UpArrow()->RepeatTimer()->isActive());

    QTest::mouseMove(spin.UpArrow(), QPoint(3, 3));
    QTRY_VERIFY_WITH_TIMEOUT(ups.count() >= 1, 3000);
    QTest::mouseRelease(spin.UpArrow(), Qt::LeftButton, {}, QPoint(3, 3));
    QVERIFY(!spin.UpArrow()->RepeatTimer()->isActive());
}

void SpinButtonTest::plainTimerButtonDoesNotRepeat()
{
    QWidget form;
    auto* arrow = new TTimerSpeedButton(&form);
    arrow->SetStyle(clsScrollUp);
    form.show();
    QTest::mousePress(arrow, Qt::LeftButton);
    QVERIFY(!arrow->RepeatTimer());
    QTest::mouseRelease(arrow, Qt::LeftButton);
}

void SpinButtonTest::aRepeatThatRaisesStopsTheTimer()
{
    TCommonSpinButton spin;
    spin.show();
    int calls = 0;
    connect(&spin, &TCommonSpinButton::OnUpClick, &spin, [&calls] {
        ++calls;
        throw std::runtime_error("step failed");
    });
    QTest::mousePress(spin.UpArrow(), Qt::LeftButton);
    bool raised = false;
    QElapsedTimer clock;
    clock.start();
    while (!raised && clock.elapsed() < 5000) {
        try {
            QTest::qWait(10);
        } catch (const std::runtime_error&) {
            raised = true;
        }
    }
    QVERIFY(raised);
    QCOMPARE(calls, 1);
    QVERIFY(!spin.UpArrow()->RepeatTimer()->isActive());
    // Abandon the press without a release over the arrow, which would step again.
    QTest::mouseRelease(spin.UpArrow(), Qt::LeftButton, {}, QPoint(60, 60));
}

void SpinButtonTest::keysClickTheArrowsAndMoveTheFocusRect()
{
    QWidget form;
    auto* spin = new TCommonSpinButton(&form);
    spin->setFocusPolicy(Qt::StrongFocus);
    auto* other = new QLineEdit(&form);
    other->move(40, 0);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QSignalSpy ups(spin, &TCommonSpinButton::OnUpClick);
    QSignalSpy downs(spin, &TCommonSpinButton::OnDownClick);

    spin->setFocus(Qt::TabFocusReason);
    QVERIFY(spin->hasFocus());
    QCOMPARE(spin->ActiveArrow(), spin->UpArrow());
    QVERIFY(spin->UpArrow()->ShowFocusRect());
    QVERIFY(!spin->DownArrow()->ShowFocusRect());

    QTest::keyClick(spin, Qt::Key_Down);
    QCOMPARE(downs.count(), 1);
    QCOMPARE(spin->ActiveArrow(), spin->DownArrow());
    QVERIFY(spin->DownArrow()->ShowFocusRect());
    QVERIFY(!spin->UpArrow()->ShowFocusRect());

    QTest::keyClick(spin, Qt::Key_Space);
    QCOMPARE(downs.count(), 2);
    QCOMPARE(ups.count(), 0);

    QTest::keyClick(spin, Qt::Key_Up);
    QCOMPARE(ups.count(), 1);
    QCOMPARE(spin->ActiveArrow(), spin->UpArrow());

    QTest::keyClick(spin, Qt::Key_A);
    QCOMPARE(ups.count() + downs.count(), 3);

    other->setFocus(Qt::TabFocusReason);
    QVERIFY(!spin->UpArrow()->ShowFocusRect());
    QVERIFY(!spin->DownArrow()->ShowFocusRect());

    // A mouse press makes its arrow the active one and takes the focus.
    QTest::mouseClick(spin->DownArrow(), Qt::LeftButton);
    QVERIFY(spin->hasFocus());
    QCOMPARE(spin->ActiveArrow(), spin->DownArrow());
    QVERIFY(spin->DownArrow()->ShowFocusRect());
}

void SpinButtonTest::withoutTabStopTheActiveArrowStays()
{
    TCommonSpinButton spin;
    spin.show();
    QSignalSpy downs(&spin, &TCommonSpinButton::OnDownClick);
    QTest::keyClick(&spin, Qt::Key_Down);
    QCOMPARE(downs.count(), 1);
    QCOMPARE(spin.ActiveArrow(), spin.UpArrow());
    QTest::mouseClick(spin.DownArrow(), Qt::LeftButton);
    QCOMPARE(spin.ActiveArrow(), spin.UpArrow());
    QVERIFY(!spin.hasFocus());
}

void SpinButtonTest::pressingAnArrowFocusesTheFocusControl()
{
    QWidget form;
    auto* target = new QLineEdit(&form);
    auto* other = new QLineEdit(&form);
    other->move(0, 30);
    auto* spin = new TCommonSpinButton(&form);
    spin->move(200, 0);
    spin->SetFocusControl(target);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    other->setFocus(Qt::TabFocusReason);
    QSignalSpy ups(spin, &TCommonSpinButton::OnUpClick);

    QTest::mousePress(spin->UpArrow(), Qt::LeftButton);
    QVERIFY(target->hasFocus());
    QTest::mouseRelease(spin->UpArrow(), Qt::LeftButton);
    QCOMPARE(ups.count(), 1);

    // The right button neither moves the focus nor clicks.
    other->setFocus(Qt::TabFocusReason);
    QTest::mouseClick(spin->UpArrow(), Qt::RightButton);
    QVERIFY(other->hasFocus());
    QCOMPARE(ups.count(), 1);
}

void SpinButtonTest::focusControlIsForgottenWhenDestroyed()
{
    QWidget form;
    auto* target = new QLineEdit(&form);
    auto* spin = new TCommonSpinButton(&form);
    spin->SetFocusControl(target);
    form.show();
    delete target;
    QCOMPARE(spin->FocusControl(), nullptr);
    QSignalSpy ups(spin, &TCommonSpinButton::OnUpClick);
    QTest::mouseClick(spin->UpArrow(), Qt::LeftButton);
    QCOMPARE(ups.count(), 1);
}

void SpinButtonTest::disabledSpinButtonDoesNotClick()
{
    TCommonSpinButton spin;
    spin.show();
    spin.setEnabled(false);
    QSignalSpy ups(&spin, &TCommonSpinButton::OnUpClick);
    QTest::mouseClick(spin.UpArrow(), Qt::LeftButton);
    QCOMPARE(ups.count(), 0);
    QVERIFY(!spin.UpArrow()->RepeatTimer());
}

QTEST_MAIN(SpinButtonTest)
#include "qtest_spin_button.moc"
