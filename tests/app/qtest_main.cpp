#include "tests/app/qtest_main_harness.h"

#include "platform/Clipboard.h"

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QMenuBar>
#include <QMimeData>
#include <QToolBar>
#include <QToolButton>

// The window's layout, the interlocks of the option controls, the modified flag and the password commands.
class MainWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void layoutFollowsTheDesign_data();
    void layoutFollowsTheDesign();
    void symbolGridAndCaptions();
    void windowIsFixedWithToolbarAndMenus();
    void tabOrderVisitsOnlyTheSelectedRadio();

    void lengthModeInterlockAndFocus();
    void alphabetInterlockKeepsCheckedStates();
    void symbolInterlock();
    void digitsInterlock();
    void onOffSwapsEveryBox();
    void everyOptionHandlerMarksModified_data();
    void everyOptionHandlerMarksModified();
    void focusOnANumericFieldSelectsItWithoutMarking();
    void forbiddenTextFollowsItsBox();
    void forbiddenTextSetByCodeChecksTheBox();
    void forbidLookalikesTypesTheMissingOnes();

    void enterPressesGenerate_data();
    void enterPressesGenerate();
    void enterInANumericFieldMovesOn();
    void generateWithCopyToggle_data();
    void generateWithCopyToggle();
    void everyKindOffBeepsAndEmpties();
    void copyCommandAndItsState();
    void generatedPasswordFollowsTheRules();
};

void MainWindowTest::layoutFollowsTheDesign_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("checked");
    const auto row = [](const char* name, const char* parent, QRect r, const QString& caption, bool checked = false) {
        QTest::newRow(name) << name << parent << r << caption << checked;
    };
    row("lblPasswd", "centralwidget", {8, 48, 89, 25}, QStringLiteral("パスワード(&P)："));
    row("txtPassword", "centralwidget", {96, 48, 233, 26}, {});
    row("cmdMake", "centralwidget", {336, 48, 73, 27}, QStringLiteral("生成"));
    row("grpNum", "centralwidget", {8, 88, 401, 97}, QStringLiteral("文字数"));
    row("optNum1", "grpNum", {16, 24, 73, 21}, QStringLiteral("固定長"), true);
    row("optNum2", "grpNum", {16, 56, 73, 21}, QStringLiteral("可変長"));
    row("numFix", "grpNum", {96, 24, 89, 22}, {});
    row("Label1", "grpNum", {188, 24, 33, 21}, QStringLiteral("文字"));
    row("numRnd1", "grpNum", {96, 56, 89, 22}, {});
    row("Label2", "grpNum", {192, 56, 25, 21}, QStringLiteral("～"));
    row("numRnd2", "grpNum", {224, 56, 89, 22}, {});
    row("Label3", "grpNum", {316, 56, 33, 21}, QStringLiteral("文字"));
    row("grpCase", "centralwidget", {8, 192, 313, 105}, QStringLiteral("使用文字種の制限"));
    row("chkKind1", "grpCase", {16, 24, 97, 17}, QStringLiteral("アルファベット"), true);
    row("optCase1", "grpCase", {120, 24, 65, 17}, QStringLiteral("大文字"));
    row("optCase2", "grpCase", {184, 24, 65, 17}, QStringLiteral("小文字"));
    row("optCase3", "grpCase", {248, 24, 57, 17}, QStringLiteral("両方"), true);
    row("chkKind2", "grpCase", {16, 48, 97, 17}, QStringLiteral("数字"), true);
    row("chkKind3", "grpCase", {16, 72, 97, 17}, QStringLiteral("記号"));
    row("grpNeed", "centralwidget", {328, 192, 81, 105}, QStringLiteral("条件"));
    row("chkNeed1", "grpNeed", {16, 24, 57, 17}, QStringLiteral("必要"));
    row("chkNeed2", "grpNeed", {16, 48, 57, 17}, QStringLiteral("必要"));
    row("chkNeed3", "grpNeed", {16, 72, 57, 17}, QStringLiteral("必要"));
    row("grpMark", "centralwidget", {8, 304, 401, 153}, QStringLiteral("記号の制限"));
    row("cmdOnOff", "grpMark", {310, 112, 81, 25}, QStringLiteral("On <> Off"));
    row("grpETC", "centralwidget", {8, 464, 401, 105}, QStringLiteral("その他の条件"));
    row("chkFirstAlpha", "grpETC", {16, 24, 185, 17}, QStringLiteral("１文字目は必ずアルファベット"));
    row("chkDoublet", "grpETC", {16, 49, 225, 17}, QStringLiteral("同じ文字が続けて出現するのを禁止"));
    row("chkLikeStr", "grpETC", {16, 72, 145, 21}, QStringLiteral("次の文字は使用禁止"));
    row("txtLikeStr", "grpETC", {160, 72, 233, 21}, {});
}

void MainWindowTest::layoutFollowsTheDesign()
{
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);
    QFETCH(QString, caption);
    QFETCH(bool, checked);
    MainHarness h;
    // Any first argument but "-o" leaves the design-time states.
    h.Start({QStringLiteral("x"), QStringLiteral("y")});
    auto* widget = h.w->findChild<QWidget*>(name);
    QVERIFY(widget);
    QCOMPARE(widget->parentWidget()->objectName(), parent);
    if (auto* spin = qobject_cast<TSpinNvalEdit*>(widget)) {
        // The spin edit never gets lower than its text needs.
        QCOMPARE(spin->geometry().topLeft(), geometry.topLeft());
        QCOMPARE(spin->width(), geometry.width());
        QCOMPARE(spin->height(), std::max(geometry.height(), spin->MinimumHeight()));
    } else {
        QCOMPARE(widget->geometry(), geometry);
    }
    if (auto* b = qobject_cast<QAbstractButton*>(widget)) {
        QCOMPARE(b->text(), caption);
        QCOMPARE(b->isChecked(), checked);
    } else if (auto* g = qobject_cast<QGroupBox*>(widget)) {
        QCOMPARE(g->title(), caption);
    } else if (auto* l = qobject_cast<QLabel*>(widget)) {
        QCOMPARE(l->text(), caption);
    }
    QCOMPARE(widget->font().pixelSize(), name == QLatin1String("txtPassword") ? 19 : 13);
    // Design time: every control enabled except the forbidden text.
    QCOMPARE(widget->isEnabled(), name != QLatin1String("txtLikeStr"));
}

void MainWindowTest::symbolGridAndCaptions()
{
    MainHarness h;
    h.Start();
    const QStringList captions{
        QStringLiteral("!"),  QStringLiteral("\""), QStringLiteral("#"),    QStringLiteral("$"), QStringLiteral("%"),
        QStringLiteral("&&"), QStringLiteral("'"),  QStringLiteral("("),    QStringLiteral(")"), QStringLiteral("="),
        QStringLiteral("^"),  QStringLiteral("~"),  QStringLiteral("\\"),   QStringLiteral("|"), QStringLiteral("@"),
        QStringLiteral("`"),  QStringLiteral("["),  QStringLiteral("]"),    QStringLiteral("{"), QStringLiteral("}"),
        QStringLiteral(";"),  QStringLiteral(":"),  QStringLiteral("<"),    QStringLiteral(">"), QStringLiteral("?"),
        QStringLiteral("/"),  QStringLiteral("*"),  QStringLiteral("-"),    QStringLiteral("+"), QStringLiteral("."),
        QStringLiteral(","),  QStringLiteral("_"),  QStringLiteral("Space")};
    // Seven columns 49 apart, as far from the group's right edge as from its left: a caption of the last column
    // would otherwise touch the frame.
    const int columns[] = {16, 65, 114, 163, 212, 261, 310};
    const int rows[] = {24, 48, 72, 96, 120};
    for (int i = 1; i <= 33; ++i) {
        QCheckBox* box = h.w->SymbolBoxes[i - 1];
        QCOMPARE(box->objectName(), QStringLiteral("chkMark%1").arg(i));
        QCOMPARE(box->parentWidget()->objectName(), QStringLiteral("grpMark"));
        QCOMPARE(box->text(), captions[i - 1]);
        const int column = i <= 30 ? (i - 1) / 5 : 6;
        const int row = i <= 30 ? (i - 1) % 5 : i - 31;
        QCOMPARE(box->x(), columns[column]);
        // Boxes are taller than designed on the same centre line, so that an underscore is not cut off.
        QCOMPARE(box->geometry().center().y(), QRect(0, rows[row], 1, 17).center().y());
        QCOMPARE(box->font().pixelSize(), 19);
        QVERIFY(box->isChecked());
    }
    // Column 7: cmdOnOff below the three boxes.
    QVERIFY(h.Button("cmdOnOff")->y() > h.w->SymbolBoxes[32]->geometry().bottom());
}

void MainWindowTest::windowIsFixedWithToolbarAndMenus()
{
    MainHarness h;
    h.StartShown();
    QCOMPARE(h.w->centralWidget()->size(), QSize(417, 577));
    QCOMPARE(h.w->minimumSize(), h.w->maximumSize());
    const Qt::WindowFlags flags = h.w->windowFlags();
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(flags & Qt::WindowCloseButtonHint);

    auto* bar = h.Get<QToolBar>("ToolBar1");
    QCOMPARE(bar->geometry(), QRect(0, 0, 417, 38));
    QCOMPARE(bar->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    const struct
    {
        const char* name;
        const char* action;
        QString caption;
    } buttons[] = {{"ToolButton1", "actNew", QStringLiteral(" 新規 ")},
                   {"ToolButton2", "actOpen", QStringLiteral("開く")},
                   {"ToolButton3", "actSave", QStringLiteral("保存")},
                   {"ToolButton4", "actCopy", QStringLiteral("コピー")}};
    int lastX = -1;
    for (const auto& b : buttons) {
        auto* button = h.Get<QToolButton>(b.name);
        QCOMPARE(button->defaultAction(), h.Action(b.action));
        QCOMPARE(button->text(), b.caption);
        QCOMPARE(button->size(), QSize(41, 36));
        QVERIFY(!button->icon().isNull());
        QVERIFY(button->x() > lastX);
        lastX = button->x();
    }
    QCOMPARE(h.Get<QWidget>("ToolButton5")->width(), 8);

    // Actions: captions, shortcuts, images.
    QCOMPARE(h.Action("actNew")->text(), QStringLiteral("新規作成(N)"));
    QCOMPARE(h.Action("actOpen")->text(), QStringLiteral("開く(&O)..."));
    QCOMPARE(h.Action("actSave")->text(), QStringLiteral("上書き保存(&S)"));
    QCOMPARE(h.Action("actSave")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    QCOMPARE(h.Action("actFileOut")->text(), QStringLiteral("ファイル出力(&F)..."));
    QCOMPARE(h.Action("actCopy")->text(), QStringLiteral("コピー(&C)"));
    QCOMPARE(h.Action("actCopy")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_C));
    for (const char* name : {"actNew", "actOpen", "actSave", "actFileOut", "actCopy", "mnuExit", "mnuContents"})
        QVERIFY2(!h.Action(name)->icon().isNull(), name);

    // Menus in order, with their own captions.
    QStringList titles;
    for (QAction* a : h.w->menuBar()->actions())
        titles.append(a->text());
    QCOMPARE(titles, (QStringList{QStringLiteral("ファイル(&F)"), QStringLiteral("編集(&E)"),
                                  QStringLiteral("ツール(T)"), QStringLiteral("ヘルプ(&H)")}));
    QStringList file;
    for (QAction* a : h.w->Menu().mnuFile->actions())
        file.append(a->objectName());
    QCOMPARE(file, (QStringList{"actNew", "N1", "actOpen", "N3", "actSave", "mnuSaveAs", "N2", "actFileOut", "mnuBar",
                                "N4", "mnuExit"}));
    QVERIFY(!h.w->Menu().mnuBar->isVisible());
    QCOMPARE(h.w->Menu().mnuBar->statusTip(), QStringLiteral("Start"));
    QCOMPARE(h.w->Menu().N4->statusTip(), QStringLiteral("End"));
    QCOMPARE(h.Action("mnuSaveAs")->text(), QStringLiteral("名前を付けて保存(&A)..."));
    QCOMPARE(h.Action("mnuExit")->text(), QStringLiteral("Sorvatの終了(&X)"));
    QCOMPARE(h.w->Menu().Edit1->actions(),
             (QList<QAction*>{h.Action("actCopy"), h.w->Menu().mnuClipboardClear->menuAction(), h.Action("N6"),
                              h.Action("mnuForbidLookalikes")}));
    QVERIFY(h.Action("N6")->isSeparator());
    QCOMPARE(h.Action("mnuForbidLookalikes")->text(), QStringLiteral("紛らわしい文字を禁止(&L)"));
    QStringList tool;
    for (QAction* a : h.w->Menu().mnuTool->actions())
        tool.append(a->isSeparator() ? QStringLiteral("-") : a->text());
    QCOMPARE(tool,
             (QStringList{QStringLiteral("生成と同時にクリップボードにコピー(&C)"),
                          QStringLiteral("起動時に前回開いていたファイルを読み込む(&L)"), QStringLiteral("-"),
                          QStringLiteral("関連付けを設定する(&R)"), QStringLiteral("-"),
                          QStringLiteral("サイトの規則で生成(&S)..."), QStringLiteral("パスフレーズの生成(&P)...")}));
    QVERIFY(h.Action("mnuMake2Copy")->isCheckable());
    QVERIFY(h.Action("mnuAutoLoad")->isCheckable());
    QStringList help;
    for (QAction* a : h.w->Menu().Help1->actions())
        help.append(a->isSeparator() ? QStringLiteral("-") : a->text());
    QCOMPARE(help, (QStringList{QStringLiteral("目次(&C)"), QStringLiteral("トピックの検索(&S)"), QStringLiteral("-"),
                                QStringLiteral("バージョン情報(&A)...")}));
}

void MainWindowTest::tabOrderVisitsOnlyTheSelectedRadio()
{
    MainHarness h;
    h.StartShown();
    QCOMPARE(QApplication::focusWidget(), h.Button("cmdMake"));
    QStringList visited;
    for (int i = 0; i < 12; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited.append(QApplication::focusWidget()->objectName());
    }
    // Fixed length: the range fields are disabled; case: only optCase3 is selected; symbols are off.
    QCOMPARE(visited, (QStringList{"optNum1", "numFix", "chkKind1", "optCase3", "chkKind2", "chkKind3", "chkNeed1",
                                   "chkNeed2", "chkFirstAlpha", "chkDoublet", "chkLikeStr", "cmdMake"}));

    // With symbols on, the boxes come in the designed order, then cmdOnOff.
    h.Check("chkKind3")->setChecked(true);
    h.Check("chkKind3")->setFocus();
    QStringList marks;
    for (int i = 0; i < 35; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        marks.append(QApplication::focusWidget()->objectName());
    }
    QStringList expected;
    for (int i : {1,  2,  4,  3,  5,  10, 9,  8,  7,  6,  15, 14, 13, 12, 11, 20, 19,
                  18, 17, 16, 25, 24, 23, 22, 21, 30, 29, 28, 27, 26, 33, 32, 31})
        expected.append(QStringLiteral("chkMark%1").arg(i));
    expected << "cmdOnOff"
             << "chkNeed1";
    QCOMPARE(marks, expected);
}

void MainWindowTest::lengthModeInterlockAndFocus()
{
    MainHarness h;
    h.StartShown();
    QCOMPARE(h.Caption(), QStringLiteral("無題 - Sorvat"));
    const QColor window = QApplication::palette().color(QPalette::Window);
    const QColor base = QApplication::palette().color(QPalette::Base);
    QVERIFY(!h.Num("numRnd1")->isEnabled());
    QCOMPARE(h.Num("numRnd1")->palette().color(QPalette::Base), window);

    Click(h.Radio("optNum2"));
    QVERIFY(!h.Num("numFix")->isEnabled());
    QCOMPARE(h.Num("numFix")->palette().color(QPalette::Base), window);
    for (const char* name : {"numRnd1", "numRnd2", "Label2", "Label3"})
        QVERIFY2(h.w->findChild<QWidget*>(name)->isEnabled(), name);
    QCOMPARE(h.Num("numRnd1")->palette().color(QPalette::Base), base);
    QCOMPARE(h.Num("numRnd2")->palette().color(QPalette::Base), base);
    QVERIFY(h.Get<QLabel>("Label1")->isEnabled());
    QCOMPARE(h.Caption(), QStringLiteral("無題 * - Sorvat"));
    QTRY_COMPARE(QApplication::focusWidget(), h.Num("numRnd1"));

    Click(h.Radio("optNum1"));
    QTRY_COMPARE(QApplication::focusWidget(), h.Num("numFix"));
    QVERIFY(h.Num("numFix")->isEnabled());
    QVERIFY(!h.Num("numRnd1")->isEnabled() && !h.Get<QLabel>("Label3")->isEnabled());

    // The arrow keys select within the set and the focus goes on as after a click.
    h.Radio("optNum1")->setFocus();
    QTest::keyClick(h.Radio("optNum1"), Qt::Key_Down);
    QVERIFY(h.Radio("optNum2")->isChecked());
    QTRY_COMPARE(QApplication::focusWidget(), h.Num("numRnd1"));

    // Clicking the selected one again changes nothing and the focus stays.
    Click(h.Radio("optNum2"));
    QTest::qWait(20);
    QCOMPARE(QApplication::focusWidget(), h.Radio("optNum2"));
}

void MainWindowTest::alphabetInterlockKeepsCheckedStates()
{
    MainHarness h;
    h.StartShown();
    Click(h.Radio("optCase2"));
    Click(h.Check("chkNeed1"));
    Click(h.Check("chkFirstAlpha"));
    const QStringList gated{"optCase1", "optCase2", "optCase3", "chkNeed1", "chkFirstAlpha"};

    Click(h.Check("chkKind1"));
    for (const QString& name : gated)
        QVERIFY2(!h.w->findChild<QWidget*>(name)->isEnabled(), qPrintable(name));
    QVERIFY(h.Radio("optCase2")->isChecked() && h.Check("chkNeed1")->isChecked());
    QVERIFY(h.Check("chkFirstAlpha")->isChecked());

    Click(h.Check("chkKind1"));
    for (const QString& name : gated)
        QVERIFY2(h.w->findChild<QWidget*>(name)->isEnabled(), qPrintable(name));
    QVERIFY(h.Radio("optCase2")->isChecked() && !h.Radio("optCase3")->isChecked());
}

void MainWindowTest::symbolInterlock()
{
    MainHarness h;
    h.StartShown();
    const auto allSymbolControls = [&](bool enabled) {
        for (QCheckBox* box : h.w->SymbolBoxes) {
            if (box->isEnabled() != enabled)
                return false;
        }
        return h.Button("cmdOnOff")->isEnabled() == enabled && h.Check("chkNeed3")->isEnabled() == enabled;
    };
    QVERIFY(allSymbolControls(false));
    Click(h.Check("chkKind3"));
    QVERIFY(allSymbolControls(true));
    Click(h.w->SymbolBoxes[4]);
    Click(h.Check("chkKind3"));
    QVERIFY(allSymbolControls(false));
    QVERIFY(!h.w->SymbolBoxes[4]->isChecked());
}

void MainWindowTest::digitsInterlock()
{
    MainHarness h;
    h.StartShown();
    Click(h.Check("chkNeed2"));
    Click(h.Check("chkKind2"));
    QVERIFY(!h.Check("chkNeed2")->isEnabled());
    QVERIFY(h.Check("chkNeed2")->isChecked());
    Click(h.Check("chkKind2"));
    QVERIFY(h.Check("chkNeed2")->isEnabled());
}

void MainWindowTest::onOffSwapsEveryBox()
{
    MainHarness h;
    h.StartShown();
    Click(h.Check("chkKind3"));
    QPushButton* onOff = h.Button("cmdOnOff");
    QTest::mouseClick(onOff, Qt::LeftButton);
    for (QCheckBox* box : h.w->SymbolBoxes)
        QVERIFY(!box->isChecked());
    QTest::mouseClick(onOff, Qt::LeftButton);
    for (QCheckBox* box : h.w->SymbolBoxes)
        QVERIFY(box->isChecked());
    for (int i : {0, 5, 32})
        Click(h.w->SymbolBoxes[i]);
    QTest::mouseClick(onOff, Qt::LeftButton);
    for (int i = 0; i < 33; ++i)
        QCOMPARE(h.w->SymbolBoxes[i]->isChecked(), i == 0 || i == 5 || i == 32);
}

void MainWindowTest::everyOptionHandlerMarksModified_data()
{
    QTest::addColumn<QString>("control");
    for (const char* name : {"optNum2", "optCase1", "optCase2", "chkKind1", "chkKind2", "chkKind3", "chkNeed1",
                             "chkNeed2", "chkNeed3", "chkMark1", "chkMark33", "cmdOnOff", "chkFirstAlpha", "chkDoublet",
                             "chkLikeStr", "numFix", "numRnd1", "numRnd2", "txtLikeStr"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void MainWindowTest::everyOptionHandlerMarksModified()
{
    QFETCH(QString, control);
    MainHarness h;
    OptionRecord open;
    open.NumOption = control == QLatin1String("optNum2") ? 0 : 1;
    open.Mark = true;
    open.LikeStrCheck = true;
    const QString path = h.Document(QStringLiteral("open.SvT"), open);
    h.StartShown({QStringLiteral("-o"), path});
    // Every control enabled, the document named and unmodified.
    QCOMPARE(h.Caption(), path + QStringLiteral(" - Sorvat"));
    if (control == QLatin1String("numFix"))
        Click(h.Radio("optNum1"));
    QWidget* widget = h.w->findChild<QWidget*>(control);
    QVERIFY(widget && widget->isEnabled());
    if (control == QLatin1String("numFix"))
        QCOMPARE(h.Caption(), path + QStringLiteral(" * - Sorvat")); // the radio click itself
    else if (auto* b = qobject_cast<QAbstractButton*>(widget))
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        edit->setFocus();
        QTest::keyClicks(edit, QStringLiteral("7"));
    }
    QVERIFY(h.Modified());
    QCOMPARE(h.Caption(), path + QStringLiteral(" * - Sorvat"));
    // Changing back does not clear the flag.
    if (auto* b = qobject_cast<QAbstractButton*>(widget); b && b->isCheckable() && !qobject_cast<QRadioButton*>(b))
        Click(b);
    QCOMPARE(h.Caption(), path + QStringLiteral(" * - Sorvat"));
}

void MainWindowTest::focusOnANumericFieldSelectsItWithoutMarking()
{
    MainHarness h;
    h.StartShown();
    TSpinNvalEdit* fix = h.Num("numFix");
    QTest::mouseClick(fix, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), fix);
    h.Button("cmdMake")->setFocus();
    QTest::keyClick(h.Button("cmdMake"), Qt::Key_Tab); // optNum1
    QTest::keyClick(h.Radio("optNum1"), Qt::Key_Tab);  // numFix
    QCOMPARE(QApplication::focusWidget(), fix);
    QCOMPARE(fix->selectedText(), QStringLiteral("8"));
    QVERIFY(!h.Modified());
}

void MainWindowTest::forbiddenTextFollowsItsBox()
{
    MainHarness h;
    h.StartShown();
    QLineEdit* text = h.Edit("txtLikeStr");
    QCheckBox* box = h.Check("chkLikeStr");
    QVERIFY(!text->isEnabled());
    QCOMPARE(text->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Window));

    Click(box);
    QVERIFY(text->isEnabled());
    QCOMPARE(text->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Base));
    QCOMPARE(QApplication::focusWidget(), text);
    QTest::keyClicks(text, QStringLiteral("aB1"));
    QCOMPARE(text->text(), QStringLiteral("aB1"));

    // Space on the box unchecks it; the text stays, greyed.
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Space);
    QVERIFY(!box->isChecked());
    QVERIFY(!text->isEnabled());
    QCOMPARE(text->text(), QStringLiteral("aB1"));
    QCOMPARE(text->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Window));
    QTest::keyClick(box, Qt::Key_Space);
    QCOMPARE(QApplication::focusWidget(), text);
}

void MainWindowTest::forbiddenTextSetByCodeChecksTheBox()
{
    MainHarness h;
    h.StartShown();
    h.Button("cmdMake")->setFocus();
    h.Edit("txtLikeStr")->setText(QStringLiteral("x"));
    QVERIFY(h.Check("chkLikeStr")->isChecked());
    QVERIFY(h.Edit("txtLikeStr")->isEnabled());
    QVERIFY(h.Modified());
    // Not a user change of the box: the focus stays where it was.
    QCOMPARE(QApplication::focusWidget(), h.Button("cmdMake"));
}

void MainWindowTest::forbidLookalikesTypesTheMissingOnes()
{
    MainHarness h;
    h.StartShown();
    QLineEdit* text = h.Edit("txtLikeStr");
    QCheckBox* box = h.Check("chkLikeStr");
    QAction* command = h.Action("mnuForbidLookalikes");
    const auto undo = [text] { QTest::keyClick(text, Qt::Key_Z, Qt::ControlModifier); };

    // Box off, field empty: all six, the box on, the field ready for more.
    command->trigger();
    QCOMPARE(text->text(), QStringLiteral("0O1lI|"));
    QVERIFY(box->isChecked());
    QVERIFY(text->isEnabled());
    QCOMPARE(QApplication::focusWidget(), text);
    QVERIFY(h.Modified());
    QCOMPARE(h.w->CurrentSettings().LikeString, std::string("0O1lI|"));
    QVERIFY(h.w->CurrentSettings().LikeStrCheck);
    // The field's own undo takes them back, and its redo brings them again; the box stays on.
    undo();
    QCOMPARE(text->text(), QString());
    QVERIFY(box->isChecked());
    QTest::keyClick(text, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(text->text(), QStringLiteral("0O1lI|"));

    // What the user typed stays as it is, and the missing ones go to its end wherever the cursor stands; one undo
    // takes back those alone.
    text->clear();
    for (const QChar c : QStringLiteral("a1表|"))
        QTest::sendKeyEvent(QTest::Click, text, Qt::Key_unknown, QString(c), Qt::NoModifier);
    text->setCursorPosition(1);
    command->trigger();
    QCOMPARE(text->text(), QStringLiteral("a1表|0OlI"));
    undo();
    QCOMPARE(text->text(), QStringLiteral("a1表|"));

    // A text that holds them all is left alone.
    text->setText(QStringLiteral("|I l1O0"));
    command->trigger();
    QCOMPARE(text->text(), QStringLiteral("|I l1O0"));
    QVERIFY(!text->isUndoAvailable());

    // A box that is off turns on with the text it kept.
    text->setText(QStringLiteral("xO"));
    Click(box);
    QVERIFY(!box->isChecked());
    command->trigger();
    QVERIFY(box->isChecked());
    QCOMPARE(text->text(), QStringLiteral("xO01lI|"));

    // The passwords leave them out.
    h.Num("numFix")->SetValue(255);
    Click(h.Check("chkKind3"));
    for (int i = 0; i < 5; ++i) {
        QTest::mouseClick(h.Button("cmdMake"), Qt::LeftButton);
        const QString pw = h.Edit("txtPassword")->text();
        QCOMPARE(pw.size(), 255);
        for (const QChar c : QStringLiteral("xO01lI|"))
            QVERIFY2(!pw.contains(c), qPrintable(pw));
    }
}

void MainWindowTest::enterPressesGenerate_data()
{
    QTest::addColumn<QString>("control");
    for (const char* name : {"cmdMake", "txtPassword", "optNum1", "chkKind1", "optCase3", "chkNeed2", "chkDoublet",
                             "chkLikeStr", "txtLikeStr"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void MainWindowTest::enterPressesGenerate()
{
    QFETCH(QString, control);
    MainHarness h;
    h.StartShown();
    h.Action("mnuMake2Copy")->setChecked(false);
    h.Check("chkLikeStr")->setChecked(true);
    auto* widget = h.w->findChild<QWidget*>(control);
    widget->setFocus();
    QCOMPARE(QApplication::focusWidget(), widget);
    QTest::keyClick(widget, Qt::Key_Return);
    QCOMPARE(h.Edit("txtPassword")->text().size(), 8);
    const QString first = h.Edit("txtPassword")->text();
    QTest::keyClick(widget, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(h.Edit("txtPassword")->text().size(), 8);
    QVERIFY(h.Edit("txtPassword")->text() != first);
    QVERIFY(h.prompts.errors.isEmpty());
}

void MainWindowTest::enterInANumericFieldMovesOn()
{
    MainHarness h;
    h.StartShown();
    Click(h.Radio("optNum2"));
    QTRY_COMPARE(QApplication::focusWidget(), h.Num("numRnd1"));
    QTest::keyClick(h.Num("numRnd1"), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), h.Num("numRnd2"));
    QTest::keyClick(h.Num("numRnd2"), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), h.Check("chkKind1"));
    QVERIFY(h.Edit("txtPassword")->text().isEmpty());
}

void MainWindowTest::generateWithCopyToggle_data()
{
    QTest::addColumn<bool>("copy");
    QTest::newRow("toggle on") << true;
    QTest::newRow("toggle off") << false;
}

void MainWindowTest::generateWithCopyToggle()
{
    QFETCH(bool, copy);
    MainHarness h;
    h.StartShown();
    QVERIFY(h.Action("mnuMake2Copy")->isChecked()); // the default
    h.Action("mnuMake2Copy")->trigger();
    QVERIFY(!h.Action("mnuMake2Copy")->isChecked());
    if (copy)
        h.Action("mnuMake2Copy")->trigger();
    QGuiApplication::clipboard()->setText(QStringLiteral("untouched"));
    QTest::mouseClick(h.Button("cmdMake"), Qt::LeftButton);
    const QString password = h.Edit("txtPassword")->text();
    QCOMPARE(password.size(), 8);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    QCOMPARE(data->text(), copy ? password : QStringLiteral("untouched"));
    QCOMPARE(data->hasFormat(Clipboard::PasswordManagerHintType), copy);
    QVERIFY(!h.Modified());
}

void MainWindowTest::everyKindOffBeepsAndEmpties()
{
    MainHarness h;
    h.StartShown();
    QTest::mouseClick(h.Button("cmdMake"), Qt::LeftButton);
    const QString first = h.Edit("txtPassword")->text();
    QVERIFY(!first.isEmpty());
    QVERIFY(h.Action("actCopy")->isEnabled());
    Click(h.Check("chkKind1"));
    Click(h.Check("chkKind2"));
    QCOMPARE(h.prompts.beeps, 0);
    QTest::mouseClick(h.Button("cmdMake"), Qt::LeftButton);
    QCOMPARE(h.prompts.beeps, 1);
    QVERIFY(h.Edit("txtPassword")->text().isEmpty());
    QVERIFY(!h.Action("actCopy")->isEnabled());
    QVERIFY(!h.Get<QToolButton>("ToolButton4")->isEnabled());
    // An empty result leaves the clipboard alone: what was copied before stays.
    QCOMPARE(QGuiApplication::clipboard()->text(), first);
}

void MainWindowTest::copyCommandAndItsState()
{
    MainHarness h;
    h.StartShown();
    h.Action("mnuMake2Copy")->setChecked(false);
    QVERIFY(!h.Action("actCopy")->isEnabled());
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    QTest::keyClick(h.w.get(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));

    QTest::mouseClick(h.Button("cmdMake"), Qt::LeftButton);
    QVERIFY(h.Action("actCopy")->isEnabled());
    QTest::keyClick(h.Button("cmdMake"), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), h.Edit("txtPassword")->text());
    QVERIFY(QGuiApplication::clipboard()->mimeData()->hasFormat(Clipboard::PasswordManagerHintType));

    // Ctrl+C in the password field copies the whole password as well, marked the same way.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    QTest::mouseClick(h.Edit("txtPassword"), Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), h.Edit("txtPassword"));
    QTest::keyClick(h.Edit("txtPassword"), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), h.Edit("txtPassword")->text());
    QVERIFY(QGuiApplication::clipboard()->mimeData()->hasFormat(Clipboard::PasswordManagerHintType));

    // So does the field's context menu.
    QCOMPARE(h.Edit("txtPassword")->contextMenuPolicy(), Qt::ActionsContextMenu);
    QCOMPARE(h.Edit("txtPassword")->actions(), QList<QAction*>{h.Action("actCopy")});

    // The toolbar button.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    QTest::mouseClick(h.Get<QToolButton>("ToolButton4"), Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), h.Edit("txtPassword")->text());
    QVERIFY(h.Edit("txtPassword")->isReadOnly());
}

void MainWindowTest::generatedPasswordFollowsTheRules()
{
    MainHarness h;
    h.StartShown();
    Click(h.Radio("optNum2"));
    TSpinNvalEdit* low = h.Num("numRnd1");
    low->SetValue(20);
    h.Num("numRnd2")->SetValue(12);
    Click(h.Radio("optCase1"));
    Click(h.Check("chkKind2")); // digits off
    Click(h.Check("chkLikeStr"));
    QTest::keyClicks(h.Edit("txtLikeStr"), QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWX"));
    for (int i = 0; i < 20; ++i) {
        QTest::mouseClick(h.Button("cmdMake"), Qt::LeftButton);
        const QString pw = h.Edit("txtPassword")->text();
        QVERIFY2(pw.size() >= 12 && pw.size() <= 20, qPrintable(pw));
        for (QChar c : pw)
            QVERIFY2(c == u'Y' || c == u'Z', qPrintable(pw));
    }
}

QTEST_MAIN(MainWindowTest)
#include "qtest_main.moc"
