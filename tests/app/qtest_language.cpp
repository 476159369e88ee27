// The window in English: the language chosen from the user's UI languages, the translated captions and messages,
// the untitled state apart from its name; and every caption of either language inside its control.

#include "app/Language.h"
#include "app/about/About.h"
#include "app/fileout/FileOut.h"
#include "app/passphrase/PassphraseForm.h"
#include "app/passphrase/WordDrawBuilder.h"
#include "app/secret/SecretPanel.h"
#include "app/secret/StrengthBar.h"
#include "app/site/SiteForm.h"
#include "persist/SiteRulesDatabase.h"
#include "platform/ClipboardEraser.h"
#include "tests/app/qtest_main_harness.h"
#include "tests/support/SwitchLanguage.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QMenuBar>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QToolButton>

namespace {

QString WithoutMnemonic(QString text)
{
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(u'&');
    text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return text;
}

// A menu command's name as a window title: without its access key, "(&X)" or "&", and its dots.
QString CommandName(QString text)
{
    text.remove(QRegularExpression(QStringLiteral("\\(&.\\)")));
    return WithoutMnemonic(text).remove(QStringLiteral("..."));
}

// Every item of a menu and of its submenus, with the menu it stands in.
void CollectItems(QMenu* menu, QList<QPair<QMenu*, QAction*>>& items)
{
    for (QAction* action : menu->actions()) {
        if (action->isSeparator())
            continue;
        items.append({menu, action});
        if (action->menu())
            CollectItems(action->menu(), items);
    }
}

// Room to spare: a caption leaves this much of its control free, and its ink stays this far inside the frame of
// the group around it, in every font the window may get.
constexpr int Spare = 3;
constexpr int GroupInset = 8;

struct CaptionRoom
{
    int needed;    // the caption's width with what its control draws beside it
    int available; // what the control has for both
    int inkEnd;    // where the ink ends, in the parent's coordinates
};

// The room a caption takes in its control: the indicator of a check box or radio button, the margins of a push
// button, the frame's opening of a group's title, the arrow of a drop-down list.
CaptionRoom RoomOf(const QWidget* w, const QString& text)
{
    // The ink of the text: a glyph's advance may run a pixel past its ink.
    const int textWidth = w->fontMetrics().boundingRect(WithoutMnemonic(text)).width();
    const QStyle* style = w->style();
    CaptionRoom room{textWidth, w->width(), w->x() + textWidth};
    if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w)) {
        QStyleOptionButton option;
        option.initFrom(w);
        const bool check = qobject_cast<const QCheckBox*>(w);
        const QRect contents =
            style->subElementRect(check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &option, w);
        room.needed = contents.x() + textWidth;
        room.inkEnd = w->x() + room.needed;
    } else if (qobject_cast<const QPushButton*>(w)) {
        room.needed = textWidth + 2 * style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, w);
        room.inkEnd = w->x() + (w->width() + textWidth) / 2;
    } else if (qobject_cast<const QToolButton*>(w)) {
        room.needed = textWidth + 4;
        room.inkEnd = w->x() + (w->width() + textWidth) / 2;
    } else if (qobject_cast<const QGroupBox*>(w)) {
        room.needed = textWidth + 16;
        room.inkEnd = w->x() + room.needed;
    } else if (const auto* combo = qobject_cast<const QComboBox*>(w)) {
        QStyleOptionComboBox option;
        option.initFrom(combo);
        room.available = style->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, w).width();
        room.inkEnd = w->x() + textWidth;
    } else if (const auto* label = qobject_cast<const QLabel*>(w)) {
        if (label->wordWrap()) {
            // A wrapping label fits when its lines, broken short of its width, stand within its height.
            const QRect lines = w->fontMetrics().boundingRect(QRect(0, 0, w->width() - Spare, QWIDGETSIZE_MAX),
                                                              Qt::TextWordWrap, WithoutMnemonic(text));
            if (lines.height() <= w->height()) {
                room.needed = lines.width();
                room.inkEnd = w->x() + lines.width();
            }
        } else if (label->alignment() & Qt::AlignHCenter)
            room.inkEnd = w->x() + (w->width() + textWidth) / 2;
        else if (label->alignment() & Qt::AlignRight)
            room.inkEnd = w->x() + w->width();
    }
    return room;
}

// Every caption of a window: of its labels, buttons and groups, and each item of its drop-down lists.
QList<QPair<QWidget*, QString>> Captions(QWidget* window)
{
    QList<QPair<QWidget*, QString>> captions;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (auto* label = qobject_cast<QLabel*>(w); label && label->pixmap().isNull())
            captions.append({w, label->text()});
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            captions.append({w, button->text()});
        else if (auto* group = qobject_cast<QGroupBox*>(w))
            captions.append({w, group->title()});
        else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            for (int i = 0; i < combo->count(); ++i)
                captions.append({w, combo->itemText(i)});
        }
    }
    captions.removeIf([](const auto& caption) { return caption.second.isEmpty(); });
    return captions;
}

// Fails for each caption that does not fit its control with room to spare, or runs up to the frame of its group.
// The strength shows its widest figure meanwhile: four digits, beyond any rules' bound.
void CheckCaptionsFit(QWidget* window)
{
    for (TStrengthBar* bar : window->findChildren<TStrengthBar*>())
        bar->SetStrength(9999.9);
    const QList<QPair<QWidget*, QString>> captions = Captions(window);
    QVERIFY(!captions.isEmpty());
    QStringList faults;
    for (const auto& [w, text] : captions) {
        const CaptionRoom room = RoomOf(w, text);
        const QString where = QStringLiteral("%1 \"%2\"").arg(w->objectName(), text);
        if (room.needed + Spare > room.available) {
            faults.append(QStringLiteral("%1 needs %2 + %3 of %4 pixels")
                              .arg(where)
                              .arg(room.needed)
                              .arg(Spare)
                              .arg(room.available));
        }
        const auto* group = qobject_cast<const QGroupBox*>(w->parentWidget());
        if (group && room.inkEnd + GroupInset > group->width()) {
            faults.append(QStringLiteral("%1 ends at %2, within %3 pixels of the frame of %4, %5 wide")
                              .arg(where)
                              .arg(room.inkEnd)
                              .arg(GroupInset)
                              .arg(group->objectName())
                              .arg(group->width()));
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("\n   "))));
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
    void captionsFit_data();
    void captionsFit();
    void menuItemsHaveUniqueAccessKeys_data();
    void menuItemsHaveUniqueAccessKeys();

private:
    void InstallEnglish();
    static void UseLanguage(UiLanguage language);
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
    UseLanguage(UiLanguage::English);
}

void LanguageTest::UseLanguage(UiLanguage language)
{
    SwitchLanguage(language);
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
    QCOMPARE(h.Get<QLabel>("lblStrength")->text(), QStringLiteral("at least 47 bits · fair"));
    QCOMPARE(h.Get<QWidget>("barStrength")->toolTip(), QStringLiteral("Strength: at least 47 bits · fair"));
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

void LanguageTest::captionsFit_data()
{
    QTest::addColumn<UiLanguage>("language");
    QTest::addColumn<QString>("fileOutTitle");
    QTest::addColumn<QString>("aboutTitle");
    QTest::addColumn<QString>("siteCommand");
    QTest::addColumn<QString>("siteError");
    QTest::addColumn<QString>("make");
    QTest::addColumn<QString>("passphraseCommand");
    QTest::addColumn<QString>("passphraseError");
    QTest::addColumn<QString>("lowerCase");
    QTest::newRow("Japanese") << UiLanguage::Japanese << QStringLiteral("ファイル出力") << QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報")
                              << QStringLiteral("サイトの規則で生成(&S)...")
                              << QStringLiteral("11 文字目: 「minlength」の後に「:」が必要です")
                              << QStringLiteral("生成") << QStringLiteral("パスフレーズの生成(&P)...")
                              << QStringLiteral("区切りなしで単語が分かれるのは「先頭だけ大文字」のときだけです")
                              << QStringLiteral("すべて小文字 (abc)");
    QTest::newRow("English") << UiLanguage::English << QStringLiteral("File Output")
                             << QStringLiteral("Version Information") << QStringLiteral("Generate for a &Site...")
                             << QStringLiteral("Position 11: expected ':' after 'minlength'")
                             << QStringLiteral("Generate") << QStringLiteral("Generate a &Passphrase...")
                             << QStringLiteral("Without a separator only Title Case keeps words apart")
                             << QStringLiteral("lower case (abc)");
}

void LanguageTest::captionsFit()
{
    QFETCH(UiLanguage, language);
    QFETCH(QString, fileOutTitle);
    QFETCH(QString, aboutTitle);
    QFETCH(QString, siteCommand);
    QFETCH(QString, siteError);
    QFETCH(QString, make);
    QFETCH(QString, passphraseCommand);
    QFETCH(QString, passphraseError);
    QFETCH(QString, lowerCase);
    UseLanguage(language);
    MainHarness h;
    h.Start();
    CheckCaptionsFit(h.w.get());
    QTemporaryDir dir;
    TfrmFileOut fileOut(h.prompts, dir.filePath(QStringLiteral("sorvat.INI")));
    QCOMPARE(fileOut.windowTitle(), fileOutTitle);
    CheckCaptionsFit(&fileOut);
    TfrmAbout about(h.prompts, KeyTree(dir.filePath(QStringLiteral("config"))),
                    dir.filePath(QStringLiteral("sorvat.INI")));
    QCOMPARE(about.windowTitle(), aboutTitle);
    CheckCaptionsFit(&about);

    QCOMPARE(h.w->Menu().mnuSiteRules->text(), siteCommand);
    const SiteRulesDatabase database = SiteRulesDatabase::Shipped();
    ClipboardEraser clipboard;
    TfrmSiteRules site(database, h.random, clipboard, {QStringLiteral("apple.com"), QStringLiteral("minlength 8")});
    QCOMPARE(site.windowTitle(), CommandName(siteCommand));
    QCOMPARE(site.findChild<QLabel*>(QStringLiteral("lblError"))->text(), siteError);
    QCOMPARE(site.Panel()->cmdMake->text(), make);
    CheckCaptionsFit(&site);

    QCOMPARE(h.w->Menu().mnuPassphrase->text(), passphraseCommand);
    TfrmPassphrase passphrase(h.prompts, h.random, clipboard, {PassphraseSettings{6, "", WordCase::Lower, true}, {}});
    QCOMPARE(passphrase.windowTitle(), CommandName(passphraseCommand));
    QTRY_VERIFY(!passphrase.Builder().Busy());
    QCOMPARE(passphrase.findChild<QLabel*>(QStringLiteral("lblError"))->text(), passphraseError);
    QCOMPARE(passphrase.findChild<QComboBox*>(QStringLiteral("cboCase"))->currentText(), lowerCase);
    CheckCaptionsFit(&passphrase);
}

void LanguageTest::menuItemsHaveUniqueAccessKeys_data()
{
    QTest::addColumn<UiLanguage>("language");
    QTest::newRow("Japanese") << UiLanguage::Japanese;
    QTest::newRow("English") << UiLanguage::English;
}

// Each item of each menu, submenus and a recent file included, has an access key that no other item of its menu
// has. New alone keeps its Japanese caption without one, as it always had.
void LanguageTest::menuItemsHaveUniqueAccessKeys()
{
    QFETCH(UiLanguage, language);
    UseLanguage(language);
    MainHarness h;
    h.Start();
    h.w->LoadDocument(h.Document(QStringLiteral("recent.SvT"), OptionRecord{}));
    QList<QPair<QMenu*, QAction*>> items;
    for (QAction* title : h.w->menuBar()->actions())
        CollectItems(title->menu(), items);
    QVERIFY(items.size() > 20);
    QStringList faults;
    QHash<QMenu*, QHash<QString, QString>> taken;
    for (const auto& [menu, item] : items) {
        const QString key = QKeySequence::mnemonic(item->text()).toString().toUpper();
        if (key.isEmpty()) {
            if (!(language == UiLanguage::Japanese && item == h.w->Menu().actNew))
                faults.append(QStringLiteral("%1: no access key").arg(item->text()));
            continue;
        }
        const QString before = taken[menu].value(key);
        if (!before.isEmpty())
            faults.append(QStringLiteral("%1: %2 is taken by %3").arg(item->text(), key, before));
        taken[menu].insert(key, item->text());
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("\n   "))));
    // The Japanese way writes the key after the caption, in brackets.
    if (language == UiLanguage::Japanese) {
        for (const auto& [menu, item] : items) {
            if (item != h.w->Menu().actNew && !item->text().startsWith(u'&'))
                QVERIFY2(item->text().contains(QRegularExpression(QStringLiteral("\\(&[A-Z0-9]\\)(\\.\\.\\.)?$"))),
                         qPrintable(item->text()));
        }
    }
}

QTEST_MAIN(LanguageTest)
#include "qtest_language.moc"
