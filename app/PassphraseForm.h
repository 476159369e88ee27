#pragma once

#include "AppPrefs.h"
#include "PassphraseSettings.h"
#include "WordDraw.h"
#include "WordList.h"

#include <QDialog>
#include <QString>

#include <memory>
#include <optional>

class ClipboardEraser;
class Prompts;
class RandomSource;
class TSecretPanel;

namespace Ui {
class TfrmPassphrase;
}

// Passphrases: the word count, the separator, the letter case, the digit, the list (built-in, or a file chosen with
// the file dialog) and the shared strength, passphrase and copy panel. A list refused or a setting under which the
// words would run together says why, and 生成 waits until it can.
class TfrmPassphrase : public QDialog
{
    Q_OBJECT

public:
    // A last list file that has gone since is replaced by the built-in list, with a notice.
    TfrmPassphrase(Prompts& prompts, RandomSource& random, ClipboardEraser& clipboard, const PassphrasePrefs& last,
                   QWidget* parent = nullptr);
    ~TfrmPassphrase() override;

    static QString Caption() { return tr("パスフレーズの生成"); }
    static QString ListFilter() { return tr("テキストファイル(*.TXT)|*.txt|すべてのファイル(*.*)|*.*"); }

    // The choices as they stand: what the preferences keep.
    PassphrasePrefs Prefs() const;
    PassphraseSettings Settings() const;
    // The words drawn from, when a passphrase can be made.
    const std::optional<WordDraw>& Draw() const { return m_draw; }
    TSecretPanel* Panel() const;

private:
    void optListClick();
    void cmdListClick();
    void LoadList(const QString& path);
    void ShowList();
    void Update();
    void Refuse(const QString& why);
    QString Make();

    std::unique_ptr<Ui::TfrmPassphrase> ui;
    Prompts& m_prompts;
    RandomSource& m_random;
    QString m_listPath; // the user's file; empty: the built-in list
    std::optional<WordList> m_list;
    QString m_listProblem; // why the list was refused
    std::optional<WordDraw> m_draw;
    bool m_settingUp = true;
};

// The menu command: shows the dialog over parent with the preferences' last choices, and keeps them again when it
// closes (AppError when the preferences cannot be written).
void RunPassphraseDialog(QWidget* parent, Prompts& prompts, RandomSource& random, ClipboardEraser& clipboard,
                         const QString& prefsPath, bool copyOnMake);
