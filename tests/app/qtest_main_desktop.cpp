// The main window's batch, Tools, Help and About commands reach their units.
#include "tests/app/qtest_main_harness.h"

#include "app/about/About.h"
#include "app/fileout/FileOut.h"
#include "platform/Association.h"
#include "platform/HelpWindow.h"

#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <QTabWidget>
#include <QTimer>

#include <functional>

namespace {

// Runs check on the modal dialog of type T once it is up; the dialog must be closed by check.
template <typename T> void WhenModal(std::function<void(T*)> check)
{
    QTimer::singleShot(0, [check] {
        T* dialog = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((dialog = qobject_cast<T*>(QApplication::activeModalWidget())) != nullptr, 5000);
        check(dialog);
    });
}

} // namespace

class MainDesktopTest : public QObject
{
    Q_OBJECT

private slots:
    void toolsMenuSetsAndRemovesTheAssociation();
    void helpOpensAtContentsAndAtTheIndex();
    void aboutBeepsAndShowsTheBoxModally();
    void fileOutputWritesTheCurrentRules();
};

void MainDesktopTest::toolsMenuSetsAndRemovesTheAssociation()
{
    MainHarness h;
    h.Start();
    QAction* item = h.Action("mnuExtension");

    emit h.w->Menu().mnuTool->aboutToShow();
    QCOMPARE(item->text(), SetAssociationCaption());
    item->trigger();
    QVERIFY(h.prompts.errors.isEmpty());
    QVERIFY(h.association.IsInstalled());
    QCOMPARE(item->text(), SetAssociationCaption()); // the next opening of the menu shows the new state

    emit h.w->Menu().mnuTool->aboutToShow();
    QCOMPARE(item->text(), RemoveAssociationCaption());
    item->trigger();
    QVERIFY(!h.association.IsInstalled());
    emit h.w->Menu().mnuTool->aboutToShow();
    QCOMPARE(item->text(), SetAssociationCaption());
    QVERIFY(!h.Modified());
}

void MainDesktopTest::helpOpensAtContentsAndAtTheIndex()
{
    MainHarness h;
    QFile::copy(QStringLiteral(SORVAT_HELP_FILE), h.helpFile);
    h.Start();

    h.Action("mnuContents")->trigger();
    auto* help = h.w->findChild<HelpWindow*>();
    QVERIFY(help);
    QVERIFY(help->isVisible());
    QCOMPARE(help->HelpFilePath(), h.helpFile);
    auto* tabs = help->findChild<QTabWidget*>(QStringLiteral("tabHelp"));
    QCOMPARE(tabs->currentWidget()->objectName(), QStringLiteral("pgContents"));
    QVERIFY(help->findChild<QListWidget*>(QStringLiteral("lstContents"))->count() > 0);

    help->findChild<QLineEdit*>(QStringLiteral("txtKeyword"))->setText(QStringLiteral("x"));
    h.Action("mnuSearchforHelpOn")->trigger();
    QCOMPARE(h.w->findChildren<HelpWindow*>().size(), 1); // one viewer, brought forward
    QCOMPARE(tabs->currentWidget()->objectName(), QStringLiteral("pgIndex"));
    QVERIFY(help->findChild<QLineEdit*>(QStringLiteral("txtKeyword"))->text().isEmpty());
}

void MainDesktopTest::aboutBeepsAndShowsTheBoxModally()
{
    MainHarness h;
    h.StartShown();
    int beepsBefore = -1;
    bool seen = false;
    const int beepsAtStart = h.prompts.beeps;
    WhenModal<TfrmAbout>([&](TfrmAbout* about) {
        seen = true;
        beepsBefore = h.prompts.beeps;
        QCOMPARE(about->parentWidget(), h.w.get());
        // The clean-up names the window's own preferences file.
        QVERIFY(about->findChild<QPushButton*>(QStringLiteral("cmdRegDel"))->toolTip().contains(h.prefs));
        QTest::mouseClick(about->findChild<QPushButton*>(QStringLiteral("cmdClose")), Qt::LeftButton);
    });
    h.Action("mnuAbout")->trigger();
    QVERIFY(seen);
    QCOMPARE(beepsBefore, beepsAtStart + 1);
    QVERIFY(h.w->findChildren<TfrmAbout*>().isEmpty()); // released when it closes
}

void MainDesktopTest::fileOutputWritesTheCurrentRules()
{
    MainHarness h;
    h.StartShown();
    h.Num("numFix")->SetValue(12);
    const QString out = h.Path(QStringLiteral("out.txt"));
    h.prompts.answers.push_back(Prompts::Button::Ok); // "終了しました。"
    WhenModal<TfrmFileOut>([&](TfrmFileOut* dialog) {
        dialog->findChild<QLineEdit*>(QStringLiteral("txtFileName"))->setText(out);
        dialog->findChild<TSpinNvalEdit*>(QStringLiteral("numLot"))->SetValue(5);
        dialog->findChild<QComboBox*>(QStringLiteral("cboCrlf"))->setCurrentIndex(2);
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
    });
    h.Action("actFileOut")->trigger();

    QFile file(out);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    QCOMPARE(lines.size(), 6); // five passwords, each followed by LF
    for (int i = 0; i < 5; ++i)
        QCOMPARE(lines[i].size(), 12);
    QVERIFY(lines[5].isEmpty());
    QCOMPARE(h.prompts.messages.last().text, QStringLiteral("終了しました。"));
    QVERIFY(h.w->findChildren<TfrmFileOut*>().isEmpty());
}

QTEST_MAIN(MainDesktopTest)
#include "qtest_main_desktop.moc"
