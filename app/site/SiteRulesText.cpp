#include "SiteRulesText.h"

namespace {
QString Found(const SiteRulesProblem& p)
{
    return QString::fromStdString(p.Found);
}

// What stands where something else was expected, after the expectation.
QString WithFound(const QString& expected, const SiteRulesProblem& p)
{
    if (p.Found.empty())
        return SiteRulesText::tr("%1（規則の終わりです）").arg(expected);
    return SiteRulesText::tr("%1（「%2」があります）").arg(expected, Found(p));
}

QString Syntax(const SiteRulesProblem& p)
{
    using Kind = SiteRulesProblem::Kind;
    switch (p.ProblemKind) {
    case Kind::ExpectedPropertyName:
        return WithFound(
            SiteRulesText::tr("プロパティ名 (required, allowed, max-consecutive, minlength, maxlength) が必要です"), p);
    case Kind::UnknownProperty:
        return SiteRulesText::tr("「%1」というプロパティはありません").arg(Found(p));
    case Kind::ExpectedColon:
        return SiteRulesText::tr("「%1」の後に「:」が必要です").arg(Found(p));
    case Kind::ExpectedClass:
        return WithFound(SiteRulesText::tr("文字クラス (upper, lower, digit, special, ascii-printable, unicode "
                                           "または [...]) が必要です"),
                         p);
    case Kind::UnknownClass:
        return SiteRulesText::tr("「%1」という文字クラスはありません").arg(Found(p));
    case Kind::UnclosedClass:
        return WithFound(SiteRulesText::tr("文字クラスを閉じる「]」が必要です"), p);
    case Kind::EmptyClass:
        return SiteRulesText::tr("「[]」の中に文字が必要です");
    case Kind::MisplacedDash:
        return SiteRulesText::tr("「-」は文字クラスの先頭にしか置けません");
    case Kind::ExpectedNumber:
        return WithFound(SiteRulesText::tr("数が必要です"), p);
    case Kind::ExpectedSeparator:
        return WithFound(SiteRulesText::tr("文字クラスの後に「,」か「;」が必要です"), p);
    case Kind::ExpectedSemicolon:
        return WithFound(SiteRulesText::tr("数の後に「;」が必要です"), p);
    case Kind::NumberTooLarge:
        return SiteRulesText::tr("数 %1 が大きすぎます").arg(Found(p));
    default:
        return {};
    }
}

QString CannotBeMet(const SiteRulesProblem& p)
{
    using Kind = SiteRulesProblem::Kind;
    const QString first = QString::number(p.First);
    const QString second = QString::number(p.Second);
    switch (p.ProblemKind) {
    case Kind::NoRunAllowed:
        return SiteRulesText::tr("max-consecutive が 0 では、どの文字も使えません");
    case Kind::MinAboveLimit:
        return SiteRulesText::tr("minlength %1 が、作れる最長の %2 文字を超えています").arg(first, second);
    case Kind::MinAboveMax:
        return SiteRulesText::tr("minlength %1 が maxlength %2 を超えています").arg(first, second);
    case Kind::NoLength:
        return SiteRulesText::tr("maxlength が 0 では、パスワードを作れません");
    case Kind::TooManyRequired:
        return SiteRulesText::tr("%1 個の required にそれぞれ 1 文字が要りますが、maxlength は %2 です")
            .arg(first, second);
    case Kind::RunShorterThanMin:
        return SiteRulesText::tr("使える文字は「%1」だけで続けて %2 文字までですが、%3 文字要ります")
            .arg(Found(p), first, second);
    case Kind::NothingToDraw:
        return p.First > 0
                   ? SiteRulesText::tr("%1 番目の required の文字クラスに、Sorvat が使える文字 (ASCII の印字可能文字) "
                                       "がありません")
                         .arg(first)
                   : SiteRulesText::tr("使える文字がありません");
    case Kind::BlankNeedsRoom:
        return SiteRulesText::tr("空白だけの required には前後に 1 文字ずつ要りますが、maxlength は %1 です")
            .arg(first);
    case Kind::BlankOnly:
        return SiteRulesText::tr("使える文字が空白だけですが、パスワードの最初と最後には空白を置きません");
    default:
        return {};
    }
}
} // namespace

QString SiteRulesText::Describe(const SiteRulesProblem& problem)
{
    if (problem.IsSyntax())
        return tr("%1 文字目: %2").arg(QString::number(problem.Column), Syntax(problem));
    return tr("この規則は満たせません: %1").arg(CannotBeMet(problem));
}
