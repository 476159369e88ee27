// The window in English: the language chosen from the user's UI languages, the translated captions and messages,
// the untitled state apart from its name, and every caption inside the control the design gives it.

#include "About.h"
#include "ClipboardEraser.h"
#include "FileOut.h"
#include "Language.h"
#include "PassphraseForm.h"
#include "SecretPanel.h"
#include "SiteForm.h"
#include "SiteRulesDatabase.h"
#include "qtest_main_harness.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QMenuBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QToolButton>

namespace {

QString WithoutMnemonic(QString text)
{
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(u'&');
    text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return text;
}

// The room a caption takes in its control: the indicator of a check box or radio button, the frame of a button,
// the frame's opening of a group's title.
int NeededWidth(const QWidget* w, const QString& text)
{
    // The ink of the text: a glyph's advance may run a pixel past its ink.
    const int textWidth = w->fontMetrics().boundingRect(WithoutMnemonic(text)).width();
    if (const auto* box = qobject_cast<const QCheckBox*>(w)) {
        QStyleOptionButton option;
        option.initFrom(box);
        return textWidth + w->style()->pixelMetric(QStyle::PM_IndicatorWidth, &option, w) +
               w->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &option, w);
    }
    if (const auto* radio = qobject_cast<const QRadioButton*>(w)) {
        QStyleOptionButton option;
        option.initFrom(radio);
        return textWidth + w->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, &option, w) +
               w->style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, &option, w);
    }
    if (qobject_cast<const QPushButton*>(w) || qobject_cast<const QToolButton*>(w))
        return textWidth + 4;
    if (qobject_cast<const QGroupBox*>(w))
        return textWidth + 16;
    return textWidth;
}

// Fails for a caption wider than its control.
void CheckCaptionsFit(QWidget* window)
{
    const QList<QWidget*> widgets = window->findChildren<QWidget*>();
    int checked = 0;
    for (QWidget* w : widgets) {
        QString text;
        if (auto* label = qobject_cast<QLabel*>(w); label && label->pixmap().isNull())
            text = label->text();
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            text = button->text();
        else if (auto* group = qobject_cast<QGroupBox*>(w))
            text = group->title();
        if (text.isEmpty())
            continue;
        ++checked;
        QVERIFY2(NeededWidth(w, text) <= w->width(), qPrintable(QStringLiteral("%1 \"%2\" needs %3 of %4 pixels")
                                                                    .arg(w->objectName(), text)
                                                                    .arg(NeededWidth(w, text))
                                                                    .arg(w->width())));
    }
    QVERIFY(checked > 0);
}

} // namespace

class LanguageTest : public QObject
{
    Q_OBJECT

private slots:
    void languageFromTheFirstUiLanguage_data();
    void languageFromTheFirstUiLanguage();
    void untitledIsAStateNotAName();
    void englishWindow();
    void englishCaptionsFit();

private:
    void InstallEnglish();
};

void LanguageTest::languageFromTheFirstUiLanguage_data()
{
    QTest::addColumn<QStringList>("languages");
    QTest::addColumn<bool>("japanese");
    QTest::newRow("ja-JP") << QStringList{"ja-JP", "en-US"} << true;
    QTest::newRow("ja") << QStringList{"ja"} << true;
    QTest::newRow("ja_JP") << QStringList{"ja_JP"} << true;
    QTest::newRow("english first") << QStringList{"en-US", "ja-JP"} << false;
    QTest::newRow("german") << QStringList{"de-DE", "de"} << false;
    QTest::newRow("none") << QStringList{} << false;
    QTest::newRow("javanese") << QStringList{"jv-ID"} << false;
}

void LanguageTest::languageFromTheFirstUiLanguage()
{
    QFETCH(QStringList, languages);
    QFETCH(bool, japanese);
    QCOMPARE(ChooseLanguage(languages) == UiLanguage::Japanese, japanese);
    QCOMPARE(HelpLanguage(ChooseLanguage(languages)).isEmpty(), japanese);
}

void LanguageTest::untitledIsAStateNotAName()
{
    DocumentState doc;
    QVERIFY(doc.IsUntitled());
    // A document saved under a name that reads like the untitled one is still a named document.
    doc.SetDocFileName(DocumentState::UntitledName());
    QVERIFY(!doc.IsUntitled());
    QCOMPARE(doc.Caption(), DocumentState::UntitledName() + QStringLiteral(" - Sorvat"));
    doc.SetUntitled();
    QVERIFY(doc.IsUntitled());
}

void LanguageTest::InstallEnglish()
{
    static bool installed = false;
    if (!installed)
        InstallTranslations(*QCoreApplication::instance(), UiLanguage::English);
    installed = true;
}

void LanguageTest::englishWindow()
{
    InstallEnglish();
    MainHarness h;
    h.StartShown();
    QCOMPARE(h.Caption(), QStringLiteral("Untitled - Sorvat"));
    QCOMPARE(h.Button("cmdMake")->text(), QStringLiteral("Generate"));
    QCOMPARE(h.Check("chkKind1")->text(), QStringLiteral("Letters"));
    QCOMPARE(h.w->Menu().mnuFile->title(), QStringLiteral("&File"));
    QCOMPARE(h.Action("actOpen")->text(), QStringLiteral("&Open..."));
    QCOMPARE(h.Check("chkNeed2")->accessibleName(), QStringLiteral("Digits required"));
    QCOMPARE(h.Check("chkMark1")->accessibleName(), QStringLiteral("exclamation mark"));
    QCOMPARE(h.Num("numRnd1")->accessibleName(), QStringLiteral("Lower limit of the length range"));
    QVERIFY2(h.w->findChild<QWidget*>(QStringLiteral("barStrength"))
                 ->toolTip()
                 .startsWith(QStringLiteral("Strength: at least about ")),
             "strength tooltip in English");
    QCOMPARE(h.w->Menu().mnuClipboardClear->title(), QStringLiteral("C&lear Clipboard Automatically"));
    // The symbols stay as they are.
    QCOMPARE(h.Check("chkMark33")->text(), QStringLiteral("Space"));

    // A change, then New: the question names the untitled document in English.
    Click(h.Check("chkDoublet"));
    QCOMPARE(h.Caption(), QStringLiteral("Untitled * - Sorvat"));
    h.prompts.answers.push_back(Prompts::Button::No);
    h.Action("actNew")->trigger();
    QCOMPARE(h.prompts.messages.size(), 1);
    QCOMPARE(h.prompts.messages.first().caption, QStringLiteral("Warning"));
    QCOMPARE(h.prompts.messages.first().text, QStringLiteral("Untitled has been changed. Save it?"));

    // Save on the untitled document proposes the English name and then names the document by its path.
    Click(h.Check("chkDoublet"));
    const QString path = h.Path(QStringLiteral("Untitled"));
    h.prompts.files.push_back(path);
    h.Action("actSave")->trigger();
    QCOMPARE(h.prompts.saveRequests.last().fileName, QStringLiteral("Untitled"));
    QCOMPARE(h.prompts.saveRequests.last().filter,
             QStringLiteral("Sorvat settings files(*.SvT)|*.SvT|All files(*.*)|*.*"));
    QVERIFY(!h.w->Document().IsUntitled());
    QCOMPARE(h.Caption(), path + QStringLiteral(" - Sorvat"));
}

void LanguageTest::englishCaptionsFit()
{
    InstallEnglish();
    MainHarness h;
    h.Start();
    CheckCaptionsFit(h.w.get());
    QTemporaryDir dir;
    TfrmFileOut fileOut(h.prompts, dir.filePath(QStringLiteral("sorvat.INI")));
    QCOMPARE(fileOut.windowTitle(), QStringLiteral("File Output"));
    CheckCaptionsFit(&fileOut);
    TfrmAbout about(h.prompts, KeyTree(dir.filePath(QStringLiteral("config"))),
                    dir.filePath(QStringLiteral("sorvat.INI")));
    QCOMPARE(about.windowTitle(), QStringLiteral("Version Information"));
    CheckCaptionsFit(&about);

    QCOMPARE(h.w->Menu().mnuSiteRules->text(), QStringLiteral("Generate for a Site..."));
    const SiteRulesDatabase database = SiteRulesDatabase::Shipped();
    ClipboardEraser clipboard;
    TfrmSiteRules site(database, h.random, clipboard, {QStringLiteral("apple.com"), QStringLiteral("minlength 8")});
    QCOMPARE(site.windowTitle(), QStringLiteral("Generate for a Site"));
    QCOMPARE(site.findChild<QLabel*>(QStringLiteral("lblError"))->text(),
             QStringLiteral("Position 11: expected ':' after 'minlength'"));
    QCOMPARE(site.Panel()->cmdMake->text(), QStringLiteral("Generate"));
    CheckCaptionsFit(&site);

    QCOMPARE(h.w->Menu().mnuPassphrase->text(), QStringLiteral("Generate a Passphrase..."));
    TfrmPassphrase passphrase(h.prompts, h.random, clipboard, {PassphraseSettings{6, "", WordCase::Lower, true}, {}});
    QCOMPARE(passphrase.windowTitle(), QStringLiteral("Generate a Passphrase"));
    QCOMPARE(passphrase.findChild<QLabel*>(QStringLiteral("lblError"))->text(),
             QStringLiteral("Without a separator only Title Case keeps words apart"));
    QCOMPARE(passphrase.findChild<QComboBox*>(QStringLiteral("cboCase"))->currentText(),
             QStringLiteral("lower case (abc)"));
    CheckCaptionsFit(&passphrase);
}

QTEST_MAIN(LanguageTest)
#include "qtest_language.moc"
