#pragma once

#include "Prompts.h"

#include <QStringList>

// The real prompts: QMessageBox and QFileDialog with the program's Japanese captions and buttons.
class QtPrompts : public Prompts
{
public:
    static inline const QString YesText = QStringLiteral("はい(&Y)");
    static inline const QString NoText = QStringLiteral("いいえ(&N)");
    static inline const QString CancelText = QStringLiteral("キャンセル");
    static inline const QString OkText = QStringLiteral("OK");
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
