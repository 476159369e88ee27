#include "platform/BusyCursor.h"
#include "platform/Clipboard.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTest>

#include <stdexcept>

class ClipboardTest : public QObject
{
    Q_OBJECT

private slots:
    void putsTextMarkedSecret_data();
    void putsTextMarkedSecret();
    void replacesWhatWasThere();
    void busyCursorIsRestoredOnEveryPath();
};

void ClipboardTest::putsTextMarkedSecret_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("password") << QStringLiteral("aZ3$ x\\\"");
    QTest::newRow("empty") << QString();
}

void ClipboardTest::putsTextMarkedSecret()
{
    QFETCH(QString, text);
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    Clipboard::PutSecretText(text);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    QVERIFY(data);
    QCOMPARE(data->text(), text);
    QCOMPARE(data->data(Clipboard::PasswordManagerHintType), QByteArray("secret"));
}

void ClipboardTest::replacesWhatWasThere()
{
    auto* old = new QMimeData;
    old->setHtml(QStringLiteral("<b>html</b>"));
    old->setData(QStringLiteral("application/x-other"), "x");
    QGuiApplication::clipboard()->setMimeData(old);
    Clipboard::PutSecretText(QStringLiteral("pw"));
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    QVERIFY(!data->hasHtml());
    QVERIFY(!data->hasFormat(QStringLiteral("application/x-other")));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("pw"));
}

void ClipboardTest::busyCursorIsRestoredOnEveryPath()
{
    QVERIFY(!QGuiApplication::overrideCursor());
    {
        BusyCursor busy;
        QVERIFY(QGuiApplication::overrideCursor());
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    QVERIFY(!QGuiApplication::overrideCursor());
    try {
        BusyCursor busy;
        throw std::runtime_error("failed");
    } catch (const std::runtime_error&) {
    }
    QVERIFY(!QGuiApplication::overrideCursor());
}

QTEST_MAIN(ClipboardTest)
#include "qtest_clipboard.moc"
