#include "app/secret/StrengthBands.h"
#include "app/secret/StrengthBar.h"
#include "engine/strength/Entropy.h"
#include "platform/ClipboardEraser.h"
#include "tests/app/qtest_main_harness.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QTimer>

#include <chrono>
#include <cmath>

// The strength bar under the password field with its figure beside it, and the clipboard that forgets a copied
// password.
class MainStrengthTest : public QObject
{
    Q_OBJECT

private slots:
    void barAndFigureSitInTheGapUnderThePasswordField();
    void barFollowsTheRulesBeforeAnythingIsGenerated();
    void barBands_data();
    void barBands();
    void figureIsTheEnginesBoundRoundedDown_data();
    void figureIsTheEnginesBoundRoundedDown();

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

void MainStrengthTest::barAndFigureSitInTheGapUnderThePasswordField()
{
    MainHarness h;
    h.Start();
    const QRect bar = Bar(h)->geometry();
    const QRect label = h.Get<QLabel>("lblStrength")->geometry();
    const QRect field = h.Edit("txtPassword")->geometry();
    const QRect group = h.Get<QWidget>("grpNum")->geometry();
    QCOMPARE(bar.left(), field.left());
    QVERIFY(bar.top() > field.bottom());
    QVERIFY(bar.bottom() < group.top());
    // The figure stands beside the bar, in the same gap, inside the window.
    QVERIFY(label.left() > bar.right());
    QVERIFY(label.top() > field.bottom());
    QVERIFY(label.bottom() < group.top());
    QVERIFY(label.right() < h.w->centralWidget()->width());
    QVERIFY(label.top() <= bar.top() && label.bottom() >= bar.bottom());
    QCOMPARE(group.top(), 88); // the design's positions stay
    QCOMPARE(Bar(h)->focusPolicy(), Qt::NoFocus);
    QCOMPARE(h.Get<QLabel>("lblStrength")->focusPolicy(), Qt::NoFocus);
}

void MainStrengthTest::barFollowsTheRulesBeforeAnythingIsGenerated()
{
    MainHarness h;
    h.Start();
    // A new document: 8 characters from 62.
    const auto label = [&h] { return h.Get<QLabel>("lblStrength")->text(); };
    QCOMPARE(label(), QStringLiteral("約 47 ビット以上 · ふつう"));
    QCOMPARE(Bar(h)->toolTip(), QStringLiteral("強度: 約 47 ビット以上 · ふつう"));
    QCOMPARE(Bar(h)->accessibleDescription(), Bar(h)->toolTip());
    QVERIFY(h.Edit("txtPassword")->text().isEmpty());

    Click(h.Check("chkKind3")); // symbols on: 8 from 95
    QCOMPARE(label(), QStringLiteral("約 52 ビット以上 · ふつう"));

    Click(h.Check("chkKind1"));
    Click(h.Check("chkKind2"));
    Click(h.Check("chkKind3")); // every kind off: nothing can be drawn
    QCOMPARE(label(), QStringLiteral("0 ビット · 弱い"));
    QCOMPARE(Bar(h)->toolTip(), QStringLiteral("強度: 0 ビット · 弱い"));
    QCOMPARE(Bar(h)->FillFraction(), 0.0);

    // Loading a document shows its strength too.
    h.prompts.answers.push_back(Prompts::Button::No); // the rules above are not kept
    OptionRecord strong;
    strong.FixNumber = 20;
    strong.Mark = true;
    QVERIFY(h.w->LoadDocument(h.Document(QStringLiteral("strong.SvT"), strong)));
    QCOMPARE(label(), QStringLiteral("約 131 ビット以上 · とても強い"));
    QCOMPARE(Bar(h)->FillFraction(), 1.0);
}

void MainStrengthTest::barBands_data()
{
    QTest::addColumn<double>("bits");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("colour");
    const QColor red(0xD3, 0x2F, 0x2F), orange(0xF5, 0x7C, 0x00), yellowGreen(0x9A, 0xC4, 0x2B),
        green(0x2E, 0x9E, 0x44);
    QTest::newRow("0") << 0.0 << QStringLiteral("0 ビット · 弱い") << red;
    QTest::newRow("0.99") << 0.99 << QStringLiteral("0 ビット · 弱い") << red;
    QTest::newRow("1") << 1.0 << QStringLiteral("約 1 ビット以上 · 弱い") << red;
    QTest::newRow("39.99") << 39.99 << QStringLiteral("約 39 ビット以上 · 弱い") << red;
    QTest::newRow("40") << 40.0 << QStringLiteral("約 40 ビット以上 · ふつう") << orange;
    QTest::newRow("63.99") << 63.99 << QStringLiteral("約 63 ビット以上 · ふつう") << orange;
    QTest::newRow("64") << 64.0 << QStringLiteral("約 64 ビット以上 · 強い") << yellowGreen;
    QTest::newRow("79.99") << 79.99 << QStringLiteral("約 79 ビット以上 · 強い") << yellowGreen;
    QTest::newRow("80") << 80.0 << QStringLiteral("約 80 ビット以上 · とても強い") << green;
    QTest::newRow("1675.3") << 1675.3 << QStringLiteral("約 1675 ビット以上 · とても強い") << green;
}

// Bar, label and description take the band from one table: the colour changes where the word does.
void MainStrengthTest::barBands()
{
    QFETCH(double, bits);
    QFETCH(QString, text);
    QFETCH(QColor, colour);
    TStrengthBar bar;
    QLabel label;
    bar.SetLabel(&label);
    bar.SetStrength(bits);
    QCOMPARE(label.text(), text);
    QCOMPARE(bar.accessibleDescription(), QStringLiteral("強度: ") + text);
    QCOMPARE(bar.FillColor(), colour);
    QCOMPARE(bar.FillFraction(), std::min(bits / 128, 1.0));
    // A strength still being worked out claims nothing.
    bar.SetPending();
    QCOMPARE(label.text(), QStringLiteral("計算中..."));
    QCOMPARE(bar.FillFraction(), 0.0);
}

void MainStrengthTest::figureIsTheEnginesBoundRoundedDown_data()
{
    // Digits only: each adds log2(10) = 3.32 bits, which walks over every band's edge closely.
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("text");
    QTest::newRow("12: 39.86") << 12 << QStringLiteral("約 39 ビット以上 · 弱い");
    QTest::newRow("13: 43.19") << 13 << QStringLiteral("約 43 ビット以上 · ふつう");
    QTest::newRow("19: 63.12") << 19 << QStringLiteral("約 63 ビット以上 · ふつう");
    QTest::newRow("20: 66.44") << 20 << QStringLiteral("約 66 ビット以上 · 強い");
    QTest::newRow("24: 79.73") << 24 << QStringLiteral("約 79 ビット以上 · 強い");
    QTest::newRow("25: 83.05") << 25 << QStringLiteral("約 83 ビット以上 · とても強い");
}

void MainStrengthTest::figureIsTheEnginesBoundRoundedDown()
{
    QFETCH(int, length);
    QFETCH(QString, text);
    MainHarness h;
    h.Start();
    OptionRecord digits;
    digits.Alphabet = false;
    digits.FixNumber = length;
    QVERIFY(h.w->LoadDocument(h.Document(QStringLiteral("digits.SvT"), digits)));
    QCOMPARE(h.Get<QLabel>("lblStrength")->text(), text);
    // The figure is the one sorvatgen --entropy prints for the same rules, cut to whole bits.
    const double bound = EntropyLowerBound(h.w->CurrentSettings());
    QVERIFY(text.contains(QStringLiteral(" %1 ").arg(static_cast<long long>(std::floor(bound)))));
    QCOMPARE(h.Get<QLabel>("lblStrength")->text(),
             QStringLiteral("約 %1 ビット以上 · %2").arg(WholeBits(bound)).arg(BandWord(BandOf(bound))));
}

void MainStrengthTest::clearChoicesAreExclusiveAndNeverByDefault()
{
    MainHarness h;
    h.Start();
    QMenu* submenu = h.Get<QMenu>("mnuClipboardClear");
    QCOMPARE(submenu->title(), QStringLiteral("クリップボードの自動消去(&A)"));
    QVERIFY(h.Get<QMenu>("Edit1")->actions().contains(submenu->menuAction()));
    QStringList captions;
    for (QAction* choice : submenu->actions())
        captions << choice->text();
    QCOMPARE(captions, (QStringList{"しない(&N)", "10 秒後(&1)", "30 秒後(&3)", "1 分後(&M)", "5 分後(&5)"}));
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
