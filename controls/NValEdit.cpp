#include "NValEdit.h"

#include "controls/NumericAccessible.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPalette>
#include <QPointer>
#include <QScopedValueRollback>

#include <optional>

namespace {

std::optional<EntryKey> TableKey(int key)
{
    switch (key) {
    case Qt::Key_Backspace:
        return EntryKey::Backspace;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return EntryKey::Enter;
    case Qt::Key_Escape:
        return EntryKey::Escape;
    case Qt::Key_Home:
        return EntryKey::Home;
    case Qt::Key_Left:
        return EntryKey::Left;
    case Qt::Key_Up:
        return EntryKey::Up;
    case Qt::Key_Down:
        return EntryKey::Down;
    case Qt::Key_Delete:
        return EntryKey::Delete;
    default:
        return std::nullopt;
    }
}

bool IsEditCommand(const QKeyEvent* e)
{
    return e->matches(QKeySequence::Copy) || e->matches(QKeySequence::Paste) || e->matches(QKeySequence::Cut) ||
           e->matches(QKeySequence::Undo) || e->matches(QKeySequence::Redo) || e->matches(QKeySequence::SelectAll);
}

Qt::KeyboardModifiers Modifiers(const QKeyEvent* e)
{
    return e->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
}

QString WithShortcut(const QString& caption, QKeySequence::StandardKey key)
{
    const QString keys = QKeySequence(key).toString(QKeySequence::NativeText);
    return keys.isEmpty() ? caption : caption + QLatin1Char('\t') + keys;
}

} // namespace

TNValEdit::TNValEdit(QWidget* parent) : QLineEdit(parent), m_model(std::make_unique<NumericEntry>())
{
    NumericAccessible::Install();
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Keystrokes must arrive as plain characters, never as composed text.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setAcceptDrops(false);
    m_model->ResetColors(palette().color(QPalette::Active, QPalette::Text).rgba());
    m_model->SetReadOnly(isReadOnly());
    connect(this, &QLineEdit::textChanged, this, &TNValEdit::TextSetFromOutside);
    m_lastText = QLineEdit::text();
    Redisplay();
}

TNValEdit::~TNValEdit() = default;

NumericEntry& TNValEdit::Model()
{
    return *m_model;
}

const NumericEntry& TNValEdit::Model() const
{
    return *m_model;
}

// ---- value, text and properties ----

long double TNValEdit::Value() const
{
    return m_model->Value();
}

void TNValEdit::SetValue(long double v)
{
    m_model->SetValue(v);
    Redisplay();
}

QString TNValEdit::Text() const
{
    return QLineEdit::text();
}

void TNValEdit::SelectAll()
{
    m_model->SelectAll();
    Redisplay();
}

int TNValEdit::MaxDigits() const
{
    return m_model->MaxDigits();
}

void TNValEdit::SetMaxDigits(int n)
{
    m_model->SetMaxDigits(n);
    Redisplay();
}

bool TNValEdit::PrmtNegative() const
{
    return m_model->PrmtNegative();
}

void TNValEdit::SetPrmtNegative(bool b)
{
    m_model->SetPrmtNegative(b);
    Redisplay();
}

int TNValEdit::FixDecimal() const
{
    return m_model->FixDecimal();
}

void TNValEdit::SetFixDecimal(int n)
{
    m_model->SetFixDecimal(n);
    Redisplay();
}

bool TNValEdit::DelAllClear() const
{
    return m_model->DelAllClear();
}

void TNValEdit::SetDelAllClear(bool b)
{
    m_model->SetDelAllClear(b);
}

char TNValEdit::LeadingChar() const
{
    return m_model->LeadingChar();
}

void TNValEdit::SetLeadingChar(char c)
{
    m_model->SetLeadingChar(c);
    Redisplay();
}

bool TNValEdit::ZeroDisplay() const
{
    return m_model->ZeroDisplay();
}

void TNValEdit::SetZeroDisplay(bool b)
{
    m_model->SetZeroDisplay(b);
    Redisplay();
}

bool TNValEdit::PutAComma() const
{
    return m_model->PutAComma();
}

void TNValEdit::SetPutAComma(bool b)
{
    m_model->SetPutAComma(b);
    Redisplay();
}

bool TNValEdit::EnterNext() const
{
    return m_model->EnterNext();
}

void TNValEdit::SetEnterNext(bool b)
{
    m_model->SetEnterNext(b);
}

bool TNValEdit::ArrowNext() const
{
    return m_model->ArrowNext();
}

void TNValEdit::SetArrowNext(bool b)
{
    m_model->SetArrowNext(b);
}

QColor TNValEdit::MinusColor() const
{
    return QColor::fromRgba(m_model->MinusColor());
}

void TNValEdit::SetMinusColor(const QColor& c)
{
    m_model->SetMinusColor(c.rgba());
    Redisplay();
}

bool TNValEdit::AutoSelect() const
{
    return m_model->AutoSelect();
}

void TNValEdit::SetAutoSelect(bool b)
{
    m_model->SetAutoSelect(b);
}

// ---- display ----

void TNValEdit::Redisplay()
{
    const QString shown = QString::fromStdString(m_model->Text());
    if (QLineEdit::text() != shown) {
        const QScopedValueRollback<bool> own(m_ownWrite, true);
        QLineEdit::setText(shown);
    }
    if (m_model->SelLength() > 0) {
        setSelection(m_model->SelStart(), m_model->SelLength());
    } else {
        setCursorPosition(m_model->SelStart());
    }
    ApplyFontColor();
    if (shown != m_lastText) {
        m_lastText = shown;
        setModified(true);
        NumericAccessible::NotifyValueChanged(this);
        emit OnChange();
    }
}

void TNValEdit::ApplyFontColor()
{
    const QColor wanted = QColor::fromRgba(m_model->FontColor());
    QPalette p = palette();
    if (p.color(QPalette::Active, QPalette::Text) == wanted && p.color(QPalette::Inactive, QPalette::Text) == wanted) {
        return;
    }
    // The disabled colour is left to the style, so a disabled field still looks disabled.
    p.setColor(QPalette::Active, QPalette::Text, wanted);
    p.setColor(QPalette::Inactive, QPalette::Text, wanted);
    const QScopedValueRollback<bool> own(m_colorChanging, true);
    setPalette(p);
}

void TNValEdit::TextSetFromOutside(const QString& text)
{
    if (m_ownWrite) {
        return;
    }
    m_model->SetText(text.toStdString());
    Redisplay();
}

void TNValEdit::SyncSelection()
{
    if (hasSelectedText()) {
        m_model->SetSelection(selectionStart(), selectionLength());
    } else {
        m_model->SetSelection(cursorPosition(), 0);
    }
}

void TNValEdit::Apply(const EntryResult& r)
{
    Redisplay();
    if (r.beep) {
        QApplication::beep();
    }
    if (r.focus != FocusMove::None) {
        focusNextPrevChild(r.focus == FocusMove::Next);
    }
}

// ---- clipboard and edit commands ----

void TNValEdit::Paste()
{
    if (isReadOnly()) {
        return;
    }
    SyncSelection();
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    std::optional<std::string> text;
    if (data && data->hasText()) {
        text = data->text().toStdString();
    }
    m_model->Paste(text);
    Redisplay();
}

void TNValEdit::Cut()
{
    if (isReadOnly()) {
        return;
    }
    SyncSelection();
    const std::string cut = m_model->Cut();
    if (!cut.empty()) {
        QGuiApplication::clipboard()->setText(QString::fromStdString(cut));
    }
    Redisplay();
}

void TNValEdit::Clear()
{
    SyncSelection();
    m_model->Clear();
    Redisplay();
}

void TNValEdit::Undo()
{
    m_model->Undo();
    Redisplay();
}

bool TNValEdit::CanUndo() const
{
    return m_model->CanUndo();
}

QMenu* TNValEdit::CreateContextMenu(QWidget* parent)
{
    SyncSelection();
    auto* menu = new QMenu(parent);
    const bool editable = !isReadOnly();
    const bool selected = hasSelectedText();
    auto add = [this, menu](const char* name, const QString& caption, bool enabled, auto op) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(QLatin1String(name));
        a->setEnabled(enabled);
        connect(a, &QAction::triggered, this, op);
    };
    add("edit-undo", WithShortcut(tr("元に戻す(&U)"), QKeySequence::Undo), CanUndo(), &TNValEdit::Undo);
    menu->addSeparator();
    add("edit-cut", WithShortcut(tr("切り取り(&T)"), QKeySequence::Cut), editable && selected, &TNValEdit::Cut);
    add("edit-copy", WithShortcut(tr("コピー(&C)"), QKeySequence::Copy), selected, [this] { copy(); });
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    add("edit-paste", WithShortcut(tr("貼り付け(&P)"), QKeySequence::Paste), editable && data && data->hasText(),
        &TNValEdit::Paste);
    add("edit-delete", tr("削除(&D)"), editable && selected, &TNValEdit::Clear);
    menu->addSeparator();
    add("select-all", WithShortcut(tr("すべて選択(&A)"), QKeySequence::SelectAll),
        !Text().isEmpty() && !m_model->AllSelected(), &TNValEdit::SelectAll);
    return menu;
}

void TNValEdit::contextMenuEvent(QContextMenuEvent* e)
{
    QMenu* menu = CreateContextMenu(nullptr);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(e->globalPos());
    e->accept();
}

// ---- keys ----

bool TNValEdit::WantsKey(const QKeyEvent* e) const
{
    if (IsEditCommand(e)) {
        return true;
    }
    const Qt::KeyboardModifiers mods = Modifiers(e);
    if (mods & (Qt::AltModifier | Qt::MetaModifier)) {
        return false;
    }
    switch (e->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Left:
    case Qt::Key_Right:
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        // Offered to the form's default and cancel buttons first unless Enter moves on.
        return EnterNext();
    case Qt::Key_Up:
    case Qt::Key_Down:
        return ArrowNext();
    default:
        return !(mods & Qt::ControlModifier) && !e->text().isEmpty() && e->text().at(0).isPrint();
    }
}

bool TNValEdit::event(QEvent* e)
{
    if (e->type() == QEvent::ShortcutOverride) {
        e->setAccepted(WantsKey(static_cast<QKeyEvent*>(e)));
        return true;
    }
    return QLineEdit::event(e);
}

bool TNValEdit::OfferToForm(QKeyEvent* e)
{
    QWidget* form = parentWidget();
    if (!form || isWindow()) {
        return false;
    }
    // Sent up the parent chain (and to the window's shortcuts) as the key would have gone had the field
    // not claimed it; accepted means someone took it.
    QKeyEvent offer(e->type(), e->key(), e->modifiers(), e->text(), e->isAutoRepeat(),
                    static_cast<quint16>(e->count()));
    QCoreApplication::sendEvent(form, &offer);
    return offer.isAccepted();
}

void TNValEdit::keyPressEvent(QKeyEvent* e)
{
    if (e->matches(QKeySequence::Copy)) {
        copy();
        e->accept();
        return;
    }
    if (e->matches(QKeySequence::Paste)) {
        Paste();
        e->accept();
        return;
    }
    // Shift+Delete stays the field's Delete key rather than the platform's cut.
    if (e->matches(QKeySequence::Cut) && e->key() != Qt::Key_Delete) {
        Cut();
        e->accept();
        return;
    }
    if (e->matches(QKeySequence::Undo) || e->matches(QKeySequence::Redo)) {
        Undo(); // one level: undo and redo both take the last change back
        e->accept();
        return;
    }
    if (e->matches(QKeySequence::SelectAll)) {
        SelectAll();
        e->accept();
        return;
    }
    const Qt::KeyboardModifiers mods = Modifiers(e);
    if (mods & (Qt::AltModifier | Qt::MetaModifier)) {
        e->ignore();
        return;
    }
    if (const auto key = TableKey(e->key())) {
        if (*key == EntryKey::Escape && !EnterNext()) {
            const QPointer<TNValEdit> alive(this);
            const bool taken = OfferToForm(e);
            if (!alive || taken) {
                e->accept();
                return;
            }
        }
        SyncSelection();
        const EntryResult r = m_model->KeyDown(*key);
        if (!r.handled) {
            KeyDown(e);
            return;
        }
        e->accept();
        Apply(r);
        return;
    }
    if (e->key() == Qt::Key_Right || e->key() == Qt::Key_End) {
        QLineEdit::keyPressEvent(e); // moves the caret or extends the selection, never changes the text
        return;
    }
    const QString text = e->text();
    if (!text.isEmpty() && !(mods & Qt::ControlModifier)) {
        SyncSelection();
        EntryResult all;
        for (char32_t c : text.toUcs4()) {
            // The keypad's decimal key is the point whatever the keyboard layout puts on it.
            if ((e->modifiers() & Qt::KeypadModifier) && (c == U',' || e->key() == Qt::Key_Period)) {
                c = U'.';
            }
            all.beep = m_model->Char(c).beep || all.beep;
        }
        e->accept();
        Apply(all);
        return;
    }
    KeyDown(e);
}

void TNValEdit::KeyDown(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        QLineEdit::keyPressEvent(e); // returnPressed, then on to the form
        return;
    }
    e->ignore();
}

void TNValEdit::inputMethodEvent(QInputMethodEvent* e)
{
    // Input methods are off for the field; a commit that still arrives counts as typed characters.
    const QString commit = e->commitString();
    if (!commit.isEmpty()) {
        SyncSelection();
        EntryResult all;
        for (const char32_t c : commit.toUcs4()) {
            all.beep = m_model->Char(c).beep || all.beep;
        }
        Apply(all);
    }
    e->accept();
}

// ---- focus and mouse ----

void TNValEdit::focusInEvent(QFocusEvent* e)
{
    QLineEdit::focusInEvent(e);
    if (e->reason() == Qt::PopupFocusReason) {
        return; // back from the context menu: the same editing session
    }
    // The line edit's own select-on-tab is replaced by the field's rule (AutoSelect, not by mouse).
    m_model->SetSelection(static_cast<int>(m_model->Text().size()), 0);
    m_model->FocusIn(e->reason() == Qt::MouseFocusReason);
    Redisplay();
    if (e->reason() != Qt::ActiveWindowFocusReason) {
        emit OnEnter();
    }
}

void TNValEdit::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    if (e->reason() == Qt::PopupFocusReason) {
        return;
    }
    m_model->FocusOut();
    Redisplay();
}

void TNValEdit::mouseReleaseEvent(QMouseEvent* e)
{
    // The middle button would paste the selection clipboard into the text; a paste goes through Paste().
    if (e->button() != Qt::MiddleButton) {
        QLineEdit::mouseReleaseEvent(e);
    }
    SyncSelection();
    m_model->MouseUp();
    Redisplay();
}

void TNValEdit::mouseDoubleClickEvent(QMouseEvent* e)
{
    QLineEdit::mouseDoubleClickEvent(e);
    m_model->DoubleClicked();
}

void TNValEdit::changeEvent(QEvent* e)
{
    QLineEdit::changeEvent(e);
    if (e->type() == QEvent::ReadOnlyChange) {
        m_model->SetReadOnly(isReadOnly());
    } else if (e->type() == QEvent::PaletteChange && !m_colorChanging) {
        m_model->FontColorChanged(palette().color(QPalette::Active, QPalette::Text).rgba());
        ApplyFontColor();
    }
}
