#pragma once

#include <QDialog>
#include <QString>

#include <memory>

class Prompts;
class QTimer;

namespace Ui {
class TfrmFileOut;
}

// The batch output dialog: asks for the output file, the number of passwords and the line ending, checks them,
// asks before replacing an existing file and remembers the choices in the preferences file (section FileOut).
// The caller reads the result fields after exec() returns.
class TfrmFileOut : public QDialog
{
    Q_OBJECT

public:
    TfrmFileOut(Prompts& prompts, QString prefsPath, QWidget* parent = nullptr);
    ~TfrmFileOut() override;

    bool Accepted = false;
    QString OutFileName;
    int OutCount = 0;
    int CrlfIndex = 0;
    // The hash beside each password: 0 none, else 1 + the engine's scheme index.
    int HashIndex = 0;

    static QString Caption() { return tr("ファイル出力"); }
    static QString FileNameError() { return tr("ファイル出力 - ファイル名を入力してください"); }
    static QString CountError() { return tr("ファイル出力 - 個数は１以上の数字を入力してください"); }

    QTimer* tmrError = nullptr;

public slots:
    // Closing by Esc or the close box is a cancel.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    void cmdViewClick();
    void cmdOKClick();
    void cmdCancelClick();
    void tmrErrorTimer();

    void ShowError(const QString& caption, QWidget* focusTarget);
    bool WritePrefs();

    std::unique_ptr<Ui::TfrmFileOut> ui;
    Prompts& m_prompts;
    QString m_prefsPath;
    QString m_initialDir;
    bool m_shownOnce = false;
};
