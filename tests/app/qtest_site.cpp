// The site rules dialog as a user meets it: a domain typed or completed, rule texts typed and pasted, the length,
// 生成 and コピー, and the preferences that keep the last domain and text.
#include "app/AppPrefs.h"
#include "app/secret/SecretPanel.h"
#include "app/secret/StrengthBar.h"
#include "app/site/SiteForm.h"
#include "controls/SpinNvalEdit.h"
#include "engine/random/ChaChaRandom.h"
#include "platform/Clipboard.h"
#include "platform/ClipboardEraser.h"
#include "tests/app/qtest_main_harness.h"
#include "tests/support/SiteRulesCheck.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QCompleter>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <memory>

namespace {
// One dialog over the shipped database, shown and active.
struct SiteHarness
{
    SiteRulesDatabase database = SiteRulesDatabase::Shipped();
    ChaChaRandom random{18};
    // The copy test sets a delay of 10 seconds and then waits no more than 2000 ms for the
    // clearing, so it counts on these 5 milliseconds to make the delay short.
    ClipboardEraser clipboard{std::chrono::milliseconds(5)};
    // Declared last, so it is destroyed first: the dialog goes before the database, the random
    // source and the clipboard eraser it was built with.
    std::unique_ptr<TfrmSiteRules> dialog;

    explicit SiteHarness(const SiteRulesPrefs& last = {})
    {
        dialog = std::make_unique<TfrmSiteRules>(database, random, clipboard, last);
        dialog->show();
        dialog->activateWindow();
        // A widget gets the keyboard focus only while its window is active, and the tests call
        // setFocus before they type. A window that stays inactive brings a warning and not an
        // abort, so the checks still run.
        if (!QTest::qWaitForWindowActive(dialog.get()))
            qWarning("site dialog did not become active");
    }

    template <typename T> T* Get(const char* name) const
    {
        // The search goes by object name and type, so a child of another type counts as missing.
        // Stopping the run here lets the callers use the pointer without a check.
        T* child = dialog->findChild<T*>(QLatin1String(name));
        if (!child)
            qFatal("no child %s", name);
        return child;
    }
    QLineEdit* Domain() const { return Get<QLineEdit>("txtDomain"); }
    QPlainTextEdit* Rules() const { return Get<QPlainTextEdit>("txtRules"); }
    TSpinNvalEdit* Length() const { return Get<TSpinNvalEdit>("numLength"); }
    QLabel* Label(const char* name) const { return Get<QLabel>(name); }
    QPushButton* Make() const { return dialog->Panel()->cmdMake; }
    QPushButton* Copy() const { return dialog->Panel()->cmdCopy; }
    QString Password() const { return dialog->Panel()->Secret(); }
    double Bits() const { return dialog->Panel()->barStrength->Bits(); }

    // Replaces the whole rule text through the keyboard: select all, delete, then one key click
    // for each character. The dialog therefore passes through each half-typed text, faulty ones
    // included, and the checks after a call see the state that the last key left.
    void TypeRules(const QString& text) const
    {
        Rules()->setFocus();
        QTest::keyClick(Rules(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(Rules(), Qt::Key_Delete);
        // QTest types only ASCII by key; a character beyond it comes as a key event carrying its text, as an input
        // method sends it.
        for (const QChar c : text) {
            // The loop goes by UTF-16 units, so a character outside the Basic Multilingual Plane
            // would arrive as two events with half a character each. The one character beyond
            // ASCII that the tests pass in is ä, a single unit.
            if (c.unicode() < 0x80)
                QTest::keyClick(Rules(), c.toLatin1());
            else
                QTest::sendKeyEvent(QTest::Click, Rules(), Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
    void Click(QPushButton* button) const { QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center()); }
};

SiteRuleSet RulesOf(const QString& text)
{
    // std::get throws std::bad_variant_access when the text does not parse into a rule set, so
    // only texts without a fault may be passed.
    return std::get<SiteRuleSet>(ParseSiteRules(text.toStdString()));
}
} // namespace

// Qt Test runs each private slot as a test of its own, in the order declared here. Each builds its
// own harness, so no dialog outlives its test, but the clipboard is shared and has to be set
// before a test relies on it.
class SiteDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void aTypedDomainFillsInItsRulesAndPasswordsMeetThem();
    void aParentDomainAndAnAddressAreFoundToo();
    void anUnknownDomainLeavesTextsTheUserWrote();
    void aFaultyTextSaysWhereAndHoldsBack();
    void theLengthStaysWithinTheRules();
    void theStrengthOfSmallRulesIsExactAndShownRoundedDown();
    void aPastedTextOverSeveralLinesBecomesOneLine();
    void copyPutsASecretThatTheClearingTakesOffAgain();
    void enterGeneratesAndEscapeCloses();
    void theToolMenuOpensItAndThePreferencesKeepTheLastTexts();
};

void SiteDialogTest::aTypedDomainFillsInItsRulesAndPasswordsMeetThem()
{
    SiteHarness h;
    QVERIFY(!h.Make()->isEnabled() || h.Rules()->toPlainText().isEmpty());
    h.Domain()->setFocus();
    QTest::keyClicks(h.Domain(), QStringLiteral("apple.com"));
    // Find's result is used unchecked, so apple.com has to stay in the shipped database. The text
    // follows the database, but the bounds 8 to 63 below are written out and must be changed along
    // with its rules.
    const QString rules = QString::fromStdString(h.database.Find("apple.com")->Rules);
    QCOMPARE(h.Rules()->toPlainText(), rules);
    QCOMPARE(h.Label("lblSite")->text(), QStringLiteral("apple.com の規則"));
    QCOMPARE(h.Label("lblError")->text(), QString());
    QCOMPARE(h.Length()->Value(), 20.0L);
    QCOMPARE(h.Label("lblBounds")->text(), QStringLiteral("8～63 文字"));
    QVERIFY(h.Make()->isEnabled());
    QVERIFY(h.Bits() > 100);
    QVERIFY(!h.Copy()->isEnabled());

    const SiteRuleSet parsed = RulesOf(rules);
    QSet<QString> seen;
    // 50 draws make 1225 pairs, and at more than 100 bits a repeat is practically impossible, so a
    // set smaller than 50 points to a generator that repeats itself.
    for (int i = 0; i < 50; ++i) {
        h.Click(h.Make());
        const QString password = h.Password();
        QCOMPARE(password.size(), 20);
        QCOMPARE(QString::fromStdString(SiteRuleBroken(parsed, password.toStdString())), QString());
        seen.insert(password);
    }
    QCOMPARE(seen.size(), 50);
    QVERIFY(h.Copy()->isEnabled());
}

void SiteDialogTest::aParentDomainAndAnAddressAreFoundToo()
{
    SiteHarness h;
    h.Domain()->setFocus();
    // Scheme, path and letter case have to drop out, and then the labels www and login, before the
    // name comes down to apple.com.
    QTest::keyClicks(h.Domain(), QStringLiteral("https://www.Login.Apple.com/account"));
    QCOMPARE(h.Label("lblSite")->text(), QStringLiteral("apple.com の規則"));
    QCOMPARE(h.Rules()->toPlainText(), QString::fromStdString(h.database.Find("apple.com")->Rules));
}

void SiteDialogTest::anUnknownDomainLeavesTextsTheUserWrote()
{
    SiteHarness h;
    h.Domain()->setFocus();
    QTest::keyClicks(h.Domain(), QStringLiteral("apple.com"));
    QVERIFY(!h.Rules()->toPlainText().isEmpty());
    // Another domain unknown to the database: the text filled in for apple.com is not its.
    QTest::keyClicks(h.Domain(), QStringLiteral(".example"));
    // Parents are found by dropping labels from the left, which gives com.example and example
    // here. A name that only begins with apple.com must not receive apple.com's rules.
    QCOMPARE(h.Label("lblSite")->text(), QStringLiteral("apple.com.example の規則は登録されていません"));
    QCOMPARE(h.Rules()->toPlainText(), QString());

    // A text the user wrote stays whatever domain is typed.
    h.TypeRules(QStringLiteral("minlength: 12; required: digit"));
    h.Domain()->setFocus();
    // One key turns the domain into apple.com.exampl, also unknown. The dialog has to tell a text
    // it filled in, which was cleared above, from one that was typed, which stays.
    QTest::keyClick(h.Domain(), Qt::Key_Backspace);
    QCOMPARE(h.Rules()->toPlainText(), QStringLiteral("minlength: 12; required: digit"));
    QCOMPARE(h.Length()->Value(), 20.0L);
}

void SiteDialogTest::aFaultyTextSaysWhereAndHoldsBack()
{
    SiteHarness h;
    h.TypeRules(QStringLiteral("minlength 8"));
    // Positions count from 1: minlength takes 1 to 9, the space is 10, and the 8 that stands where
    // the colon should be is 11.
    QCOMPARE(h.Label("lblError")->text(), QStringLiteral("11 文字目: 「minlength」の後に「:」が必要です"));
    QVERIFY(!h.Make()->isEnabled());
    QVERIFY(!h.Length()->isEnabled());
    QCOMPARE(h.Bits(), 0.0);
    QCOMPARE(h.dialog->Panel()->lblStrength->text(), QStringLiteral("0 ビット · 弱い"));

    // This text parses, but no password can meet it, so the message gives the reason and no
    // position.
    h.TypeRules(QStringLiteral("minlength: 20; maxlength: 10"));
    QCOMPARE(h.Label("lblError")->text(),
             QStringLiteral("この規則は満たせません: minlength 20 が maxlength 10 を超えています"));
    QVERIFY(!h.Make()->isEnabled());

    // A number far beyond any length is named where it stands; a rule whose class Sorvat cannot draw from is named.
    h.TypeRules(QStringLiteral("minlength: 99999999999999999999999"));
    QCOMPARE(h.Label("lblError")->text(), QStringLiteral("12 文字目: 数 99999999999999999999999 が大きすぎます"));
    QVERIFY(!h.Make()->isEnabled());
    h.TypeRules(QStringLiteral("required: [ä];"));
    QCOMPARE(h.Label("lblError")->text(),
             QStringLiteral("この規則は満たせません: 1 番目の required の文字クラスに、Sorvat が使える文字 (ASCII "
                            "の印字可能文字) がありません"));
    QVERIFY(!h.Make()->isEnabled());
    h.TypeRules(QStringLiteral("allowed: [ ]"));
    QCOMPARE(h.Label("lblError")->text(),
             QStringLiteral(
                 "この規則は満たせません: 使える文字が空白だけですが、パスワードの最初と最後には空白を置きません"));

    h.TypeRules(QStringLiteral("minlength: 8; required: [abc]"));
    QCOMPARE(h.Label("lblError")->text(), QString());
    QVERIFY(h.Make()->isEnabled());
    QVERIFY(h.Length()->isEnabled());
    h.Click(h.Make());
    QCOMPARE(QString::fromStdString(SiteRuleBroken(RulesOf(h.Rules()->toPlainText()), h.Password().toStdString())),
             QString());
}

void SiteDialogTest::theStrengthOfSmallRulesIsExactAndShownRoundedDown()
{
    SiteHarness h;
    struct Case
    {
        const char* Rules;
        double Bits; // the generator's exact entropy
        const char* Shown;
    };
    // The first rule admits 684 passwords: 864 over abcd without a run of three, less 180 that
    // lack an a. An even draw would give log2(684), about 9.418 bits, yet 9.242 is expected, so
    // the figure measures the generator's own uneven draw and not the number of passwords. The
    // second is alike, with 42 passwords and 5.392 bits against 5.379. In the third the draw is
    // even: 81 passwords, 6.34 bits.
    const Case cases[] = {
        {"required: [a]; allowed: [abcd]; max-consecutive: 2; minlength: 5; maxlength: 5", 9.242072859,
         "強度: 約 9 ビット以上"},
        {"required: [a]; required: [b]; required: [c]; max-consecutive: 1; minlength: 5; maxlength: 5", 5.378503665,
         "強度: 約 5 ビット以上"},
        {"allowed: [abc]; minlength: 4; maxlength: 4", 4 * std::log2(3.0), "強度: 約 6 ビット以上"},
    };
    for (const Case& c : cases) {
        h.TypeRules(QString::fromLatin1(c.Rules));
        QCOMPARE(h.Label("lblError")->text(), QString());
        QVERIFY2(std::abs(h.Bits() - c.Bits) < 1e-6, c.Rules);
        // The figure, then the strength's word.
        const QString shown = h.dialog->Panel()->barStrength->toolTip();
        QVERIFY2(shown.startsWith(QString::fromUtf8(c.Shown) + QStringLiteral(" · ")), qPrintable(shown));
    }
}

void SiteDialogTest::theLengthStaysWithinTheRules()
{
    SiteHarness h;
    h.TypeRules(QStringLiteral("minlength: 8; maxlength: 12; allowed: lower"));
    // The starting length 20 is above the new maximum and is pulled down to 12.
    QCOMPARE(h.Length()->Value(), 12.0L);
    QCOMPARE(h.Label("lblBounds")->text(), QStringLiteral("8～12 文字"));
    const double at12 = h.Bits();
    QCOMPARE(at12, 12 * std::log2(26.0));
    // The figure beside 生成: 56.41 bits, rounded down.
    QCOMPARE(h.dialog->Panel()->lblStrength->text(), QStringLiteral("約 56 ビット以上 · ふつう"));

    h.Length()->setFocus();
    QTest::keyClick(h.Length(), Qt::Key_Down);
    QCOMPARE(h.Length()->Value(), 11.0L);
    QVERIFY(h.Bits() < at12);
    // 11 letters give 51.70 bits. Rounding to the nearest would show 52, so this line proves the
    // rounding down, which 56.41 alone could not.
    QCOMPARE(h.dialog->Panel()->lblStrength->text(), QStringLiteral("約 51 ビット以上 · ふつう"));
    h.Click(h.Make());
    QCOMPARE(h.Password().size(), 11);

    // A number typed beyond the bounds draws at the nearest bound.
    h.Length()->setFocus();
    h.Length()->selectAll();
    QTest::keyClicks(h.Length(), QStringLiteral("99"));
    h.Click(h.Make());
    QCOMPARE(h.Password().size(), 12);

    h.TypeRules(QStringLiteral("minlength: 30; maxlength: 30"));
    QCOMPARE(h.Length()->Value(), 30.0L);
    QCOMPARE(h.Label("lblBounds")->text(), QStringLiteral("30 文字"));
}

void SiteDialogTest::aPastedTextOverSeveralLinesBecomesOneLine()
{
    SiteHarness h;
    // One break is a bare line feed and the other a carriage return with a line feed; each must
    // become exactly one space.
    QGuiApplication::clipboard()->setText(QStringLiteral("minlength: 8;\nmaxlength: 16;\r\nrequired: upper"));
    h.Rules()->setFocus();
    QTest::keyClick(h.Rules(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(h.Rules()->toPlainText(), QStringLiteral("minlength: 8; maxlength: 16; required: upper"));
    QCOMPARE(h.Label("lblError")->text(), QString());
    QCOMPARE(h.Label("lblBounds")->text(), QStringLiteral("8～16 文字"));
    QTest::keyClick(h.Rules(), Qt::Key_Return);
    QCOMPARE(h.Rules()->toPlainText(), QStringLiteral("minlength: 8; maxlength: 16; required: upper "));
}

void SiteDialogTest::copyPutsASecretThatTheClearingTakesOffAgain()
{
    SiteHarness h;
    h.clipboard.SetDelaySeconds(10);
    h.TypeRules(QStringLiteral("allowed: lower; minlength: 10; maxlength: 10"));
    h.Click(h.Make());
    // Known text goes on the clipboard first, so that a copy that did nothing cannot pass. The
    // clearing has to leave the clipboard empty and not bring this text back.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    h.Click(h.Copy());
    QCOMPARE(QGuiApplication::clipboard()->text(), h.Password());
    QVERIFY(QGuiApplication::clipboard()->mimeData()->hasFormat(Clipboard::PasswordManagerHintType));
    QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::clipboard()->text(), QString(), 2000);
}

void SiteDialogTest::enterGeneratesAndEscapeCloses()
{
    SiteHarness h;
    h.Domain()->setFocus();
    QTest::keyClicks(h.Domain(), QStringLiteral("apple.com"));
    // The completion's list may be open: the first Enter takes the domain, then Enter is the default 生成.
    if (QWidget* popup = h.Domain()->completer()->popup(); popup->isVisible())
        QTest::keyClick(popup, Qt::Key_Escape);
    QTest::keyClick(h.Domain(), Qt::Key_Return);
    QCOMPARE(h.Password().size(), 20);
    QTest::keyClick(h.Domain(), Qt::Key_Escape);
    QVERIFY(!h.dialog->isVisible());
}

void SiteDialogTest::theToolMenuOpensItAndThePreferencesKeepTheLastTexts()
{
    MainHarness m;
    m.StartShown();
    QCOMPARE(m.w->Menu().mnuSiteRules->text(), QStringLiteral("サイトの規則で生成(&S)..."));
    QVERIFY(m.w->Menu().mnuTool->actions().contains(m.w->Menu().mnuSiteRules));

    bool seen = false;
    // Triggering the menu entry returns only after the modal dialog has closed, so the steps
    // inside it are queued first and run from the dialog's own event loop. The locals captured by
    // reference are still alive then.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<TfrmSiteRules*>(QApplication::activeModalWidget());
        // A failed check leaves only the lambda, so seen tells the test outside whether the dialog
        // was found.
        QVERIFY(dialog);
        seen = true;
        QCOMPARE(dialog->windowTitle(), QStringLiteral("サイトの規則で生成"));
        auto* domain = dialog->findChild<QLineEdit*>(QStringLiteral("txtDomain"));
        domain->setFocus();
        QTest::keyClicks(domain, QStringLiteral("apple.com"));
        auto* close = dialog->findChild<QPushButton*>(QStringLiteral("cmdClose"));
        QTest::mouseClick(close, Qt::LeftButton, {}, close->rect().center());
    });
    m.w->Menu().mnuSiteRules->trigger();
    QVERIFY(seen);
    // Nothing here saves the preferences by hand, so opening the dialog through the menu and
    // closing it must have done it.
    const SiteRulesPrefs kept = ReadSiteRulesPrefs(m.prefs);
    QCOMPARE(kept.Domain, QStringLiteral("apple.com"));
    QCOMPARE(kept.Rules, QString::fromStdString(SiteRulesDatabase::Shipped().Find("apple.com")->Rules));

    // The next time, an edited text comes back as it was left.
    WriteSiteRulesPrefs(m.prefs, {QStringLiteral("apple.com"), QStringLiteral("minlength: 9; allowed: digit")});
    seen = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<TfrmSiteRules*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        seen = true;
        QCOMPARE(dialog->findChild<QLineEdit*>(QStringLiteral("txtDomain"))->text(), QStringLiteral("apple.com"));
        QCOMPARE(dialog->findChild<QPlainTextEdit*>(QStringLiteral("txtRules"))->toPlainText(),
                 QStringLiteral("minlength: 9; allowed: digit"));
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("lblSite"))->text(), QStringLiteral("apple.com の規則"));
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    m.w->Menu().mnuSiteRules->trigger();
    QVERIFY(seen);
    QCOMPARE(ReadSiteRulesPrefs(m.prefs).Rules, QStringLiteral("minlength: 9; allowed: digit"));
}

// The class with Q_OBJECT is declared in this .cpp file, so the moc output has to be included
// here, after the class, or its meta-object code would be missing at link time.
QTEST_MAIN(SiteDialogTest)
#include "qtest_site.moc"
