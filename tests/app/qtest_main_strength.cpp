#include "ClipboardEraser.h"
#include "StrengthBar.h"
#include "qtest_main_harness.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QTimer>

#include <chrono>

// The strength bar under the password field, and the clipboard that forgets a copied password.
class MainStrengthTest : public QObject
{
    Q_OBJECT

private slots:
    void barSitsInTheGapUnderThePasswordField();
    void barFollowsTheRulesBeforeAnythingIsGenerated();
    void barBands_data();
    void barBands();

    void clearChoicesAreExclusiveAndNeverByDefault();
    void clearsAfterTheTimeNotBefore();
    void leavesWhatTheUserCopiedMeanwhile();
    void aNewCopyRestartsTheTime();
    void closingClearsAtOnceOnlyOurPassword();
    void anEmptyPasswordLeavesTheUsersClipboardAlone();
    void theChoiceGoesToAndComesFromThePreferences();
    // Last: it runs the application's event loop to its end.
    void quittingWithoutClosingClearsToo();
};

namespace {
using namespace std::chrono_literals;

// One second of the clearing time lasts this long in the tests.
constexpr auto Second = 20ms;

TStrengthBar* Bar(const MainHarness& h)
{
    return h.Get<TStrengthBar>("barStrength");
}

QAction* ClearAfter(const MainHarness& h, int seconds)
{
    return h.Get<QAction>(qPrintable(QStringLiteral("mnuClearAfter%1").arg(seconds)));
}

TfrmMain* StartWithClearing(MainHarness& h, int seconds)
{
    TfrmMain* w = h.Start();
    w->Clipboard().SetSecondLength(Second);
    ClearAfter(h, seconds)->trigger();
    return w;
}

QString Clipboard()
{
    return QGuiApplication::clipboard()->text();
}
} // namespace

void MainStrengthTest::barSitsInTheGapUnderThePasswordField()
{
    MainHarness h;
    h.Start();
    const QRect bar = Bar(h)->geometry();
    const QRect field = h.Edit("txtPassword")->geometry();
    const QRect group = h.Get<QWidget>("grpNum")->geometry();
    QCOMPARE(bar.left(), field.left());
    QCOMPARE(bar.width(), field.width());
    QVERIFY(bar.top() > field.bottom());
    QVERIFY(bar.bottom() < group.top());
    QCOMPARE(group.top(), 88); // the design's positions stay
    QCOMPARE(Bar(h)->focusPolicy(), Qt::NoFocus);
}

void MainStrengthTest::barFollowsTheRulesBeforeAnythingIsGenerated()
{
    MainHarness h;
    h.Start();
    // A new document: 8 characters from 62.
    QCOMPARE(Bar(h)->toolTip(), QStringLiteral("強度: 約 47 ビット以上"));
    QCOMPARE(Bar(h)->accessibleDescription(), Bar(h)->toolTip());
    QVERIFY(h.Edit("txtPassword")->text().isEmpty());

    Click(h.Check("chkKind3")); // symbols on: 8 from 95
    QCOMPARE(Bar(h)->toolTip(), QStringLiteral("強度: 約 52 ビット以上"));

    Click(h.Check("chkKind1"));
    Click(h.Check("chkKind2"));
    Click(h.Check("chkKind3")); // every kind off: nothing can be drawn
    QCOMPARE(Bar(h)->toolTip(), QStringLiteral("強度: 0 ビット"));
    QCOMPARE(Bar(h)->FillFraction(), 0.0);

    // Loading a document shows its strength too.
    h.prompts.answers.push_back(Prompts::Button::No); // the rules above are not kept
    OptionRecord strong;
    strong.FixNumber = 20;
    strong.Mark = true;
    QVERIFY(h.w->LoadDocument(h.Document(QStringLiteral("strong.SvT"), strong)));
    QCOMPARE(Bar(h)->toolTip(), QStringLiteral("強度: 約 131 ビット以上"));
    QCOMPARE(Bar(h)->FillFraction(), 1.0);
}

void MainStrengthTest::barBands_data()
{
    QTest::addColumn<double>("bits");
    QTest::addColumn<QColor>("colour");
    const QColor red = TStrengthBar::BandColor(0), orange = TStrengthBar::BandColor(40),
                 yellowGreen = TStrengthBar::BandColor(64), green = TStrengthBar::BandColor(96);
    QTest::newRow("0") << 0.0 << red;
    QTest::newRow("39.9") << 39.9 << red;
    QTest::newRow("40") << 40.0 << orange;
    QTest::newRow("63.9") << 63.9 << orange;
    QTest::newRow("64") << 64.0 << yellowGreen;
    QTest::newRow("95.9") << 95.9 << yellowGreen;
    QTest::newRow("96") << 96.0 << green;
    QTest::newRow("300") << 300.0 << green;
    QVERIFY(red != orange && orange != yellowGreen && yellowGreen != green && red.red() > red.green() &&
            green.green() > green.red());
}

void MainStrengthTest::barBands()
{
    QFETCH(double, bits);
    QFETCH(QColor, colour);
    TStrengthBar bar;
    bar.SetStrength(bits);
    QCOMPARE(bar.FillColor(), colour);
    QCOMPARE(bar.FillFraction(), std::min(bits / 128, 1.0));
}

void MainStrengthTest::clearChoicesAreExclusiveAndNeverByDefault()
{
    MainHarness h;
    h.Start();
    QMenu* submenu = h.Get<QMenu>("mnuClipboardClear");
    QCOMPARE(submenu->title(), QStringLiteral("クリップボードの自動消去"));
    QVERIFY(h.Get<QMenu>("Edit1")->actions().contains(submenu->menuAction()));
    QStringList captions;
    for (QAction* choice : submenu->actions())
        captions << choice->text();
    QCOMPARE(captions, (QStringList{"しない", "10 秒後", "30 秒後", "1 分後", "5 分後"}));
    QVERIFY(ClearAfter(h, 0)->isChecked());
    ClearAfter(h, 30)->trigger();
    QVERIFY(ClearAfter(h, 30)->isChecked());
    QVERIFY(!ClearAfter(h, 0)->isChecked());
    QCOMPARE(h.w->Clipboard().DelaySeconds(), 30);
}

void MainStrengthTest::clearsAfterTheTimeNotBefore()
{
    MainHarness h;
    StartWithClearing(h, 10);
    Click(h.Button("cmdMake"));
    const QString password = h.Edit("txtPassword")->text();
    QCOMPARE(Clipboard(), password);
    QTest::qWait(static_cast<int>((Second * 5).count()));
    QCOMPARE(Clipboard(), password); // half the time: still there
    QTRY_COMPARE_WITH_TIMEOUT(Clipboard(), QString(), 2000);
    QCOMPARE(h.Edit("txtPassword")->text(), password); // the field keeps it
}

void MainStrengthTest::leavesWhatTheUserCopiedMeanwhile()
{
    MainHarness h;
    StartWithClearing(h, 10);
    Click(h.Button("cmdMake"));
    QGuiApplication::clipboard()->setText(QStringLiteral("the user's own text"));
    QTRY_VERIFY_WITH_TIMEOUT(!h.w->Clipboard().Pending(), 2000);
    QCOMPARE(Clipboard(), QStringLiteral("the user's own text"));
}

void MainStrengthTest::aNewCopyRestartsTheTime()
{
    MainHarness h;
    StartWithClearing(h, 10);
    h.Action("mnuMake2Copy")->setChecked(false);
    Click(h.Button("cmdMake"));
    h.Action("actCopy")->trigger();
    QTest::qWait(static_cast<int>((Second * 6).count()));
    h.Action("actCopy")->trigger(); // the time starts again
    QTest::qWait(static_cast<int>((Second * 6).count()));
    QCOMPARE(Clipboard(), h.Edit("txtPassword")->text());
    QTRY_COMPARE_WITH_TIMEOUT(Clipboard(), QString(), 2000);
}

void MainStrengthTest::closingClearsAtOnceOnlyOurPassword()
{
    {
        MainHarness h;
        StartWithClearing(h, 300);
        Click(h.Button("cmdMake"));
        QVERIFY(!Clipboard().isEmpty());
        QVERIFY(h.w->close());
        QCOMPARE(Clipboard(), QString());
    }
    {
        MainHarness h;
        StartWithClearing(h, 0); // never: the password stays, also after the program
        Click(h.Button("cmdMake"));
        QVERIFY(!h.w->Clipboard().Pending());
        QVERIFY(h.w->close());
        QCOMPARE(Clipboard(), h.Edit("txtPassword")->text());
    }
    {
        MainHarness h;
        StartWithClearing(h, 300);
        Click(h.Button("cmdMake"));
        QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
        QVERIFY(h.w->close());
        QCOMPARE(Clipboard(), QStringLiteral("kept"));
    }
}

void MainStrengthTest::theChoiceGoesToAndComesFromThePreferences()
{
    MainHarness h;
    h.Start();
    ClearAfter(h, 60)->trigger();
    QVERIFY(h.w->close());
    QCOMPARE(ReadMainPrefs(h.prefs).ClipboardClearSeconds, 60);

    ProfileFile(NativePath(h.prefs)).WriteInt("Main", "ClipboardClearSeconds", 45);
    h.w.reset();
    h.Start();
    QVERIFY(ClearAfter(h, 0)->isChecked()); // an odd value reads as never
    QCOMPARE(h.w->Clipboard().DelaySeconds(), 0);

    ProfileFile(NativePath(h.prefs)).WriteInt("Main", "ClipboardClearSeconds", 300);
    h.w.reset();
    h.Start();
    QVERIFY(ClearAfter(h, 300)->isChecked());
    QCOMPARE(h.w->Clipboard().DelaySeconds(), 300);
}

void MainStrengthTest::anEmptyPasswordLeavesTheUsersClipboardAlone()
{
    MainHarness h;
    StartWithClearing(h, 10);
    Click(h.Check("chkKind1"));
    Click(h.Check("chkKind2")); // nothing can be drawn
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    QGuiApplication::clipboard()->setImage(image);
    Click(h.Button("cmdMake"));
    QVERIFY(h.Edit("txtPassword")->text().isEmpty());
    QVERIFY(!h.w->Clipboard().Pending());
    QVERIFY(QGuiApplication::clipboard()->mimeData()->hasImage());
    h.w->Clipboard().ProgramEnds(); // the image's text reads as empty, yet nothing of ours is there to clear
    QVERIFY(QGuiApplication::clipboard()->mimeData()->hasImage());
}

void MainStrengthTest::quittingWithoutClosingClearsToo()
{
    MainHarness h;
    StartWithClearing(h, 300);
    Click(h.Button("cmdMake"));
    QVERIFY(!Clipboard().isEmpty());
    QTimer::singleShot(0, qApp, &QCoreApplication::quit); // the session ends: no close event reaches the window
    QCoreApplication::exec();
    QCOMPARE(Clipboard(), QString());
}

QTEST_MAIN(MainStrengthTest)
#include "qtest_main_strength.moc"
