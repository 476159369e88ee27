#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class TfrmLicences;
}

// Sorvat's licence and the notices of the data it ships, read-only, from the About box.
class TfrmLicences : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmLicences(QWidget* parent = nullptr);
    ~TfrmLicences() override;

    // The whole text shown: Sorvat's own licence first, then each shipped data file's notice.
    static QString Text();

private:
    std::unique_ptr<Ui::TfrmLicences> ui;
};
