#pragma once

#include "platform/HelpFile.h"
#include "platform/HelpIndex.h"

#include <QDialog>

#include <memory>

namespace Ui {
class HelpWindow;
}

// The help viewer: the topics of the help file with a table of contents and a keyword index. It stays open
// beside the main window; asking again brings it to the front at the page asked for.
class HelpWindow : public QDialog
{
    Q_OBJECT

public:
    explicit HelpWindow(QString helpFilePath, QWidget* parent = nullptr);
    ~HelpWindow() override;

    QString HelpFilePath() const { return m_path; }
    void SetHelpFilePath(const QString& path) { m_path = path; }

    // Reads the help file and shows the window at its contents, with the first topic.
    void ShowContents();
    // Reads the help file and shows the window at its keyword index, with an empty search field.
    void ShowIndex();
    // Shows the topic with this identifier; false when there is none.
    bool ShowTopic(const QString& id);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Load();
    void Present();
    void ShowTopicAt(qsizetype index);
    void ShowFault();
    void FilterIndex(const QString& text);

    std::unique_ptr<Ui::HelpWindow> ui;
    QString m_path;
    HelpFile m_file;
    QList<HelpIndexEntry> m_index; // the lines of lstKeywords, in order
};
