#include "SymbolNames.h"

#include "engine/password/GenerationSettings.h"

#include <QCoreApplication>

#include <array>

namespace {

// In switch order (chkMark1..chkMark33), as the symbol table of the generator.
constexpr std::array<const char*, SymbolCount> Names{
    QT_TRANSLATE_NOOP("SymbolNames", "感嘆符"),           QT_TRANSLATE_NOOP("SymbolNames", "二重引用符"),
    QT_TRANSLATE_NOOP("SymbolNames", "番号記号"),         QT_TRANSLATE_NOOP("SymbolNames", "ドル記号"),
    QT_TRANSLATE_NOOP("SymbolNames", "パーセント記号"),   QT_TRANSLATE_NOOP("SymbolNames", "アンパサンド"),
    QT_TRANSLATE_NOOP("SymbolNames", "アポストロフィ"),   QT_TRANSLATE_NOOP("SymbolNames", "左丸括弧"),
    QT_TRANSLATE_NOOP("SymbolNames", "右丸括弧"),         QT_TRANSLATE_NOOP("SymbolNames", "等号"),
    QT_TRANSLATE_NOOP("SymbolNames", "キャレット"),       QT_TRANSLATE_NOOP("SymbolNames", "チルダ"),
    QT_TRANSLATE_NOOP("SymbolNames", "バックスラッシュ"), QT_TRANSLATE_NOOP("SymbolNames", "縦線"),
    QT_TRANSLATE_NOOP("SymbolNames", "アットマーク"),     QT_TRANSLATE_NOOP("SymbolNames", "バッククォート"),
    QT_TRANSLATE_NOOP("SymbolNames", "左角括弧"),         QT_TRANSLATE_NOOP("SymbolNames", "右角括弧"),
    QT_TRANSLATE_NOOP("SymbolNames", "左波括弧"),         QT_TRANSLATE_NOOP("SymbolNames", "右波括弧"),
    QT_TRANSLATE_NOOP("SymbolNames", "セミコロン"),       QT_TRANSLATE_NOOP("SymbolNames", "コロン"),
    QT_TRANSLATE_NOOP("SymbolNames", "小なり記号"),       QT_TRANSLATE_NOOP("SymbolNames", "大なり記号"),
    QT_TRANSLATE_NOOP("SymbolNames", "疑問符"),           QT_TRANSLATE_NOOP("SymbolNames", "スラッシュ"),
    QT_TRANSLATE_NOOP("SymbolNames", "アスタリスク"),     QT_TRANSLATE_NOOP("SymbolNames", "ハイフン"),
    QT_TRANSLATE_NOOP("SymbolNames", "プラス記号"),       QT_TRANSLATE_NOOP("SymbolNames", "ピリオド"),
    QT_TRANSLATE_NOOP("SymbolNames", "カンマ"),           QT_TRANSLATE_NOOP("SymbolNames", "アンダースコア"),
    QT_TRANSLATE_NOOP("SymbolNames", "スペース"),
};

} // namespace

QString SymbolName(std::size_t index)
{
    if (index < 1 || index > Names.size())
        return {};
    return QCoreApplication::translate("SymbolNames", Names[index - 1]);
}
