#pragma once

#include "app/AppPrefs.h"
#include "app/passphrase/WordDrawBuilder.h"
#include "engine/passphrase/PassphraseSettings.h"
#include "engine/passphrase/WordDraw.h"

#include <QDialog>
#include <QString>

#include <exception>
#include <memory>
#include <optional>

class ClipboardEraser;
class Prompts;
class RandomSource;
class TSecretPanel;

namespace Ui {
class TfrmPassphrase;
}

// Passphrases: the word count, the separator, the letter case, the digit, the list (built-in, English or Japanese,
// or a file chosen with the file dialog) and the shared strength, passphrase and copy panel. Japanese words are
// drawn in romaji, the passphrase; their kana show in a field of their own below it, to remember it by, and are
// never copied. A list refused or a setting under which the
// words would run together says why, and 生成 waits until it can. The words are prepared away from the window's
// thread, again only when the list, the separator, the case or the digit changes; 生成 and the strength wait for
// the words of the newest choice.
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
    // The words drawn from, when a passphrase can be made; null otherwise.
    const WordDraw* Draw() const { return m_ready ? m_draw.get() : nullptr; }
    TSecretPanel* Panel() const;
    WordDrawBuilder& Builder() const { return *m_builder; }

private:
    void optListClick();
    void cboListChange();
    void cmdListClick();
    void LoadList(const QString& path);
    void ShowList();
    void Update();
    WordSource Source() const;
    void ShowKanaRow(bool shown);
    void ListRead(const WordSource& source, std::exception_ptr error);
    void DrawBuilt(const WordSource& source, const PassphraseSettings& settings, std::shared_ptr<const WordDraw> draw,
                   std::exception_ptr error);
    bool DrawFits(const PassphraseSettings& settings) const;
    void ShowDraw(const PassphraseSettings& settings);
    void Wait();
    void Refuse(const QString& why);
    QString Make();

    std::unique_ptr<Ui::TfrmPassphrase> ui;
    Prompts& m_prompts;
    RandomSource& m_random;
    WordDrawBuilder* m_builder = nullptr;
    QString m_listPath; // the user's file; empty: the built-in list
    BuiltInList m_builtIn = BuiltInList::English;
    std::optional<QString> m_listProblem; // why the list was refused
    std::shared_ptr<const WordDraw> m_draw;
    WordSource m_drawSource;           // what m_draw was built from
    PassphraseSettings m_drawSettings; // and under which settings (the word count aside)
    bool m_ready = false;              // m_draw is the current choice's and a passphrase can be made of it
    bool m_settingUp = true;
};

// The menu command: shows the dialog over parent with the preferences' last choices, and keeps them again when it
// closes (AppError when the preferences cannot be written).
void RunPassphraseDialog(QWidget* parent, Prompts& prompts, RandomSource& random, ClipboardEraser& clipboard,
                         const QString& prefsPath, bool copyOnMake);
