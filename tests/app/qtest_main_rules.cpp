#include "tests/app/qtest_main_harness.h"
#include "tests/support/OddDocuments.h"

#include <QFile>

// The rules a document gives in the window: the same table runs through sorvatgen's tests.
class MainRulesTest : public QObject
{
    Q_OBJECT

private slots:
    void oddStoredValuesGiveTheSameRulesAsTheCommandLine();
    void aNegativeStoredLengthGeneratesItsMagnitude();
};

namespace {
QString WriteDocument(const MainHarness& h, const std::string& text)
{
    const QString path = h.Path(QStringLiteral("odd.SvT"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(path));
    file.write(text.data(), static_cast<qint64>(text.size()));
    return path;
}
} // namespace

void MainRulesTest::oddStoredValuesGiveTheSameRulesAsTheCommandLine()
{
    for (const OddDocument& document : OddDocuments()) {
        MainHarness h;
        TfrmMain* w = h.Start();
        QVERIFY(w->LoadDocument(WriteDocument(h, document.Text)));
        if (w->CurrentSettings() != ExpectedRules(document))
            QFAIL(qPrintable(QStringLiteral("document \"%1\": the window's rules differ").arg(document.Name)));
    }
}

void MainRulesTest::aNegativeStoredLengthGeneratesItsMagnitude()
{
    MainHarness h;
    TfrmMain* w = h.Start();
    QVERIFY(w->LoadDocument(WriteDocument(h, OddDocuments().front().Text)));
    QCOMPARE(h.Num("numFix")->text().trimmed(), QStringLiteral("7"));
    Click(h.Button("cmdMake"));
    QCOMPARE(h.Edit("txtPassword")->text().size(), 7);
}

QTEST_MAIN(MainRulesTest)
#include "qtest_main_rules.moc"
