#include "platform/QtPrompts.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Runs `act` on the first modal window of type T that appears while the caller's modal loop runs.
template <typename T = QWidget> void WhenModal(std::function<void(QWidget*)> act)
{
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, act] {
        if (auto* modal = qobject_cast<T*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            act(modal);
        }
    });
    timer->start();
}

QPushButton* ButtonWithText(QMessageBox* box, const QString& text)
{
    for (QAbstractButton* b : box->buttons()) {
        if (b->text() == text)
            return qobject_cast<QPushButton*>(b);
    }
    return nullptr;
}

Prompts::Message QuestionMessage()
{
    Prompts::Message m;
    m.caption = QStringLiteral("警告");
    m.text = QStringLiteral("無題 は変更されています。保存しますか？");
    m.icon = Prompts::Icon::Warning;
    m.buttons = {Prompts::Button::Yes, Prompts::Button::No, Prompts::Button::Cancel};
    m.defaultButton = Prompts::Button::Yes;
    m.escapeButton = Prompts::Button::Cancel;
    return m;
}

} // namespace

class PromptsTest : public QObject
{
    Q_OBJECT

private slots:
    void questionShowsTheJapaneseButtons();
    void eachButtonAnswers_data();
    void eachButtonAnswers();
    void escapeAndCloseBoxAnswerCancel_data();
    void escapeAndCloseBoxAnswerCancel();
    void enterTakesTheDefault();
    void errorBoxShowsTheMessage();
    void nameFilters_data();
    void nameFilters();
    void openDialogRequest();
    void openDialogCancelled();
    void saveDialogAddsTheSuffixAndPresetsTheName();
};

void PromptsTest::questionShowsTheJapaneseButtons()
{
    QtPrompts prompts;
    bool checked = false;
    WhenModal([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        QVERIFY(box);
        QCOMPARE(box->windowTitle(), QStringLiteral("警告"));
        QCOMPARE(box->text(), QStringLiteral("無題 は変更されています。保存しますか？"));
        QCOMPARE(box->icon(), QMessageBox::Warning);
        QStringList texts;
        for (QAbstractButton* b : box->buttons())
            texts.append(b->text());
        texts.sort();
        QStringList expected{QtPrompts::YesText(), QtPrompts::NoText(), QtPrompts::CancelText()};
        expected.sort();
        QCOMPARE(texts, expected);
        QCOMPARE(box->defaultButton(), ButtonWithText(box, QtPrompts::YesText()));
        QCOMPARE(box->escapeButton(), ButtonWithText(box, QtPrompts::CancelText()));
        checked = true;
        ButtonWithText(box, QtPrompts::NoText())->click();
    });
    QCOMPARE(prompts.ShowMessage(nullptr, QuestionMessage()), Prompts::Button::No);
    QVERIFY(checked);
}

void PromptsTest::eachButtonAnswers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("answer");
    QTest::newRow("yes") << QtPrompts::YesText() << int(Prompts::Button::Yes);
    QTest::newRow("no") << QtPrompts::NoText() << int(Prompts::Button::No);
    QTest::newRow("cancel") << QtPrompts::CancelText() << int(Prompts::Button::Cancel);
}

void PromptsTest::eachButtonAnswers()
{
    QFETCH(QString, text);
    QFETCH(int, answer);
    QtPrompts prompts;
    WhenModal([text](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        QVERIFY(box);
        QPushButton* b = ButtonWithText(box, text);
        QVERIFY(b);
        QTest::mouseClick(b, Qt::LeftButton);
    });
    QCOMPARE(int(prompts.ShowMessage(nullptr, QuestionMessage())), answer);
}

void PromptsTest::escapeAndCloseBoxAnswerCancel_data()
{
    QTest::addColumn<bool>("closeBox");
    QTest::newRow("Esc") << false;
    QTest::newRow("close box") << true;
}

void PromptsTest::escapeAndCloseBoxAnswerCancel()
{
    QFETCH(bool, closeBox);
    QtPrompts prompts;
    WhenModal([closeBox](QWidget* w) {
        if (closeBox)
            w->close();
        else
            QTest::keyClick(w, Qt::Key_Escape);
    });
    QCOMPARE(prompts.ShowMessage(nullptr, QuestionMessage()), Prompts::Button::Cancel);
}

void PromptsTest::enterTakesTheDefault()
{
    QtPrompts prompts;
    WhenModal([](QWidget* w) { QTest::keyClick(w, Qt::Key_Return); });
    QCOMPARE(prompts.ShowMessage(nullptr, QuestionMessage()), Prompts::Button::Yes);

    Prompts::Message warning;
    warning.caption = QStringLiteral("警告");
    warning.text = QStringLiteral("/tmp/x.SvT は存在しません。");
    warning.buttons = {Prompts::Button::Ok};
    warning.defaultButton = Prompts::Button::Ok;
    WhenModal([](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        QVERIFY(box);
        QCOMPARE(box->buttons().size(), 1);
        QCOMPARE(box->buttons().first()->text(), QtPrompts::OkText());
        QTest::keyClick(w, Qt::Key_Escape); // a lone button also answers Esc
    });
    QCOMPARE(prompts.ShowMessage(nullptr, warning), Prompts::Button::Ok);
}

void PromptsTest::errorBoxShowsTheMessage()
{
    QtPrompts prompts;
    QString seen;
    WhenModal([&seen](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        QVERIFY(box);
        seen = box->windowTitle() + u'|' + box->text();
        QCOMPARE(box->icon(), QMessageBox::Critical);
        QTest::keyClick(w, Qt::Key_Return);
    });
    prompts.ShowError(nullptr, QStringLiteral("/ro/a.SvT に書き込めません"));
    QCOMPARE(seen, QStringLiteral("Sorvat|/ro/a.SvT に書き込めません"));
}

void PromptsTest::nameFilters_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("one pair") << QStringLiteral("Sorvat設定ファイル(*.SvT)|*.SvT")
                              << QStringList{QStringLiteral("Sorvat設定ファイル(*.SvT) (*.SvT)")};
    QTest::newRow("two pairs, all files") << QStringLiteral("Sorvat設定ファイル(*.SvT)|*.SvT|すべてのファイル(*.*)|*.*")
                                          << QStringList{QStringLiteral("Sorvat設定ファイル(*.SvT) (*.SvT)"),
                                                         QStringLiteral("すべてのファイル(*.*) (*)")};
    QTest::newRow("several patterns") << QStringLiteral("Text|*.txt;*.log; *.csv")
                                      << QStringList{QStringLiteral("Text (*.txt *.log *.csv)")};
    QTest::newRow("name without patterns")
        << QStringLiteral("Text(*.txt)") << QStringList{QStringLiteral("Text(*.txt) (*.txt)")};
    QTest::newRow("empty") << QString() << QStringList{};
}

void PromptsTest::nameFilters()
{
    QFETCH(QString, filter);
    QFETCH(QStringList, expected);
    QCOMPARE(QtNameFilters(filter), expected);
}

void PromptsTest::openDialogRequest()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString existing = dir.filePath(QStringLiteral("a.SvT"));
    QFile f(existing);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();

    QtPrompts prompts;
    Prompts::FileRequest request;
    request.title = QStringLiteral("開く");
    request.filter = QStringLiteral("Sorvat設定ファイル(*.SvT)|*.SvT");
    request.defaultSuffix = QStringLiteral("SvT");
    request.directory = dir.path();
    request.mustExist = true;
    WhenModal([&](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("開く"));
        QCOMPARE(dialog->fileMode(), QFileDialog::ExistingFile);
        QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptOpen);
        QCOMPARE(dialog->nameFilters(), QStringList{QStringLiteral("Sorvat設定ファイル(*.SvT) (*.SvT)")});
        QCOMPARE(dialog->defaultSuffix(), QStringLiteral("SvT"));
        QCOMPARE(QDir(dialog->directory()).canonicalPath(), QDir(dir.path()).canonicalPath());
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        // A missing file cannot be chosen; the dialog stays open.
        name->setText(QStringLiteral("missing.SvT"));
        bool refused = false;
        WhenModal<QMessageBox>([&refused](QWidget* box) {
            refused = true;
            QTest::keyClick(box, Qt::Key_Return);
        });
        QTest::keyClick(name, Qt::Key_Return);
        QVERIFY(refused);
        QVERIFY(dialog->isVisible());
        name->setText(QStringLiteral("a.SvT"));
        QTest::keyClick(name, Qt::Key_Return);
    });
    const auto chosen = prompts.GetOpenFileName(nullptr, request);
    QVERIFY(chosen.has_value());
    QCOMPARE(QFileInfo(*chosen).canonicalFilePath(), QFileInfo(existing).canonicalFilePath());
}

void PromptsTest::openDialogCancelled()
{
    QtPrompts prompts;
    Prompts::FileRequest request;
    request.filter = QStringLiteral("Sorvat設定ファイル(*.SvT)|*.SvT");
    WhenModal([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    QVERIFY(!prompts.GetOpenFileName(nullptr, request).has_value());
}

void PromptsTest::saveDialogAddsTheSuffixAndPresetsTheName()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QtPrompts prompts;
    Prompts::FileRequest request;
    request.title = QStringLiteral("名前を付けて保存");
    request.filter = QStringLiteral("Sorvat設定ファイル(*.SvT)|*.SvT|すべてのファイル(*.*)|*.*");
    request.defaultSuffix = QStringLiteral("SvT");
    request.fileName = dir.filePath(QStringLiteral("無題"));
    request.confirmOverwrite = true;
    WhenModal([&](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        QVERIFY(dialog);
        QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
        QVERIFY(!dialog->testOption(QFileDialog::DontConfirmOverwrite));
        QCOMPARE(dialog->nameFilters().size(), 2);
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        QCOMPARE(name->text(), QStringLiteral("無題"));
        QCOMPARE(QDir(dialog->directory()).canonicalPath(), QDir(dir.path()).canonicalPath());
        QTest::keyClick(name, Qt::Key_Return);
    });
    const auto chosen = prompts.GetSaveFileName(nullptr, request);
    QVERIFY(chosen.has_value());
    QCOMPARE(*chosen, QDir(dir.path()).canonicalPath() + QStringLiteral("/無題.SvT"));
}

QTEST_MAIN(PromptsTest)
#include "qtest_prompts.moc"
