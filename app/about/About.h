#pragma once

#include "platform/KeyTree.h"

#include <QDialog>
#include <QUrl>

#include <functional>
#include <memory>

class Prompts;
class QLabel;

namespace Ui {
class TfrmAbout;
}

// The About box: product, version, the home page and mail address as links, and the clean-up of the program's
// key tree, whose button tells what it removes and where the preferences file, which it keeps, lies. Shown
// modally by the main window.
class TfrmAbout : public QDialog
{
    Q_OBJECT

public:
    // Hands a web or mail address to the desktop (the browser or the mail program).
    using UrlOpener = std::function<void(const QUrl&)>;

    static QString CleanUpQuestion()
    {
        return tr("レジストリに書き込まれているSorvatの情報を削除します。\r\nよろしいですか？");
    }

    TfrmAbout(Prompts& prompts, KeyTree keys, const QString& prefsPath, QWidget* parent = nullptr);
    ~TfrmAbout() override;

    // Replaces OpenAddress, which the box uses by default.
    void SetUrlOpener(UrlOpener opener) { m_openUrl = std::move(opener); }

    // A link caption's target: the caption itself when it starts with "http://" exactly, "mailto:" and the
    // caption otherwise.
    static QUrl AddressTarget(const QString& caption);

    void cmdCloseClick();
    void lblAddressClick(QLabel* sender);
    void cmdRegDelClick();
    // Sorvat's licence and the notices of the data it ships.
    void cmdLicencesClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TfrmAbout> ui;
    Prompts& m_prompts;
    KeyTree m_keys;
    UrlOpener m_openUrl;
};
