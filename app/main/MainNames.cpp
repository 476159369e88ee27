#include "app/main/Main.h"

#include "ui_Main.h"

#include "app/main/SymbolNames.h"

// Names for assistive technology, where a control's caption alone does not tell it apart: the three "必要" boxes,
// the symbol boxes with their one-character captions, the fields without a caption of their own.
void TfrmMain::NameControls()
{
    ui->txtPassword->setAccessibleName(tr("パスワード"));
    ui->chkNeed1->setAccessibleName(tr("アルファベットが必要"));
    ui->chkNeed2->setAccessibleName(tr("数字が必要"));
    ui->chkNeed3->setAccessibleName(tr("記号が必要"));
    ui->numFix->setAccessibleName(tr("固定長の文字数"));
    ui->numRnd1->setAccessibleName(tr("範囲の下限"));
    ui->numRnd2->setAccessibleName(tr("範囲の上限"));
    ui->txtLikeStr->setAccessibleName(tr("使用禁止の文字"));
    ui->cmdOnOff->setAccessibleName(tr("記号のオンとオフを入れ替え"));
    for (std::size_t i = 0; i < SymbolBoxes.size(); ++i)
        SymbolBoxes[i]->setAccessibleName(SymbolName(i + 1));
}
