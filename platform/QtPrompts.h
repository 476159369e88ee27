#pragma once

#include "platform/Prompts.h"

#include <QCoreApplication>
#include <QStringList>

// The real prompts: QMessageBox and QFileDialog with the program's captions and buttons in the window's language.
class QtPrompts : public Prompts
{
public:
    Q_DECLARE_TR_FUNCTIONS(QtPrompts)

public:
    static QString YesText() { return tr("はい(&Y)"); }
    static QString NoText() { return tr("いいえ(&N)"); }
    static QString CancelText() { return tr("キャンセル"); }
    static QString OkText() { return tr("OK"); }
    static inline const QString ErrorCaption = QStringLiteral("Sorvat");

    Button ShowMessage(QWidget* parent, const Message& message) override;
    std::optional<QString> GetOpenFileName(QWidget* parent, const FileRequest& request) override;
    std::optional<QString> GetSaveFileName(QWidget* parent, const FileRequest& request) override;
    void ShowError(QWidget* parent, const QString& message) override;
    void Beep() override;
};

// Translates a filter written "Name(*.a;*.b)|*.a;*.b|All(*.*)|*.*" into Qt's name filters, one per pair:
// the name as written, then the patterns in Qt's form. "*.*" means every file, as it does on Windows.
// A trailing name without patterns filters by the patterns in its own parentheses, or by nothing.
QStringList QtNameFilters(const QString& filter);
