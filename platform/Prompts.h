#pragma once

#include <QList>
#include <QString>

#include <optional>
#include <utility>

class QWidget;

// Every modal prompt of the program goes through this interface: the windows receive it, the real one shows
// QMessageBox / QFileDialog, tests hand in a scripted one.
class Prompts
{
public:
    enum class Icon
    {
        Warning,
        Information,
        Question,
        Critical
    };
    enum class Button
    {
        Yes,
        No,
        Cancel,
        Ok
    };

    struct Message
    {
        QString caption;
        QString text;
        Icon icon = Icon::Warning;
        QList<Button> buttons{Button::Ok};
        Button defaultButton = Button::Ok;
        std::optional<Button> escapeButton; // the answer for Esc and for the close box
    };

    // A question with the warning icon; Esc and the close box answer escapeButton.
    static Message Question(QString caption, QString text, QList<Button> buttons, Button defaultButton,
                            Button escapeButton)
    {
        return {std::move(caption), std::move(text), Icon::Warning, std::move(buttons), defaultButton, escapeButton};
    }

    // A message with an OK button only, which Esc and the close box also answer.
    static Message Notice(QString caption, QString text, Icon icon)
    {
        return {std::move(caption), std::move(text), icon, {Button::Ok}, Button::Ok, Button::Ok};
    }

    // Filters are written in the pipe form the program's dialogs use: "Name(*.ext)|*.ext|Other(*.*)|*.*".
    struct FileRequest
    {
        QString title;
        QString filter;
        QString defaultSuffix;         // without the dot
        QString directory;             // initial folder; empty = the dialog's own choice
        QString fileName;              // preset of the file-name field; may be a full path
        bool mustExist = false;        // open: the file and its folder must exist; save: the folder must
        bool confirmOverwrite = false; // save: ask before replacing an existing file
    };

    virtual ~Prompts() = default;

    virtual Button ShowMessage(QWidget* parent, const Message& message) = 0;
    virtual std::optional<QString> GetOpenFileName(QWidget* parent, const FileRequest& request) = 0;
    virtual std::optional<QString> GetSaveFileName(QWidget* parent, const FileRequest& request) = 0;
    // The application's default error handler: one box with the message, the program goes on.
    virtual void ShowError(QWidget* parent, const QString& message) = 0;
    // The default system sound.
    virtual void Beep() = 0;
};
