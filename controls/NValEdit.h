#pragma once

#include <QColor>
#include <QLineEdit>
#include <QString>

#include <memory>

#include "controls/NumericEntry.h"

class QMenu;

// A single-line field that holds a number. Typed characters never reach the line edit: every accepted
// keystroke changes the model's value and the field shows the text the model renders from it.
class TNValEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit TNValEdit(QWidget* parent = nullptr);
    ~TNValEdit() override;

    long double Value() const;
    void SetValue(long double v);
    // The displayed text. Read-only: text set from outside through QLineEdit::setText is parsed back into
    // the value and redisplayed.
    QString Text() const;
    void SelectAll();

    int MaxDigits() const;
    void SetMaxDigits(int n);
    bool PrmtNegative() const;
    void SetPrmtNegative(bool b);
    int FixDecimal() const;
    void SetFixDecimal(int n);
    bool DelAllClear() const;
    void SetDelAllClear(bool b);
    char LeadingChar() const;
    void SetLeadingChar(char c);
    bool ZeroDisplay() const;
    void SetZeroDisplay(bool b);
    bool PutAComma() const;
    void SetPutAComma(bool b);
    bool EnterNext() const;
    void SetEnterNext(bool b);
    bool ArrowNext() const;
    void SetArrowNext(bool b);
    QColor MinusColor() const;
    void SetMinusColor(const QColor& c);
    bool AutoSelect() const;
    void SetAutoSelect(bool b);

    // The clipboard and edit commands of the field (also on its context menu). They follow the number:
    // a paste replaces the whole value, a cut or clear empties it.
    void Paste();
    void Cut();
    void Clear();
    void Undo();
    bool CanUndo() const;

    // The field's context menu, owned by the caller; its actions act on this field.
    QMenu* CreateContextMenu(QWidget* parent);

signals:
    void OnChange();
    void OnEnter();

protected:
    NumericEntry& Model();
    const NumericEntry& Model() const;
    // Pushes the model's text, caret and colour to the line edit; fires OnChange when the text changed.
    void Redisplay();

    // Keys that the field's own key handling passes on (Up and Down while ArrowNext is off, Enter while
    // EnterNext is off, keys the field does not use). The default lets the line edit and then the form
    // see them; a subclass may act first (the spin edit steps on Up and Down) and then call this.
    virtual void KeyDown(QKeyEvent* e);
    // Whether the field claims a key before the window's shortcuts see it. A subclass that acts on keys
    // in KeyDown extends this so the key reaches it.
    virtual bool WantsKey(const QKeyEvent* e) const;

    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void SyncSelection();
    void Apply(const EntryResult& r);
    void ApplyFontColor();
    bool OfferToForm(QKeyEvent* e);
    void TextSetFromOutside(const QString& text);

    std::unique_ptr<NumericEntry> m_model;
    QString m_lastText;
    bool m_ownWrite = false;
    bool m_colorChanging = false;
    bool m_doubleClicked = false;
};
