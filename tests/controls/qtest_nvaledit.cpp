// TNValEdit with real key and mouse events on the offscreen platform.
#include "controls/NValEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace {

// A dialog as the program's: a field between two others, a default OK and a Cancel button.
struct Form
{
    QDialog dialog;
    QLineEdit* before = nullptr;
    TNValEdit* field = nullptr;
    QLineEdit* after = nullptr;
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;

    explicit Form(bool enterNext = true, bool arrowNext = true)
    {
        auto* layout = new QVBoxLayout(&dialog);
        before = new QLineEdit(&dialog);
        field = new TNValEdit(&dialog);
        after = new QLineEdit(&dialog);
        ok = new QPushButton(QStringLiteral("OK"), &dialog);
        cancel = new QPushButton(QStringLiteral("Cancel"), &dialog);
        for (QWidget* w : {static_cast<QWidget*>(before), static_cast<QWidget*>(field), static_cast<QWidget*>(after),
                           static_cast<QWidget*>(ok), static_cast<QWidget*>(cancel)}) {
            layout->addWidget(w);
        }
        ok->setDefault(true);
        QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
        QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
        field->SetMaxDigits(3);
        field->SetPrmtNegative(false);
        field->SetFixDecimal(0);
        field->SetDelAllClear(true);
        field->SetZeroDisplay(true);
        field->SetEnterNext(enterNext);
        field->SetArrowNext(arrowNext);
        dialog.show();
    }

    bool Shown() { return QTest::qWaitForWindowActive(&dialog); }
};

QPoint InsideText(const TNValEdit* f)
{
    // Left of the right-aligned number's last digit, inside the text.
    const int width = f->fontMetrics().horizontalAdvance(f->text());
    return QPoint(f->width() - 6 - width / 2, f->height() / 2);
}

// A move with the left button held (QTest::mouseMove carries no buttons for widgets).
void Drag(QWidget* w, QPoint to)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(to), QPointF(w->mapToGlobal(to)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(w, &move);
}

} // namespace

class TestNValEdit : public QObject
{
    Q_OBJECT

private slots:
    void rightAlignedAndEmptyAtFirst()
    {
        TNValEdit f;
        QCOMPARE(f.Text(), QString());
        QCOMPARE(f.Value(), 0.0L);
        QVERIFY(f.alignment() & Qt::AlignRight);
        f.SetZeroDisplay(true);
        QCOMPARE(f.Text(), QStringLiteral("0"));
    }

    void tabFocusSelectsAllAndTypingReplaces()
    {
        Form form;
        QVERIFY(form.Shown());
        form.field->SetValue(123);
        QSignalSpy entered(form.field, &TNValEdit::OnEnter);
        form.before->setFocus();
        QTest::keyClick(form.before, Qt::Key_Tab);
        QVERIFY(form.field->hasFocus());
        QCOMPARE(entered.count(), 1);
        QCOMPARE(form.field->selectedText(), QStringLiteral("123"));
        QTest::keyClick(form.field, Qt::Key_7);
        QCOMPARE(form.field->Text(), QStringLiteral("7"));
        QTest::keyClick(form.field, Qt::Key_2);
        QCOMPARE(form.field->Text(), QStringLiteral("72"));
        QCOMPARE(form.field->Value(), 72.0L);
        QCOMPARE(form.field->cursorPosition(), 2);
    }

    void withoutAutoSelectTabFocusLeavesTheCaretAtTheEnd()
    {
        Form form;
        QVERIFY(form.Shown());
        form.field->SetValue(123);
        form.field->SetAutoSelect(false);
        form.before->setFocus();
        QTest::keyClick(form.before, Qt::Key_Tab);
        QVERIFY(form.field->hasFocus());
        QVERIFY(!form.field->hasSelectedText());
        QTest::keyClick(form.field, Qt::Key_Backspace);
        QCOMPARE(form.field->Text(), QStringLiteral("12"));
    }

    void charactersNeverReachTheLineEdit()
    {
        Form form;
        QVERIFY(form.Shown());
        form.field->SetValue(12);
        form.field->setFocus();
        QTest::keyClick(form.field, Qt::Key_End);
        QTest::keyClicks(form.field, QStringLiteral("ab -+.x"));
        QTest::keyClick(form.field, Qt::Key_K, Qt::ControlModifier);
        QTest::keyClick(form.field, Qt::Key_Backspace, Qt::ControlModifier);
        QCOMPARE(form.field->Text(), QStringLiteral("1"));
        QTest::keyClick(form.field, Qt::Key_Left);
        QTest::keyClick(form.field, Qt::Key_5);
        QCOMPARE(form.field->Text(), QStringLiteral("15"));
        QTest::keyClick(form.field, Qt::Key_Home);
        QCOMPARE(form.field->selectedText(), QStringLiteral("15"));
        QTest::keyClick(form.field, Qt::Key_Delete);
        QCOMPARE(form.field->Text(), QStringLiteral("0"));
        form.field->SetValue(15);
        QTest::keyClick(form.field, Qt::Key_Delete, Qt::ShiftModifier); // DelAllClear: no selection needed
        QCOMPARE(form.field->Text(), QStringLiteral("0"));
    }

    void enterAndEscapeWithEnterNext_data()
    {
        QTest::addColumn<bool>("enterNext");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("result"); // the dialog's result afterwards, -1 still open
        QTest::addColumn<bool>("focusMoved");
        QTest::addColumn<QString>("text");
        QTest::newRow("on, Enter moves on") << true << int(Qt::Key_Return) << -1 << true << "7";
        QTest::newRow("on, keypad Enter moves on") << true << int(Qt::Key_Enter) << -1 << true << "7";
        QTest::newRow("on, Escape restores") << true << int(Qt::Key_Escape) << -1 << false << "42";
        QTest::newRow("off, Enter presses OK")
            << false << int(Qt::Key_Return) << int(QDialog::Accepted) << false << "7";
        QTest::newRow("off, Escape cancels") << false << int(Qt::Key_Escape) << int(QDialog::Rejected) << false << "7";
    }

    void enterAndEscapeWithEnterNext()
    {
        QFETCH(bool, enterNext);
        QFETCH(int, key);
        QFETCH(int, result);
        QFETCH(bool, focusMoved);
        QFETCH(QString, text);
        Form form(enterNext);
        QVERIFY(form.Shown());
        form.field->SetValue(42);
        QSignalSpy accepted(&form.dialog, &QDialog::accepted);
        QSignalSpy rejected(&form.dialog, &QDialog::rejected);
        form.field->setFocus();
        QTest::keyClick(form.field, Qt::Key_7);
        QTest::keyClick(form.field, static_cast<Qt::Key>(key));
        QCOMPARE(accepted.count(), result == QDialog::Accepted ? 1 : 0);
        QCOMPARE(rejected.count(), result == QDialog::Rejected ? 1 : 0);
        QCOMPARE(form.dialog.isVisible(), result == -1);
        if (result == -1) {
            QCOMPARE(form.after->hasFocus(), focusMoved);
            QCOMPARE(form.field->hasFocus(), !focusMoved);
        }
        QCOMPARE(form.field->Text(), text);
    }

    void escapeRestoresWhenNoFormTakesIt()
    {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* field = new TNValEdit(&window);
        layout->addWidget(field);
        field->SetValue(42);
        window.show(); // the only field takes the focus and selects its number
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QVERIFY(field->hasFocus());
        QTest::keyClicks(field, QStringLiteral("9"));
        QCOMPARE(field->Text(), QStringLiteral("9"));
        QTest::keyClick(field, Qt::Key_Escape);
        QCOMPARE(field->Text(), QStringLiteral("42"));
    }

    void upDownWithArrowNext_data()
    {
        QTest::addColumn<bool>("arrowNext");
        QTest::newRow("on") << true;
        QTest::newRow("off") << false;
    }

    void upDownWithArrowNext()
    {
        QFETCH(bool, arrowNext);
        Form form(true, arrowNext);
        QVERIFY(form.Shown());
        form.field->SetValue(8);
        form.field->setFocus();
        QTest::keyClick(form.field, Qt::Key_Down);
        QCOMPARE(form.after->hasFocus(), arrowNext);
        form.field->setFocus();
        QTest::keyClick(form.field, Qt::Key_Up);
        QCOMPARE(form.before->hasFocus(), arrowNext);
        QCOMPARE(form.field->hasFocus(), !arrowNext);
        QCOMPARE(form.field->Text(), QStringLiteral("8"));
    }

    void clickNeverLeavesTheCaretInsideTheNumber()
    {
        Form form;
        QVERIFY(form.Shown());
        form.field->SetValue(123);
        form.field->repaint(); // the line edit places its text for mouse hits when it paints
        form.before->setFocus();
        QTest::mousePress(form.field, Qt::LeftButton, {}, InsideText(form.field));
        QVERIFY(form.field->hasFocus());
        QVERIFY(!form.field->hasSelectedText()); // focus by a mouse press does not select
        QVERIFY(form.field->cursorPosition() < 3);
        QTest::mouseRelease(form.field, Qt::LeftButton, {}, InsideText(form.field));
        QCOMPARE(form.field->cursorPosition(), 3);
        QTest::keyClick(form.field, Qt::Key_4);
        QCOMPARE(form.field->Text(), QStringLiteral("123")); // a fourth digit does not fit
        QTest::keyClick(form.field, Qt::Key_Backspace);
        form.field->repaint();
        QTest::mouseClick(form.field, Qt::LeftButton, {}, InsideText(form.field));
        QCOMPARE(form.field->cursorPosition(), 2);
        QTest::keyClick(form.field, Qt::Key_9);
        QCOMPARE(form.field->Text(), QStringLiteral("129"));
    }

    void selectionByDraggingOverAllOrByDoubleClickStays()
    {
        Form form;
        QVERIFY(form.Shown());
        form.field->SetValue(123);
        form.field->setFocus();
        form.field->repaint(); // the line edit places its text for mouse hits when it paints
        const QPoint right(form.field->width() - 4, form.field->height() / 2);
        QTest::mousePress(form.field, Qt::LeftButton, {}, right);
        Drag(form.field, QPoint(4, form.field->height() / 2));
        QTest::mouseRelease(form.field, Qt::LeftButton, {}, QPoint(4, form.field->height() / 2));
        QCOMPARE(form.field->selectedText(), QStringLiteral("123"));

        QTest::mousePress(form.field, Qt::LeftButton, {}, right);
        Drag(form.field, InsideText(form.field));
        QTest::mouseRelease(form.field, Qt::LeftButton, {}, InsideText(form.field));
        QVERIFY(!form.field->hasSelectedText()); // part of the number: the caret goes to the end
        QCOMPARE(form.field->cursorPosition(), 3);

        QTest::mouseDClick(form.field, Qt::LeftButton, {}, InsideText(form.field));
        QTest::mouseRelease(form.field, Qt::LeftButton, {}, InsideText(form.field));
        QVERIFY(form.field->hasSelectedText());
    }

    void onChangeFiresExactlyWhenTheTextChanges()
    {
        Form form;
        QVERIFY(form.Shown());
        QSignalSpy changed(form.field, &TNValEdit::OnChange);
        form.field->SetValue(5);
        QCOMPARE(changed.count(), 1);
        form.field->SetValue(5);
        form.field->SetValue(5.2L); // still shows "5"
        QCOMPARE(changed.count(), 1);
        form.field->setFocus();
        QTest::keyClick(form.field, Qt::Key_5);
        QCOMPARE(changed.count(), 1); // "5" replaced by "5"
        QTest::keyClick(form.field, Qt::Key_1);
        QCOMPARE(changed.count(), 2);
        QTest::keyClick(form.field, Qt::Key_A); // dropped
        QTest::keyClick(form.field, Qt::Key_1);
        QCOMPARE(changed.count(), 3);
        QTest::keyClick(form.field, Qt::Key_1); // a fourth digit is refused
        form.after->setFocus();                 // leaving without a change
        QCOMPARE(changed.count(), 3);
        QVERIFY(form.field->isModified());
        // Text set from outside is parsed back; it counts once when the shown text ends up different.
        form.field->setText(QStringLiteral("12"));
        QCOMPARE(form.field->Value(), 12.0L);
        QCOMPARE(changed.count(), 4);
        form.field->setText(QStringLiteral("abc"));
        QCOMPARE(form.field->Text(), QStringLiteral("0"));
        QCOMPARE(changed.count(), 5);
    }

    void pasteFullWidthDigits()
    {
        Form form;
        QVERIFY(form.Shown());
        form.field->SetValue(9);
        form.field->setFocus();
        QGuiApplication::clipboard()->setText(QStringLiteral("２５５"));
        QTest::keyClick(form.field, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(form.field->Value(), 255.0L);
        QCOMPARE(form.field->Text(), QStringLiteral("255"));
        QGuiApplication::clipboard()->setText(QStringLiteral("12 apples"));
        QTest::keyClick(form.field, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(form.field->Text(), QStringLiteral("0"));
        QTest::keyClick(form.field, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(form.field->Text(), QStringLiteral("255"));
    }

    void cutCopiesTheSelectionAndEmptiesTheField()
    {
        Form form;
        QVERIFY(form.Shown());
        form.field->SetValue(77);
        form.field->setFocus();
        QGuiApplication::clipboard()->setText(QStringLiteral("unchanged"));
        QTest::keyClick(form.field, Qt::Key_End);
        QTest::keyClick(form.field, Qt::Key_X, Qt::ControlModifier); // nothing selected: nothing cut
        QCOMPARE(form.field->Text(), QStringLiteral("77"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("unchanged"));
        QTest::keyClick(form.field, Qt::Key_Home);
        QTest::keyClick(form.field, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("77"));
        QCOMPARE(form.field->Text(), QStringLiteral("0"));
    }

    void contextMenuActsOnTheModel()
    {
        Form form;
        QVERIFY(form.Shown());
        form.field->SetValue(12);
        form.field->setFocus();
        QGuiApplication::clipboard()->setText(QStringLiteral("３４"));
        std::unique_ptr<QMenu> menu(form.field->CreateContextMenu(nullptr));
        auto* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"));
        auto* cut = menu->findChild<QAction*>(QStringLiteral("edit-cut"));
        auto* undo = menu->findChild<QAction*>(QStringLiteral("edit-undo"));
        QVERIFY(paste && cut && undo);
        QVERIFY(paste->isEnabled());
        QVERIFY(cut->isEnabled()); // the whole number is selected after focus
        QVERIFY(!undo->isEnabled());
        paste->trigger();
        QCOMPARE(form.field->Value(), 34.0L);

        form.field->setReadOnly(true);
        menu.reset(form.field->CreateContextMenu(nullptr));
        QVERIFY(!menu->findChild<QAction*>(QStringLiteral("edit-paste"))->isEnabled());
        form.field->Paste();
        QTest::keyClick(form.field, Qt::Key_1);
        QTest::keyClick(form.field, Qt::Key_Escape);
        QCOMPARE(form.field->Value(), 34.0L);
    }

    void minusColourFollowsTheSign()
    {
        TNValEdit f;
        const QColor normal = f.palette().color(QPalette::Text);
        QCOMPARE(f.MinusColor(), normal);
        f.SetMinusColor(Qt::red);
        f.show();
        f.setFocus();
        QTest::keyClick(&f, Qt::Key_Minus);
        QCOMPARE(f.Text(), QStringLiteral("-"));
        QCOMPARE(f.palette().color(QPalette::Text), QColor(Qt::red));
        QTest::keyClick(&f, Qt::Key_5);
        QCOMPARE(f.Value(), -5.0L);
        QCOMPARE(f.palette().color(QPalette::Text), QColor(Qt::red));
        QTest::keyClick(&f, Qt::Key_Minus);
        QCOMPARE(f.Text(), QStringLiteral("5"));
        QCOMPARE(f.palette().color(QPalette::Text), normal);

        // A colour set from outside while negative becomes the normal colour; minus stays on screen.
        f.SetValue(-3);
        QPalette p = f.palette();
        p.setColor(QPalette::Text, Qt::blue);
        f.setPalette(p);
        QCOMPARE(f.palette().color(QPalette::Text), QColor(Qt::red));
        f.SetValue(3);
        QCOMPARE(f.palette().color(QPalette::Text), QColor(Qt::blue));
    }
};

QTEST_MAIN(TestNValEdit)
#include "qtest_nvaledit.moc"
