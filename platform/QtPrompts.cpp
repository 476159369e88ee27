#include "QtPrompts.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace {

QMessageBox::Icon ToQtIcon(Prompts::Icon icon)
{
    switch (icon) {
    case Prompts::Icon::Warning:
        return QMessageBox::Warning;
    case Prompts::Icon::Information:
        return QMessageBox::Information;
    case Prompts::Icon::Question:
        return QMessageBox::Question;
    case Prompts::Icon::Critical:
        return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

QPushButton* AddButton(QMessageBox& box, Prompts::Button button)
{
    switch (button) {
    case Prompts::Button::Yes:
        return box.addButton(QtPrompts::YesText(), QMessageBox::YesRole);
    case Prompts::Button::No:
        return box.addButton(QtPrompts::NoText(), QMessageBox::NoRole);
    case Prompts::Button::Cancel:
        return box.addButton(QtPrompts::CancelText(), QMessageBox::RejectRole);
    case Prompts::Button::Ok:
        return box.addButton(QtPrompts::OkText(), QMessageBox::AcceptRole);
    }
    return nullptr;
}

// Qt separates patterns by blanks; Windows by semicolons. On Windows "*.*" matches names without a dot too.
QString QtPatterns(const QString& windowsPatterns)
{
    QStringList patterns;
    for (QString p : windowsPatterns.split(u';', Qt::SkipEmptyParts)) {
        p = p.trimmed();
        if (p == QLatin1String("*.*"))
            p = QStringLiteral("*");
        if (!p.isEmpty() && !patterns.contains(p))
            patterns.append(p);
    }
    return patterns.join(u' ');
}

std::optional<QString> RunFileDialog(QWidget* parent, const Prompts::FileRequest& request, bool save)
{
    QFileDialog dialog(parent, request.title);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // The names already show their patterns; Qt would show them a second time.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile
                            : (request.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile));
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
    const QStringList filters = QtNameFilters(request.filter);
    if (!filters.isEmpty())
        dialog.setNameFilters(filters);
    dialog.setDefaultSuffix(request.defaultSuffix);
    if (!request.directory.isEmpty())
        dialog.setDirectory(request.directory);
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty())
        return std::nullopt;
    return chosen.first();
}

} // namespace

QStringList QtNameFilters(const QString& filter)
{
    QStringList result;
    const QStringList parts = filter.split(u'|');
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        const QString name = parts[i].trimmed();
        QString patterns;
        if (i + 1 < parts.size()) {
            patterns = QtPatterns(parts[i + 1]);
        } else {
            const qsizetype open = name.lastIndexOf(u'(');
            if (open >= 0 && name.endsWith(u')'))
                patterns = QtPatterns(name.mid(open + 1, name.size() - open - 2));
        }
        if (name.isEmpty() && patterns.isEmpty())
            continue;
        if (patterns.isEmpty())
            patterns = QStringLiteral("*");
        result.append((name.isEmpty() ? patterns : name) + QStringLiteral(" (") + patterns + u')');
    }
    return result;
}

Prompts::Button QtPrompts::ShowMessage(QWidget* parent, const Message& message)
{
    QMessageBox box(ToQtIcon(message.icon), message.caption, message.text, QMessageBox::NoButton, parent);
    QList<std::pair<QPushButton*, Button>> buttons;
    for (Button b : message.buttons)
        buttons.append({AddButton(box, b), b});
    for (const auto& [widget, b] : buttons) {
        if (b == message.defaultButton)
            box.setDefaultButton(widget);
        if (message.escapeButton && b == *message.escapeButton)
            box.setEscapeButton(widget);
    }
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    for (const auto& [widget, b] : buttons) {
        if (widget == clicked)
            return b;
    }
    // Closed without a button (only possible with an escape button, or a lone one).
    if (message.escapeButton)
        return *message.escapeButton;
    return message.buttons.isEmpty() ? Button::Ok : message.buttons.first();
}

std::optional<QString> QtPrompts::GetOpenFileName(QWidget* parent, const FileRequest& request)
{
    return RunFileDialog(parent, request, false);
}

std::optional<QString> QtPrompts::GetSaveFileName(QWidget* parent, const FileRequest& request)
{
    return RunFileDialog(parent, request, true);
}

void QtPrompts::ShowError(QWidget* parent, const QString& message)
{
    Message m;
    m.caption = ErrorCaption;
    m.text = message;
    m.icon = Icon::Critical;
    m.buttons = {Button::Ok};
    m.defaultButton = Button::Ok;
    m.escapeButton = Button::Ok;
    ShowMessage(parent, m);
}

void QtPrompts::Beep()
{
    QApplication::beep();
}
