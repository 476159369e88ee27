#include "PassphraseText.h"

#include "engine/text/Utf8.h"

namespace {
QString NameOf(char32_t c)
{
    return QString::fromStdString(CodePointName(c));
}
} // namespace

QString PassphraseText::Describe(const WordListError& error)
{
    switch (error.ErrorKind()) {
    case WordListError::Kind::NotUtf8:
        return tr("%1 行目が UTF-8 のテキストではありません").arg(error.Line());
    case WordListError::Kind::ControlCharacter:
        return tr("%1 行目に制御文字があります").arg(error.Line());
    case WordListError::Kind::InvisibleCharacter:
        return tr("%1 行目に、見えない文字か文字の向きを変える文字 (%2) があります")
            .arg(QString::number(error.Line()), NameOf(error.CodePoint()));
    case WordListError::Kind::WordTooLong:
        return tr("%1 行目の単語が %2 文字を超えています").arg(error.Line()).arg(MaxWordLength);
    case WordListError::Kind::TooFewWords:
        break;
    }
    return tr("この設定で選べる単語は %1 語です (2 語以上必要です)").arg(error.Remaining());
}

QString PassphraseText::Describe(PassphraseSettingsFault fault, std::string_view separator)
{
    switch (fault) {
    case PassphraseSettingsFault::SeparatorTooLong:
        return tr("区切りは %1 文字までです").arg(MaxSeparatorLength);
    case PassphraseSettingsFault::SeparatorHasControl:
    case PassphraseSettingsFault::SeparatorNotUtf8:
        return tr("区切りにタブや改行は使えません");
    case PassphraseSettingsFault::SeparatorHasInvisible:
        return tr("区切りに、見えない文字か文字の向きを変える文字 (%1) は使えません")
            .arg(NameOf(SeparatorInvisible(separator)));
    case PassphraseSettingsFault::WordCountOutOfRange:
        return tr("単語の数は %1～%2 です").arg(MinWordCount).arg(MaxWordCount);
    case PassphraseSettingsFault::None:
        break;
    }
    return {};
}

QString PassphraseText::RunTogether(std::size_t line)
{
    if (line == 0)
        return tr("区切りなしで単語が分かれるのは「先頭だけ大文字」のときだけです");
    return tr("区切りなしでは単語がつながります: %1 行目の単語が大文字 1 つで始まっていません").arg(line);
}
