// TCommonButton: the check, radio and speed-button group rules, and what each
// style and state paints.

#include "controls/CommonButton.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

TCommonButton* MakeButton(QWidget* parent, TComBtnStyle style, int group = 0, const QRect& geometry = {0, 0, 23, 22})
{
    auto* b = new TCommonButton(parent);
    b->SetStyle(style);
    b->SetGroupIndex(group);
    b->setGeometry(geometry);
    return b;
}

QImage Render(TCommonButton* b)
{
    return b->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Bounding box of the pure red pixels, where the test glyph was drawn.
QRect RedArea(const QImage& image)
{
    QRect area;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == qRgb(255, 0, 0))
                area |= QRect(x, y, 1, 1);
        }
    }
    return area;
}

} // namespace

class ButtonTest : public QObject
{
    Q_OBJECT
private slots:
    void radioClickUnchecksOnlyItsGroupOnItsParent();
    void radioCheckedFromCodeFollowsTheGroupRules();
    void checkStyleTogglesOnEachClick();
    void checkedIsIgnoredOutsideToggleStyles_data();
    void checkedIsIgnoredOutsideToggleStyles();
    void styleChangeClearsCheckedUnlessToggle_data();
    void styleChangeClearsCheckedUnlessToggle();
    void releaseAwayFromTheButtonDoesNotClick();
    void groupedSpeedButtonsStayDownExclusively();
    void disabledButtonIgnoresTheMouse();
    void everyStylePaintsItsOwnPicture();
    void statesChangeThePicture();
    void flatButtonTracksTheHoveringPointer();
    void glyphLayout_data();
    void glyphLayout();
};

void ButtonTest::radioClickUnchecksOnlyItsGroupOnItsParent()
{
    QWidget form;
    QWidget otherParent(&form);
    TCommonButton* r1 = MakeButton(&form, clsRadioButton, 1);
    TCommonButton* r2 = MakeButton(&form, clsRadioButton, 1);
    TCommonButton* r3 = MakeButton(&form, clsRadioButton, 1);
    TCommonButton* otherGroup = MakeButton(&form, clsRadioButton, 2);
    TCommonButton* elsewhere = MakeButton(&otherParent, clsRadioButton, 1);
    TCommonButton* check = MakeButton(&form, clsCheckButton, 1);
    r1->SetChecked(true);
    otherGroup->SetChecked(true);
    elsewhere->SetChecked(true);
    check->SetChecked(true);
    form.show();

    QSignalSpy clicks(r2, &TCommonButton::OnClick);
    QTest::mouseClick(r2, Qt::LeftButton);
    QCOMPARE(clicks.count(), 1);
    QVERIFY(r2->Checked());
    QVERIFY(!r1->Checked());
    QVERIFY(!r3->Checked());
    QVERIFY(otherGroup->Checked());
    QVERIFY(elsewhere->Checked());
    QVERIFY(check->Checked());

    // Clicking the checked one keeps it checked and still reports the click.
    QTest::mouseClick(r2, Qt::LeftButton);
    QCOMPARE(clicks.count(), 2);
    QVERIFY(r2->Checked());
}

void ButtonTest::radioCheckedFromCodeFollowsTheGroupRules()
{
    QWidget form;
    TCommonButton* r1 = MakeButton(&form, clsRadioButton);
    TCommonButton* r2 = MakeButton(&form, clsRadioButton);
    r1->SetChecked(true);
    r2->SetChecked(true);
    QVERIFY(!r1->Checked());
    QVERIFY(r2->Checked());

    // A radio button is unchecked only by checking another of its group.
    r2->SetChecked(false);
    QVERIFY(r2->Checked());

    r1->UncheckGroup();
    QVERIFY(!r2->Checked());

    // Without a parent there is no group to uncheck.
    TCommonButton orphan;
    orphan.SetStyle(clsRadioButton);
    orphan.SetChecked(true);
    QVERIFY(orphan.Checked());
}

void ButtonTest::checkStyleTogglesOnEachClick()
{
    QWidget form;
    TCommonButton* check = MakeButton(&form, clsCheckButton);
    form.show();
    QSignalSpy clicks(check, &TCommonButton::OnClick);
    bool checkedSeenByHandler = false;
    connect(check, &TCommonButton::OnClick, &form, [&] { checkedSeenByHandler = check->Checked(); });

    QTest::mouseClick(check, Qt::LeftButton);
    QVERIFY(check->Checked());
    QVERIFY(checkedSeenByHandler); // the click handler sees the new state
    QTest::mouseClick(check, Qt::LeftButton);
    QVERIFY(!check->Checked());
    QCOMPARE(clicks.count(), 2);

    check->Click();
    QVERIFY(check->Checked());
}

void ButtonTest::checkedIsIgnoredOutsideToggleStyles_data()
{
    QTest::addColumn<int>("style");
    for (int s = clsNormalButton; s <= clsSizeGrip; ++s) {
        if (s != clsCheckButton && s != clsRadioButton)
            QTest::addRow("style %d", s) << s;
    }
}

void ButtonTest::checkedIsIgnoredOutsideToggleStyles()
{
    QFETCH(int, style);
    QWidget form;
    TCommonButton* b = MakeButton(&form, static_cast<TComBtnStyle>(style));
    b->SetChecked(true);
    QVERIFY(!b->Checked());
    b->Click();
    QVERIFY(!b->Checked());
}

void ButtonTest::styleChangeClearsCheckedUnlessToggle_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<bool>("staysChecked");
    QTest::newRow("check to normal") << int(clsCheckButton) << int(clsNormalButton) << false;
    QTest::newRow("check to size grip") << int(clsCheckButton) << int(clsSizeGrip) << false;
    QTest::newRow("radio to scroll up") << int(clsRadioButton) << int(clsScrollUp) << false;
    QTest::newRow("check to radio") << int(clsCheckButton) << int(clsRadioButton) << true;
    QTest::newRow("radio to check") << int(clsRadioButton) << int(clsCheckButton) << true;
}

void ButtonTest::styleChangeClearsCheckedUnlessToggle()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(bool, staysChecked);
    QWidget form;
    TCommonButton* b = MakeButton(&form, static_cast<TComBtnStyle>(from));
    b->SetChecked(true);
    QVERIFY(b->Checked());
    b->SetStyle(static_cast<TComBtnStyle>(to));
    QCOMPARE(b->Checked(), staysChecked);
}

void ButtonTest::releaseAwayFromTheButtonDoesNotClick()
{
    QWidget form;
    TCommonButton* b = MakeButton(&form, clsCheckButton);
    form.show();
    QSignalSpy clicks(b, &TCommonButton::OnClick);

    QTest::mousePress(b, Qt::LeftButton);
    QCOMPARE(b->State(), TCommonButton::ButtonState::Down);
    QTest::mouseMove(b, QPoint(40, 40));
    QCOMPARE(b->State(), TCommonButton::ButtonState::Up);
    QTest::mouseMove(b, QPoint(3, 3));
    QCOMPARE(b->State(), TCommonButton::ButtonState::Down);
    QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(40, 40));
    QCOMPARE(clicks.count(), 0);
    QVERIFY(!b->Checked());
    QCOMPARE(b->State(), TCommonButton::ButtonState::Up);

    // Only the left button clicks.
    QTest::mouseClick(b, Qt::RightButton);
    QCOMPARE(clicks.count(), 0);
}

void ButtonTest::groupedSpeedButtonsStayDownExclusively()
{
    QWidget form;
    TCommonButton* a = MakeButton(&form, clsNormalButton, 3);
    TCommonButton* b = MakeButton(&form, clsNormalButton, 3);
    TCommonButton* free = MakeButton(&form, clsNormalButton, 0);
    form.show();

    QTest::mouseClick(a, Qt::LeftButton);
    QVERIFY(a->Down());
    QCOMPARE(a->State(), TCommonButton::ButtonState::Exclusive);
    QTest::mouseClick(b, Qt::LeftButton);
    QVERIFY(b->Down());
    QVERIFY(!a->Down());
    QCOMPARE(a->State(), TCommonButton::ButtonState::Up);

    // The last one down cannot be released unless the group allows all up.
    QTest::mouseClick(b, Qt::LeftButton);
    QVERIFY(b->Down());
    a->SetAllowAllUp(true);
    QTest::mouseClick(b, Qt::LeftButton);
    QVERIFY(!b->Down());

    // Without a group a button always pops up again.
    QTest::mouseClick(free, Qt::LeftButton);
    free->SetDown(true);
    QVERIFY(!free->Down());
    QCOMPARE(free->State(), TCommonButton::ButtonState::Up);
}

void ButtonTest::disabledButtonIgnoresTheMouse()
{
    QWidget form;
    TCommonButton* b = MakeButton(&form, clsCheckButton);
    form.show();
    QSignalSpy clicks(b, &TCommonButton::OnClick);
    b->setEnabled(false);
    QCOMPARE(b->State(), TCommonButton::ButtonState::Disabled);
    QTest::mouseClick(b, Qt::LeftButton);
    QCOMPARE(clicks.count(), 0);
    QVERIFY(!b->Checked());
    b->setEnabled(true);
    QCOMPARE(b->State(), TCommonButton::ButtonState::Up);
}

void ButtonTest::everyStylePaintsItsOwnPicture()
{
    QWidget form;
    form.resize(100, 100);
    QList<QImage> pictures;
    for (int s = clsNormalButton; s <= clsSizeGrip; ++s) {
        TCommonButton* b = MakeButton(&form, static_cast<TComBtnStyle>(s), 0, QRect(0, 0, 18, 16));
        pictures.append(Render(b));
        delete b;
    }
    for (int i = 0; i < pictures.size(); ++i) {
        for (int j = i + 1; j < pictures.size(); ++j)
            QVERIFY2(pictures[i] != pictures[j],
                     qPrintable(QStringLiteral("styles %1 and %2 look alike").arg(i).arg(j)));
    }
}

void ButtonTest::statesChangeThePicture()
{
    QWidget form;
    for (int s = clsNormalButton; s <= clsSizeGrip; ++s) {
        const auto style = static_cast<TComBtnStyle>(s);
        TCommonButton* b = MakeButton(&form, style, 0, QRect(0, 0, 18, 16));
        const QImage normal = Render(b);
        b->setEnabled(false);
        if (s != clsSizeGrip)
            QVERIFY2(Render(b) != normal, qPrintable(QStringLiteral("style %1 disabled").arg(s)));
        b->setEnabled(true);
        QCOMPARE(Render(b), normal);
        if (style == clsCheckButton || style == clsRadioButton) {
            b->SetChecked(true);
            QVERIFY2(Render(b) != normal, qPrintable(QStringLiteral("style %1 checked").arg(s)));
            b->SetChecked(false);
            b->UncheckGroup();
        } else if (style != clsSizeGrip) {
            b->SetGroupIndex(1);
            b->SetDown(true);
            QVERIFY2(Render(b) != normal, qPrintable(QStringLiteral("style %1 down").arg(s)));
            b->SetAllowAllUp(true);
            b->SetDown(false);
            b->SetFlat(true);
            QVERIFY2(Render(b) != normal, qPrintable(QStringLiteral("style %1 flat").arg(s)));
        }
        delete b;
    }
}

void ButtonTest::flatButtonTracksTheHoveringPointer()
{
    QWidget form;
    TCommonButton* b = MakeButton(&form, clsNormalButton, 0, QRect(20, 20, 30, 20));
    form.resize(120, 120);
    b->SetFlat(true);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTest::mouseMove(&form, QPoint(100, 100));
    QTRY_VERIFY(!b->MouseInControl());
    const QImage resting = Render(b);
    QTest::mouseMove(b, QPoint(5, 5));
    QTRY_VERIFY(b->MouseInControl());
    const QImage hot = Render(b);
    QVERIFY(hot != resting);
    QTest::mousePress(b, Qt::LeftButton);
    QVERIFY(Render(b) != hot);
    QTest::mouseRelease(b, Qt::LeftButton);
    QTest::mouseMove(&form, QPoint(100, 100));
    QTRY_VERIFY(!b->MouseInControl());
    QCOMPARE(Render(b), resting);

    // A size grip is never flat.
    b->SetStyle(clsSizeGrip);
    QVERIFY(!b->Flat());
}

void ButtonTest::glyphLayout_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("margin");
    QTest::addColumn<QPoint>("glyphAt");
    // 60 x 30 button, 8 x 8 glyph, no caption: centred, or Margin + 2 from its edge.
    QTest::newRow("left centred") << int(blGlyphLeft) << -1 << QPoint(26, 11);
    QTest::newRow("right centred") << int(blGlyphRight) << -1 << QPoint(26, 11);
    QTest::newRow("top centred") << int(blGlyphTop) << -1 << QPoint(26, 11);
    QTest::newRow("left margin 0") << int(blGlyphLeft) << 0 << QPoint(2, 11);
    QTest::newRow("left margin 5") << int(blGlyphLeft) << 5 << QPoint(7, 11);
    QTest::newRow("right margin 0") << int(blGlyphRight) << 0 << QPoint(50, 11);
    QTest::newRow("top margin 1") << int(blGlyphTop) << 1 << QPoint(26, 3);
    QTest::newRow("bottom margin 0") << int(blGlyphBottom) << 0 << QPoint(26, 20);
}

void ButtonTest::glyphLayout()
{
    QFETCH(int, layout);
    QFETCH(int, margin);
    QFETCH(QPoint, glyphAt);
    QWidget form;
    TCommonButton* b = MakeButton(&form, clsNormalButton, 1, QRect(0, 0, 60, 30));
    QPixmap glyph(8, 8);
    glyph.fill(Qt::red);
    b->SetGlyph(glyph);
    b->SetLayout(static_cast<TButtonLayout>(layout));
    b->SetMargin(margin);
    QCOMPARE(RedArea(Render(b)), QRect(glyphAt, QSize(8, 8)));

    // Pressed, glyph and caption move one pixel right and down (and stay clipped inside the edge).
    b->SetDown(true);
    QCOMPARE(RedArea(Render(b)).topLeft(), glyphAt + QPoint(1, 1));
    b->SetAllowAllUp(true);
    b->SetDown(false);

    // A caption beside the glyph shifts the centred group by half its width and the gap.
    b->SetCaption(QStringLiteral("Go"));
    b->SetSpacing(4);
    const int text = b->fontMetrics().size(Qt::TextShowMnemonic, QStringLiteral("Go")).width();
    const QRect withCaption = RedArea(Render(b));
    if (margin < 0 && layout == blGlyphLeft)
        QCOMPARE(withCaption.left(), (60 - (8 + 5 + text)) / 2);
    else if (margin < 0 && layout == blGlyphRight)
        QCOMPARE(withCaption.left(), (60 - (8 + 5 + text)) / 2 + text + 5);
    else if (margin < 0)
        QCOMPARE(withCaption.left(), glyphAt.x()); // stacked: still centred across
    else
        QCOMPARE(withCaption.topLeft(), glyphAt);
}

QTEST_MAIN(ButtonTest)
#include "qtest_button.moc"
