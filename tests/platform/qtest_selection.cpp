// The X11 primary selection: a password selected with the mouse is forgotten like a copied one. Needs a platform
// with a selection (xcb under Xvfb, as the test list runs it); elsewhere it skips.

#include "platform/ClipboardEraser.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

namespace {

constexpr std::chrono::milliseconds Second(20);

QString Selection()
{
    return QGuiApplication::clipboard()->text(QClipboard::Selection);
}

// Drags across the whole field with the left button, as a user selecting the password does.
void SelectAllWithTheMouse(QLineEdit& field)
{
    const int y = field.height() / 2;
    QTest::mousePress(&field, Qt::LeftButton, {}, QPoint(1, y));
    QTest::mouseMove(&field, QPoint(field.width() - 1, y));
    QTest::mouseRelease(&field, Qt::LeftButton, {}, QPoint(field.width() - 1, y));
}

} // namespace

class SelectionTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<QLineEdit> m_field;
    std::unique_ptr<ClipboardEraser> m_eraser;

private slots:
    void init()
    {
        if (!QGuiApplication::clipboard()->supportsSelection())
            QSKIP("this platform has no primary selection");
        m_field = std::make_unique<QLineEdit>(QStringLiteral("Qx7#pL2vR9"));
        m_field->resize(300, 30);
        m_field->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_field.get()));
        m_eraser = std::make_unique<ClipboardEraser>(Second);
        m_eraser->WatchSelectionOf(m_field.get());
    }

    void cleanup()
    {
        m_eraser.reset();
        m_field.reset();
    }

    void aSelectedPasswordIsClearedAfterTheDelay()
    {
        m_eraser->SetDelaySeconds(10);
        SelectAllWithTheMouse(*m_field);
        QTRY_COMPARE(Selection(), m_field->text());
        QVERIFY(m_eraser->Pending());
        QTRY_COMPARE_WITH_TIMEOUT(Selection(), QString(), 2000);
        QCOMPARE(QGuiApplication::clipboard()->text(QClipboard::Clipboard).isEmpty(), true);
    }

    void whatTheUserSelectedSinceIsKept()
    {
        m_eraser->SetDelaySeconds(10);
        SelectAllWithTheMouse(*m_field);
        QTRY_COMPARE(Selection(), m_field->text());
        QGuiApplication::clipboard()->setText(QStringLiteral("the user's own words"), QClipboard::Selection);
        QTRY_VERIFY_WITH_TIMEOUT(!m_eraser->Pending(), 2000);
        QCOMPARE(Selection(), QStringLiteral("the user's own words"));
    }

    void withClearingOffTheSelectionStaysUntilTheProgramEnds()
    {
        m_eraser->SetDelaySeconds(0);
        SelectAllWithTheMouse(*m_field);
        QTRY_COMPARE(Selection(), m_field->text());
        QVERIFY(!m_eraser->Pending());
        m_eraser->ProgramEnds();
        QCOMPARE(Selection(), m_field->text()); // clearing off: as the clipboard, it stays
        m_eraser->SetDelaySeconds(5);
        m_eraser->ProgramEnds();
        QCOMPARE(Selection(), QString());
    }
};

QTEST_MAIN(SelectionTest)
#include "qtest_selection.moc"
