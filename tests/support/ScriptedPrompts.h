#pragma once

#include "platform/Prompts.h"

#include <QStringList>

#include <deque>
#include <stdexcept>

// Prompts for tests: answers come from queues, everything asked is recorded.
class ScriptedPrompts : public Prompts
{
public:
    std::deque<Button> answers;               // one per ShowMessage
    std::deque<std::optional<QString>> files; // one per Get*FileName; nullopt = cancelled
    QList<Message> messages;
    QList<FileRequest> openRequests;
    QList<FileRequest> saveRequests;
    QStringList errors;
    int beeps = 0;

    Button ShowMessage(QWidget*, const Message& message) override
    {
        messages.append(message);
        if (answers.empty())
            throw std::logic_error("ScriptedPrompts: unexpected message: " + message.text.toStdString());
        Button b = answers.front();
        answers.pop_front();
        return b;
    }
    std::optional<QString> GetOpenFileName(QWidget*, const FileRequest& request) override
    {
        openRequests.append(request);
        return NextFile();
    }
    std::optional<QString> GetSaveFileName(QWidget*, const FileRequest& request) override
    {
        saveRequests.append(request);
        return NextFile();
    }
    void ShowError(QWidget*, const QString& message) override { errors.append(message); }
    void Beep() override { ++beeps; }

private:
    std::optional<QString> NextFile()
    {
        if (files.empty())
            throw std::logic_error("ScriptedPrompts: unexpected file dialog");
        auto f = files.front();
        files.pop_front();
        return f;
    }
};
