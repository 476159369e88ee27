// What assistive technology sees of the windows: every control it can reach has a name of its own, the tab order
// read through the accessibility tree, and numeric fields that report their value.

#include "app/Language.h"
#include "app/about/About.h"
#include "app/fileout/FileOut.h"
#include "app/passphrase/PassphraseForm.h"
#include "app/passphrase/WordDrawBuilder.h"
#include "app/secret/StrengthBar.h"
#include "app/site/SiteForm.h"
#include "persist/SiteRulesDatabase.h"
#include "platform/ClipboardEraser.h"
#include "tests/app/qtest_main_harness.h"
#include "tests/support/SwitchLanguage.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSet>
#include <QToolButton>

#include "controls/CommonSpin.h"
#include "controls/TimerSpeedButton.h"

namespace {

// The roles of the things a person operates; labels, frames and panes only describe them.
bool IsControl(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::EditableText:
    case QAccessible::SpinBox:
    case QAccessible::ComboBox:
    case QAccessible::MenuItem:
    case QAccessible::ButtonMenu:
    case QAccessible::Link:
        return true;
    default:
        return false;
    }
}

struct Named
{
    QString name;
    QString object;
};

void CollectControls(QAccessibleInterface* node, QList<Named>& out)
{
    if (!node || node->state().invisible)
        return;
    if (IsControl(node->role()))
        out.append({node->text(QAccessible::Name), node->object() ? node->object()->objectName() : QString()});
    for (int i = 0; i < node->childCount(); ++i)
        CollectControls(node->child(i), out);
}

// Fails when a control has no name or shares its name with another control of the same window.
void CheckNamesUnique(QWidget* window)
{
    QList<Named> controls;
    CollectControls(QAccessible::queryAccessibleInterface(window), controls);
    QVERIFY(controls.size() >= 2);
    QSet<QString> seen;
    for (const Named& c : controls) {
        QVERIFY2(!c.name.trimmed().isEmpty(), qPrintable(QStringLiteral("no name: ") + c.object));
        QVERIFY2(!seen.contains(c.name), qPrintable(QStringLiteral("name twice: ") + c.name + u' ' + c.object));
        seen.insert(c.name);
    }
}

// The interface that holds the keyboard focus, found from the window down as a screen reader finds it.
QAccessibleInterface* FocusedInterface(QWidget* window)
{
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(window);
    while (QAccessibleInterface* next = node->focusChild()) {
        if (next == node)
            break;
        node = next;
    }
    return node;
}

} // namespace

class AccessibilityTest : public QObject
{
    Q_OBJECT

private slots:
    void mainWindowNamesAreUnique();
    void ambiguousControlsTellWhatTheyAre();
    void tabOrderThroughTheTree();
    void typedValueIsReportedAndAnnounced();
    void arrowsAndActionsStepTheReportedValue();
    void batchDialogNamesAreUnique();
    void aboutBoxNamesAreUniqueAndLinksTakeTheKeyboard();
    void siteDialogNamesAreUniqueAndTheTabOrderReadsDown();
    void passphraseDialogNamesAreUniqueAndTheTabOrderReadsDown();
    void strengthLabelsAreNamedByTheirFigureInBothLanguages();
};

void AccessibilityTest::mainWindowNamesAreUnique()
{
    MainHarness h;
    h.StartShown();
    // The symbols and the range count too: every control enabled.
    h.Check("chkKind3")->setChecked(true);
    Click(h.Radio("optNum2"));
    CheckNamesUnique(h.w.get());
}

void AccessibilityTest::ambiguousControlsTellWhatTheyAre()
{
    MainHarness h;
    h.Start();
    const auto name = [&](const char* object) {
        return QAccessible::queryAccessibleInterface(h.w->findChild<QWidget*>(QLatin1String(object)))
            ->text(QAccessible::Name);
    };
    QCOMPARE(name("chkNeed1"), QStringLiteral("アルファベットが必要"));
    QCOMPARE(name("chkNeed2"), QStringLiteral("数字が必要"));
    QCOMPARE(name("chkNeed3"), QStringLiteral("記号が必要"));
    QCOMPARE(name("chkMark1"), QStringLiteral("感嘆符"));
    QCOMPARE(name("chkMark6"), QStringLiteral("アンパサンド"));
    QCOMPARE(name("chkMark33"), QStringLiteral("スペース"));
    QCOMPARE(name("numFix"), QStringLiteral("固定長の文字数"));
    QCOMPARE(name("numRnd1"), QStringLiteral("範囲の下限"));
    QCOMPARE(name("numRnd2"), QStringLiteral("範囲の上限"));
    QCOMPARE(name("txtPassword"), QStringLiteral("パスワード"));
    QCOMPARE(name("ToolButton1"), QStringLiteral("新規作成"));
    QCOMPARE(name("ToolButton3"), QStringLiteral("上書き保存"));
    // The captions a sighted user sees stay the design's.
    QCOMPARE(h.Check("chkNeed1")->text(), QStringLiteral("必要"));
    QCOMPARE(h.Check("chkMark33")->text(), QStringLiteral("Space"));
}

void AccessibilityTest::tabOrderThroughTheTree()
{
    MainHarness h;
    h.StartShown();
    h.Check("chkKind3")->setChecked(true);
    h.Button("cmdMake")->setFocus();
    QStringList heard;
    for (int i = 0; i < 47; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QAccessibleInterface* focused = FocusedInterface(h.w.get());
        QVERIFY(focused->state().focused);
        heard.append(focused->text(QAccessible::Name));
    }
    QStringList expected{QStringLiteral("固定長"), QStringLiteral("固定長の文字数"), QStringLiteral("アルファベット"),
                         QStringLiteral("両方"),   QStringLiteral("数字"),           QStringLiteral("記号")};
    for (int i : {1,  2,  4,  3,  5,  10, 9,  8,  7,  6,  15, 14, 13, 12, 11, 20, 19,
                  18, 17, 16, 25, 24, 23, 22, 21, 30, 29, 28, 27, 26, 33, 32, 31})
        expected.append(
            QAccessible::queryAccessibleInterface(h.w->SymbolBoxes[std::size_t(i - 1)])->text(QAccessible::Name));
    expected << QStringLiteral("記号のオンとオフを入れ替え") << QStringLiteral("アルファベットが必要")
             << QStringLiteral("数字が必要") << QStringLiteral("記号が必要")
             << QStringLiteral("１文字目は必ずアルファベット") << QStringLiteral("同じ文字が続けて出現するのを禁止")
             << QStringLiteral("次の文字は使用禁止") << QStringLiteral("生成");
    QCOMPARE(heard, expected);
    QCOMPARE(expected[7], QStringLiteral("二重引用符"));
}

void AccessibilityTest::typedValueIsReportedAndAnnounced()
{
    MainHarness h;
    h.StartShown();
    TSpinNvalEdit* field = h.Num("numFix");
    field->setFocus();
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(field);
    QCOMPARE(iface->role(), QAccessible::SpinBox);
    QAccessibleValueInterface* value = iface->valueInterface();
    QVERIFY(value);
    QCOMPARE(value->minimumValue().toDouble(), 1.0);
    QCOMPARE(value->maximumValue().toDouble(), 255.0);
    QCOMPARE(value->currentValue().toDouble(), 8.0);

    QTest::keyClicks(field, QStringLiteral("24"));
    QCOMPARE(field->Value(), 24.0L);
    QCOMPARE(value->currentValue().toDouble(), 24.0);
    QCOMPARE(iface->text(QAccessible::Value), QStringLiteral("24"));

    // Backspace is a key that changes the number too.
    QTest::keyClick(field, Qt::Key_Backspace);
    const double after = double(field->Value());
    QVERIFY(after != 24.0);
    QCOMPARE(value->currentValue().toDouble(), after);
}

void AccessibilityTest::arrowsAndActionsStepTheReportedValue()
{
    MainHarness h;
    h.StartShown();
    TSpinNvalEdit* field = h.Num("numFix");
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(field);

    TTimerSpeedButton* up = field->SpinButton()->UpArrow();
    QTest::mouseClick(up, Qt::LeftButton, {}, up->rect().center());
    QCOMPARE(iface->valueInterface()->currentValue().toDouble(), 9.0);

    QAccessibleActionInterface* actions = iface->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::increaseAction()));
    actions->doAction(QAccessibleActionInterface::decreaseAction());
    actions->doAction(QAccessibleActionInterface::decreaseAction());
    QCOMPARE(field->Value(), 7.0L);
    QVERIFY(h.Modified());

    // The arrows are part of the field, not controls of their own.
    QCOMPARE(iface->childCount(), 0);
}

void AccessibilityTest::batchDialogNamesAreUnique()
{
    QTemporaryDir dir;
    ScriptedPrompts prompts;
    TfrmFileOut dialog(prompts, dir.filePath(QStringLiteral("sorvat.INI")));
    dialog.show();
    CheckNamesUnique(&dialog);
    auto* numLot = dialog.findChild<TSpinNvalEdit*>(QStringLiteral("numLot"));
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(numLot);
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("出力する個数"));
    QCOMPARE(iface->valueInterface()->maximumValue().toDouble(), 999999.0);
    numLot->setFocus();
    QTest::keyClicks(numLot, QStringLiteral("300"));
    QCOMPARE(iface->valueInterface()->currentValue().toDouble(), 300.0);
}

void AccessibilityTest::aboutBoxNamesAreUniqueAndLinksTakeTheKeyboard()
{
    QTemporaryDir dir;
    ScriptedPrompts prompts;
    TfrmAbout about(prompts, KeyTree(dir.filePath(QStringLiteral("config"))),
                    dir.filePath(QStringLiteral("sorvat.INI")));
    QList<QUrl> opened;
    about.SetUrlOpener([&](const QUrl& url) { opened.append(url); });
    about.show();
    QVERIFY(QTest::qWaitForWindowActive(&about));
    CheckNamesUnique(&about);

    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("cmdClose"));
    QStringList order;
    for (int i = 0; i < 5; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order.append(QApplication::focusWidget()->objectName());
    }
    QCOMPARE(order, (QStringList{"cmdRegDel", "cmdLicences", "lblHP", "lblMail", "cmdClose"}));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(opened.size(), 1);
    QVERIFY(opened.first().scheme().startsWith(QLatin1String("http")));
}

namespace {
// A mode dialog shown and active with every control enabled (a secret made, so that the copy button is reachable
// too): its names, then what Tab reads out from first on, one stop after another.
QStringList ModeDialogHeard(QDialog& dialog, const char* first, int stops)
{
    dialog.show();
    dialog.activateWindow();
    if (!QTest::qWaitForWindowActive(&dialog))
        return {};
    QPushButton* make = dialog.findChild<QPushButton*>(QStringLiteral("cmdMake"));
    QTest::mouseClick(make, Qt::LeftButton, {}, make->rect().center());
    CheckNamesUnique(&dialog);
    dialog.findChild<QWidget*>(QLatin1String(first))->setFocus();
    QStringList heard;
    for (int i = 0; i < stops; ++i) {
        heard.append(FocusedInterface(&dialog)->text(QAccessible::Name));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    return heard;
}
} // namespace

void AccessibilityTest::siteDialogNamesAreUniqueAndTheTabOrderReadsDown()
{
    const SiteRulesDatabase database = SiteRulesDatabase::Shipped();
    ChaChaRandom random(1);
    ClipboardEraser clipboard;
    TfrmSiteRules dialog(database, random, clipboard, {QStringLiteral("apple.com"), QString()});
    QCOMPARE(ModeDialogHeard(dialog, "txtDomain", 7),
             (QStringList{QStringLiteral("ドメイン"), QStringLiteral("パスワードの規則"),
                          QStringLiteral("パスワードの長さ"), QStringLiteral("生成"), QStringLiteral("コピー"),
                          QStringLiteral("パスワード"), QStringLiteral("閉じる")}));
}

void AccessibilityTest::passphraseDialogNamesAreUniqueAndTheTabOrderReadsDown()
{
    ScriptedPrompts prompts;
    ChaChaRandom random(1);
    ClipboardEraser clipboard;
    TfrmPassphrase dialog(prompts, random, clipboard, {});
    // The words are prepared on a worker: until they are, 生成 and コピー wait, disabled, out of the tab order.
    QTRY_VERIFY(!dialog.Builder().Busy());
    // The list's radio buttons are one stop: the arrow keys choose between them. On the case list and the list of
    // built-in lists Qt reads out the chosen item on Linux, where the name gives way to the value; Windows' screen
    // readers hear the list's name and then its value.
#ifdef _WIN32
    const QString caseList = QStringLiteral("単語の文字");
    const QString builtInList = QStringLiteral("内蔵の単語リストの言語");
#else
    const QString caseList = QStringLiteral("すべて小文字 (abc)");
    const QString builtInList = QStringLiteral("英語 (EFF)");
#endif
    QCOMPARE(
        ModeDialogHeard(dialog, "numWords", 11),
        (QStringList{QStringLiteral("単語の数"), QStringLiteral("単語の区切り"), caseList,
                     QStringLiteral("数字を付ける"), QStringLiteral("内蔵の単語リスト"), builtInList,
                     QStringLiteral("単語リストを選ぶ"), QStringLiteral("生成"), QStringLiteral("コピー"),
                     QStringLiteral("パスフレーズ"), QStringLiteral("閉じる")}));

    // With Japanese words, the kana follow the passphrase.
    PassphrasePrefs japanese;
    japanese.List = BuiltInList::Japanese;
    TfrmPassphrase withKana(prompts, random, clipboard, japanese);
    QTRY_VERIFY(!withKana.Builder().Busy());
#ifdef _WIN32
    const QString japaneseList = builtInList;
#else
    const QString japaneseList = QStringLiteral("日本語 (ローマ字)");
#endif
    QCOMPARE(ModeDialogHeard(withKana, "chkDigit", 9),
             (QStringList{QStringLiteral("数字を付ける"), QStringLiteral("内蔵の単語リスト"), japaneseList,
                          QStringLiteral("単語リストを選ぶ"),
                          QStringLiteral("生成"), QStringLiteral("コピー"), QStringLiteral("パスフレーズ"),
                          QStringLiteral("パスフレーズのかな"), QStringLiteral("閉じる")}));
}

namespace {
// The first whole number of a text: the bits in "約 47 ビット以上 · ふつう" and in "強度: 約 47 ビット以上 · ふつう".
QString Figure(const QString& text)
{
    return QRegularExpression(QStringLiteral("\\d+")).match(text).captured();
}

// A screen reader hears the strength label say what it shows, the same figure as the bar's description.
void CheckStrengthLabelNamed(QWidget* window, const char* where)
{
    const QLabel* label = window->findChild<QLabel*>(QStringLiteral("lblStrength"));
    const TStrengthBar* bar = window->findChild<TStrengthBar*>(QStringLiteral("barStrength"));
    QVERIFY2(label && bar, where);
    const QString name = QAccessible::queryAccessibleInterface(const_cast<QLabel*>(label))->text(QAccessible::Name);
    const QString description =
        QAccessible::queryAccessibleInterface(const_cast<TStrengthBar*>(bar))->text(QAccessible::Description);
    QVERIFY2(!Figure(name).isEmpty() && Figure(name) != QLatin1String("0"), qPrintable(where + (u' ' + name)));
    QCOMPARE(name, label->text());
    QCOMPARE(Figure(name), Figure(description));
}
} // namespace

void AccessibilityTest::strengthLabelsAreNamedByTheirFigureInBothLanguages()
{
    for (UiLanguage language : {UiLanguage::English, UiLanguage::Japanese}) {
        SwitchLanguage(language);
        {
            MainHarness h;
            h.StartShown();
            CheckStrengthLabelNamed(h.w.get(), "main window");
            // The name follows the text as the rules change.
            const QString before = Figure(h.w->findChild<QLabel*>(QStringLiteral("lblStrength"))->text());
            h.Check("chkKind3")->setChecked(true);
            CheckStrengthLabelNamed(h.w.get(), "main window with symbols");
            QVERIFY(Figure(h.w->findChild<QLabel*>(QStringLiteral("lblStrength"))->text()) != before);
        }
        {
            const SiteRulesDatabase database = SiteRulesDatabase::Shipped();
            ChaChaRandom random(1);
            ClipboardEraser clipboard;
            TfrmSiteRules dialog(database, random, clipboard, {QStringLiteral("apple.com"), QString()});
            dialog.show();
            CheckStrengthLabelNamed(&dialog, "site dialog");
        }
        {
            ScriptedPrompts prompts;
            ChaChaRandom random(1);
            ClipboardEraser clipboard;
            TfrmPassphrase dialog(prompts, random, clipboard, {});
            QTRY_VERIFY(!dialog.Builder().Busy());
            dialog.show();
            CheckStrengthLabelNamed(&dialog, "passphrase dialog");
        }
    }
}

QTEST_MAIN(AccessibilityTest)
#include "qtest_accessibility.moc"
