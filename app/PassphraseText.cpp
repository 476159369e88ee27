#include "PassphraseText.h"

QString PassphraseText::Describe(const WordListError& error)
{
    switch (error.ErrorKind()) {
    case WordListError::Kind::NotUtf8:
        return tr("%1 行目が UTF-8 のテキストではありません").arg(error.Line());
    case WordListError::Kind::ControlCharacter:
        return tr("%1 行目に制御文字があります").arg(error.Line());
    case WordListError::Kind::TooFewWords:
        break;
    }
    return tr("この設定で選べる単語は %1 語です (2 語以上必要です)").arg(error.Remaining());
}

QString PassphraseText::Describe(PassphraseSettingsFault fault)
{
    switch (fault) {
    case PassphraseSettingsFault::SeparatorTooLong:
        return tr("区切りは %1 文字までです").arg(MaxSeparatorLength);
    case PassphraseSettingsFault::SeparatorHasControl:
    case PassphraseSettingsFault::SeparatorNotUtf8:
        return tr("区切りにタブや改行は使えません");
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
