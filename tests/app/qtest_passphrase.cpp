// The passphrase dialog as a user meets it: the word count, the separator, the case, the digit, the list (built-in
// or a file chosen with the file dialog), 生成 and コピー, and the preferences that keep the choices, a list file that
// has gone since falling back to the built-in list with a notice; the words prepared away from the window's thread,
// once per change of what shapes them.
#include "app/AppPrefs.h"
#include "app/Language.h"
#include "app/passphrase/PassphraseForm.h"
#include "app/passphrase/WordDrawBuilder.h"
#include "app/secret/SecretPanel.h"
#include "app/secret/StrengthBar.h"
#include "controls/SpinNvalEdit.h"
#include "engine/kana/Romaji.h"
#include "engine/random/ChaChaRandom.h"
#include "platform/ClipboardEraser.h"
#include "tests/app/qtest_main_harness.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/SwitchLanguage.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QThreadPool>
#include <QTimer>

#include <atomic>
#include <cmath>
#include <memory>
#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace {
// The shipped list, read from the source tree apart from the program's reader.
QSet<QString> EffWords()
{
    // The path is a string literal that a macro supplies at compile time, so the expected words do
    // not pass through the code under test. A fault in the program's own reader cannot hide by
    // showing up on both sides of a comparison.
    QFile file(QStringLiteral(SORVAT_WORDLIST));
    // qFatal ends the whole run. An empty set would instead fail each later lookup with a message
    // that names a word and not the missing file.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read the word list");
    QSet<QString> words;
    for (const QByteArray& line : file.readAll().split('\n')) {
        // The split leaves an empty piece after the closing line feed. Were it kept, the empty
        // string would count as a word, and a passphrase with two separators in a row would pass
        // the lookups.
        if (!line.isEmpty())
            words.insert(QString::fromUtf8(line));
    }
    return words;
}

// One dialog, shown and active, with scripted prompts.
struct PassphraseHarness
{
    // Members are destroyed in reverse order. The dialog is handed the prompts, the random source
    // and the clipboard eraser, so it has to stay declared after them: it then goes first and they
    // outlive it.
    ScriptedPrompts prompts;
    ChaChaRandom random{19};
    // The copy test sets a delay of 10 seconds but waits at most 2000 ms for the clearing, so it
    // relies on this 5 ms interval and not on real seconds.
    ClipboardEraser clipboard{std::chrono::milliseconds(5)};
    QTemporaryDir dir;
    std::unique_ptr<TfrmPassphrase> dialog;

    explicit PassphraseHarness(const PassphrasePrefs& last = {})
    {
        dialog = std::make_unique<TfrmPassphrase>(prompts, random, clipboard, last);
        dialog->show();
        dialog->activateWindow();
        // A window that does not become active gives a warning only: on a platform that grants no
        // activation the test still runs, and the message explains a later failure that comes from
        // focus.
        if (!QTest::qWaitForWindowActive(dialog.get()))
            qWarning("passphrase dialog did not become active");
        // Opening the dialog starts a first build on its own. Waiting for it here lets a test
        // begin with the draw text, the strength and the buttons in their final state, and with
        // the build counter at 1.
        Settle();
    }

    // The words of the newest choice are ready, or refused.
    void Settle() const { QTRY_VERIFY_WITH_TIMEOUT(!dialog->Builder().Busy(), 30000); }
    // Both counters run on for the life of the dialog, so a test compares them with an earlier
    // reading or with a known start.
    int Builds() const { return dialog->Builder().Builds(); }
    int Reads() const { return dialog->Builder().Reads(); }

    // The lookup goes by object name through the whole tree of children, so a widget renamed in
    // the form breaks these tests at run time, not at compile time. A wrong name or type ends the
    // run here and never hands back a null pointer.
    template <typename T> T* Get(const char* name) const
    {
        T* child = dialog->findChild<T*>(QLatin1String(name));
        if (!child)
            qFatal("no child %s", name);
        return child;
    }
    TSpinNvalEdit* Count() const { return Get<TSpinNvalEdit>("numWords"); }
    QLineEdit* Separator() const { return Get<QLineEdit>("txtSeparator"); }
    QComboBox* Case() const { return Get<QComboBox>("cboCase"); }
    QComboBox* List() const { return Get<QComboBox>("cboList"); }
    QLineEdit* Kana() const { return Get<QLineEdit>("txtKana"); }
    QCheckBox* Digit() const { return Get<QCheckBox>("chkDigit"); }
    QRadioButton* BuiltIn() const { return Get<QRadioButton>("optBuiltIn"); }
    QRadioButton* FromFile() const { return Get<QRadioButton>("optFile"); }
    QLineEdit* ListName() const { return Get<QLineEdit>("txtList"); }
    QString Error() const { return Get<QLabel>("lblError")->text(); }
    QString DrawText() const { return Get<QLabel>("lblDraw")->text(); }
    QPushButton* Make() const { return dialog->Panel()->cmdMake; }
    QPushButton* Copy() const { return dialog->Panel()->cmdCopy; }
    double Bits() const { return dialog->Panel()->barStrength->Bits(); }

    // The click ends only when no build is busy. A test that holds a build back on purpose must
    // send its keys itself: with this helper it would sit out the 30 seconds of Settle and fail.
    void Click(QAbstractButton* button) const
    {
        QTest::mouseClick(button, Qt::LeftButton, {}, QRect(QPoint(), button->size()).center());
        Settle();
    }
    // A disabled button ignores the click, and then the secret from before comes back. Callers
    // that change a setting first therefore need the button enabled again, which the waiting
    // helpers see to.
    QString Generated() const
    {
        Click(Make());
        return dialog->Panel()->Secret();
    }
    // The field is emptied by keys and then filled character by character, so one call makes
    // several changes: "0123456789x" passes through the empty field and ten shorter texts. An
    // empty argument just clears the field.
    void TypeSeparator(const QString& text) const
    {
        Separator()->setFocus();
        QTest::keyClick(Separator(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(Separator(), Qt::Key_Delete);
        // QTest spells Latin-1 keys only; other characters come as an input method gives them, as text.
        for (const QChar c : text) {
            if (c.unicode() < 0x80)
                QTest::keyClick(Separator(), c.toLatin1());
            else
                QTest::sendKeyEvent(QTest::Click, Separator(), Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
        Settle();
    }
    // One change: the whole separator replaced by one typed character.
    void ReplaceSeparator(char c) const
    {
        // With the old text selected, the key replaces it in a single edit and the field is never
        // empty in between, which the tests that count builds depend on. Nothing is awaited here,
        // so the state during a build stays observable.
        Separator()->setFocus();
        Separator()->selectAll();
        QTest::keyClick(Separator(), c);
    }
    void TypeCount(const QString& digits) const
    {
        // The digits arrive one at a time, so "40" is 4 for a moment. No wait is needed, as the
        // word count leaves the built words alone.
        Count()->setFocus();
        Count()->selectAll();
        QTest::keyClicks(Count(), digits);
    }
    // The arrow keys walk a list to its item at index.
    void Choose(QComboBox* box, int index) const
    {
        // The box moves one item per key, so going from 0 to 2 also selects 1 on the way and
        // counts as two changes. The index must exist in the box: with one past the end the first
        // loop would never finish.
        box->setFocus();
        while (box->currentIndex() < index)
            QTest::keyClick(box, Qt::Key_Down);
        while (box->currentIndex() > index)
            QTest::keyClick(box, Qt::Key_Up);
        Settle();
    }
    // The case list stands in the order lower, Title, UPPER.
    void ChooseCase(int index) const { Choose(Case(), index); }
    // The built-in lists stand in the order English, Japanese.
    void ChooseList(int index) const { Choose(List(), index); }
    // The file is opened without text translation, so carriage returns and malformed bytes reach
    // the disk exactly as given. The returned path lies in the temporary folder and is valid only
    // as long as the harness lives.
    QString WriteList(const char* name, const QByteArray& bytes) const
    {
        const QString path = dir.filePath(QLatin1String(name));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", name);
        return path;
    }
};

QString Draws(std::size_t words)
{
    // The default locale groups the digits, as the expected text needs: 7772 becomes "7,772" where
    // thousands are parted by a comma. The cast settles which overload of toString is meant, since
    // std::size_t is a different type from one platform to the next.
    return QStringLiteral("%1 語から選びます").arg(QLocale().toString(static_cast<qulonglong>(words)));
}
} // namespace

// Qt Test finds the private slots through the meta-object and runs them in the order declared
// here. A slot whose name ends in _data is not a test: it fills the table for the slot of the same
// name. Each test builds its own harness, so settings do not carry over, while the clipboard and
// the interface language belong to the whole process.
class PassphraseDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void theDefaultsGiveSixWordsOfTheShippedList();
    void theCountTakesArrowsAndTypedNumbersWithinItsBounds();
    void theSeparatorAndTheCaseShapeThePassphrase();
    void anEmptySeparatorNeedsTitleCaseAndHoldsBackOtherwise();
    void anInvisibleSeparatorIsNamedInBothLanguages();
    void theDigitFollowsOneWord();
    void aListFileIsChosenShownAndDrawnFrom();
    void aRefusedListSaysWhereAndHoldsBack();
    void copyPutsThePassphraseThatTheClearingTakesOff();
    void theToolMenuOpensItAndThePreferencesKeepTheChoices();
    void aListFileThatHasGoneFallsBackToTheBuiltInList();
    void aListPathThatHasBecomeAFifoOpensAndSaysSo();
    void theStrengthIsInFiguresAndWords_data();
    void theStrengthIsInFiguresAndWords();
    void theWordsAreBuiltOncePerChangeOfWhatShapesThem();
    void japaneseWordsShowInRomajiWithTheirKanaBelow();
    void theListChoiceIsNamedInBothLanguagesAndKept();
    void aKeystrokeReturnsWhileTheWordsAreBuilt();
    void closingWhileTheWordsAreBuiltIsClean();
};

// The figures expected here are the baseline for the other tests: six words, a hyphen between
// them, lower case, no digit, and the built-in English list.
void PassphraseDialogTest::theDefaultsGiveSixWordsOfTheShippedList()
{
    PassphraseHarness h;
    QCOMPARE(h.dialog->windowTitle(), QStringLiteral("パスフレーズの生成"));
    QCOMPARE(h.Count()->Value(), 6.0L);
    QCOMPARE(h.Separator()->text(), QStringLiteral("-"));
    QCOMPARE(h.Case()->currentText(), QStringLiteral("すべて小文字 (abc)"));
    QVERIFY(!h.Digit()->isChecked());
    QVERIFY(h.BuiltIn()->isChecked());
    QCOMPARE(h.ListName()->text(), QString());
    QCOMPARE(h.Error(), QString());
    // The four hyphenated words of the list are left out of the draw.
    QCOMPARE(h.DrawText(), Draws(7772));
    // Six independent draws from 7,772 words multiply the choices, so the bits add up: 6 times
    // about 12.924 is about 77.54. QCOMPARE compares doubles with a small relative tolerance, so
    // the last binary digit does not matter.
    QCOMPARE(h.Bits(), 6 * std::log2(7772.0));
    QVERIFY(h.Make()->isEnabled());
    // There is nothing to copy before the first passphrase is made; the end of this test checks
    // that the button has come on.
    QVERIFY(!h.Copy()->isEnabled());

    const QSet<QString> eff = EffWords();
    QSet<QString> seen;
    for (int i = 0; i < 50; ++i) {
        const QString passphrase = h.Generated();
        const QStringList words = passphrase.split(u'-');
        // Exactly six pieces come out only because no drawn word holds the separator itself: one
        // hyphenated word among the six would give seven.
        QCOMPARE(words.size(), 6);
        for (const QString& word : words)
            QVERIFY2(eff.contains(word), qPrintable(passphrase));
        seen.insert(passphrase);
    }
    // With about 77 bits of choice a repeat among 50 passphrases is out of the question by chance,
    // so a duplicate means that the random source is stuck or restarted.
    QCOMPARE(seen.size(), 50);
    QVERIFY(h.Copy()->isEnabled());
}

void PassphraseDialogTest::theCountTakesArrowsAndTypedNumbersWithinItsBounds()
{
    PassphraseHarness h;
    const double six = h.Bits();
    h.Count()->setFocus();
    QTest::keyClick(h.Count(), Qt::Key_Up);
    QCOMPARE(h.Count()->Value(), 7.0L);
    QCOMPARE(h.Bits(), 7 * std::log2(7772.0));
    QVERIFY(h.Bits() > six);
    QCOMPARE(h.Generated().split(u'-').size(), 7);

    // The lower bound. A single word has no separator after it, so the split gives the one piece
    // back.
    h.TypeCount(QStringLiteral("1"));
    QCOMPARE(h.Generated().split(u'-').size(), 1);
    h.TypeCount(QStringLiteral("40"));
    QCOMPARE(h.Generated().split(u'-').size(), 40);
    // A number typed beyond the bounds draws at the nearest bound.
    h.TypeCount(QStringLiteral("99"));
    QCOMPARE(h.Generated().split(u'-').size(), 40);
    // The settings carry the number after it was brought within the bounds, not the 99 that was
    // typed, so what is drawn and what would be kept agree.
    QCOMPARE(h.dialog->Settings().WordCount, 40);
}

void PassphraseDialogTest::theSeparatorAndTheCaseShapeThePassphrase()
{
    PassphraseHarness h;
    const QSet<QString> eff = EffWords();
    // A blank holds no word of the list apart: all 7,776 are drawn.
    h.TypeSeparator(QStringLiteral(" "));
    QCOMPARE(h.DrawText(), Draws(7776));
    QCOMPARE(h.Bits(), 6 * std::log2(7776.0));
    QString passphrase = h.Generated();
    QStringList words = passphrase.split(u' ');
    QCOMPARE(words.size(), 6);

    // Going from lower to UPPER passes through Title.
    h.ChooseCase(2);
    QCOMPARE(h.Case()->currentText(), QStringLiteral("すべて大文字 (ABC)"));
    h.TypeSeparator(QStringLiteral("・+・"));
    passphrase = h.Generated();
    // Neither the middle dot nor the plus sign has a case, so the whole passphrase can be compared
    // with its upper-case form, separators included. The separator is also three characters long,
    // which shows that it is used as one piece and not as a set of characters.
    QCOMPARE(passphrase, passphrase.toUpper());
    words = passphrase.split(QStringLiteral("・+・"));
    QCOMPARE(words.size(), 6);
    for (const QString& word : words)
        QVERIFY2(eff.contains(word.toLower()), qPrintable(passphrase));

    h.ChooseCase(1);
    QCOMPARE(h.Case()->currentText(), QStringLiteral("先頭だけ大文字 (Abc)"));
    for (const QString& word : h.Generated().split(QStringLiteral("・+・"))) {
        QVERIFY(word.at(0).isUpper());
        // Lower-casing the rest must change nothing, so a second capital anywhere in the word
        // fails here.
        QCOMPARE(word.mid(1), word.mid(1).toLower());
    }

    // Ten characters at most: the eleventh says so and holds back.
    h.TypeSeparator(QStringLiteral("0123456789x"));
    QCOMPARE(h.Error(), QStringLiteral("区切りは 10 文字までです"));
    QVERIFY(!h.Make()->isEnabled());
    // The tolerance of QCOMPARE is relative and shrinks to nothing at zero, so this asks for
    // exactly 0.0. A refused setting must not leave the strength of the previous one on show.
    QCOMPARE(h.Bits(), 0.0);
    // Backspace removes the x, and the ten characters left are just within the limit. The key is
    // sent directly, so the wait that the typing helper includes has to be written out.
    QTest::keyClick(h.Separator(), Qt::Key_Backspace);
    h.Settle();
    QCOMPARE(h.Error(), QString());
    QVERIFY(h.Make()->isEnabled());
}

// Without a separator only capitals can mark where a word begins. The test goes from lower case,
// which is refused, to Title case, which is accepted, and then to a list where even Title case
// does not help.
void PassphraseDialogTest::anEmptySeparatorNeedsTitleCaseAndHoldsBackOtherwise()
{
    PassphraseHarness h;
    h.TypeSeparator(QString());
    QCOMPARE(h.Error(), QStringLiteral("区切りなしで単語が分かれるのは「先頭だけ大文字」のときだけです"));
    QVERIFY(!h.Make()->isEnabled());
    QCOMPARE(h.Bits(), 0.0);
    QCOMPARE(h.DrawText(), QString());

    h.ChooseCase(1);
    QCOMPARE(h.Error(), QString());
    QVERIFY(h.Make()->isEnabled());
    const QString passphrase = h.Generated();
    // The lookahead matches the empty place before a capital and takes no character away:
    // "AbleBaker" splits into an empty piece, "Able" and "Baker". The empty piece at the front is
    // dropped, and a count of six also proves that no word has a second capital.
    const QStringList words = passphrase.split(QRegularExpression(QStringLiteral("(?=[A-Z])")), Qt::SkipEmptyParts);
    QCOMPARE(words.size(), 6);
    const QSet<QString> eff = EffWords();
    for (const QString& word : words)
        QVERIFY2(eff.contains(word.toLower()), qPrintable(passphrase));

    // A list whose word cannot carry a capital first runs together: the line is named.
    h.prompts.files.push_back(h.WriteList("digits.txt", "alpha\nbravo\n7up\n"));
    h.Click(h.Get<QPushButton>("cmdList"));
    QCOMPARE(h.Error(),
             QStringLiteral("区切りなしでは単語がつながります: 3 行目の単語が大文字 1 つで始まっていません"));
    QVERIFY(!h.Make()->isEnabled());
    // Any separator that is not in the words removes the conflict, and all three words can be
    // drawn without choosing the list again.
    h.TypeSeparator(QStringLiteral("."));
    QCOMPARE(h.Error(), QString());
    QCOMPARE(h.DrawText(), Draws(3));
}

void PassphraseDialogTest::anInvisibleSeparatorIsNamedInBothLanguages()
{
    struct Case
    {
        UiLanguage Language;
        QString Error;
    };
    // Japanese stands last, the language in which the other tests compare their texts.
    const Case cases[] = {
        {UiLanguage::English,
         QStringLiteral("The separator cannot hold a character that is invisible or turns the text's direction "
                        "(U+202E)")},
        {UiLanguage::Japanese, QStringLiteral("区切りに、見えない文字か文字の向きを変える文字 (U+202E) は使えません")},
    };
    for (const Case& c : cases) {
        // The language is switched before the dialog is made, so the dialog builds its texts in
        // that language from the start.
        SwitchLanguage(c.Language);
        PassphraseHarness h;
        // The character is made from its code: written out in the source it would turn the
        // direction of the line that holds it. It follows a plain hyphen, so a check of the first
        // character alone would miss it.
        h.TypeSeparator(QStringLiteral("-") + QChar(0x202E));
        QCOMPARE(h.Error(), c.Error);
        QVERIFY(!h.Make()->isEnabled());
        QCOMPARE(h.Bits(), 0.0);
        // The joiner that some scripts need is no such character.
        h.TypeSeparator(QString(QChar(0x200D)));
        QCOMPARE(h.Error(), QString());
        QVERIFY(h.Make()->isEnabled());
    }
}

void PassphraseDialogTest::theDigitFollowsOneWord()
{
    PassphraseHarness h;
    h.Click(h.Digit());
    QVERIFY(h.Digit()->isChecked());
    // The digit has ten values and can follow any of the six words, which gives 60 choices and
    // adds log2(60), about 5.9 bits, to the 77.54 of the words.
    QCOMPARE(h.Bits(), 6 * std::log2(7772.0) + std::log2(60.0));
    QSet<int> places;
    for (int i = 0; i < 60; ++i) {
        const QStringList words = h.Generated().split(u'-');
        QCOMPARE(words.size(), 6);
        int digits = 0;
        for (int w = 0; w < words.size(); ++w) {
            // The last character tells whether this word carries the digit. It is cut off before
            // the search below, so a digit at any other place in the word fails, as does a second
            // digit on another word through the sum.
            const bool last = words[w].back().isDigit();
            digits += last;
            if (last)
                places.insert(w);
            QCOMPARE(words[w].chopped(last ? 1 : 0).contains(QRegularExpression(QStringLiteral("\\d"))), false);
        }
        QCOMPARE(digits, 1);
    }
    // All six places must turn up within 60 passphrases. For a fair choice of place the chance of
    // missing one is about 6 times (5/6) to the 60th power, roughly one in ten thousand.
    QCOMPARE(places.size(), 6);
    h.Click(h.Digit());
    QCOMPARE(h.Bits(), 6 * std::log2(7772.0));
}

void PassphraseDialogTest::aListFileIsChosenShownAndDrawnFrom()
{
    PassphraseHarness h;
    // Five lines give three words: the dice numbers go with the blank or the tab after them, the
    // empty line is skipped, the blanks around "charlie" are trimmed, and "ALPHA" counts as a
    // repeat of "alpha" because case is ignored. The line ends are carriage return and line feed,
    // which must not stick to the words.
    const QString path = h.WriteList("dice.txt", "11111 alpha\r\n\r\n11112\tbravo\r\n  charlie \r\nALPHA\r\n");
    h.prompts.files.push_back(path);
    h.Click(h.Get<QPushButton>("cmdList"));
    QCOMPARE(h.prompts.openRequests.size(), 1);
    QCOMPARE(h.prompts.openRequests.last().title, QStringLiteral("単語リストの選択"));
    QVERIFY(h.prompts.openRequests.last().mustExist);
    QVERIFY(h.FromFile()->isChecked());
    QCOMPARE(h.ListName()->text(), QStringLiteral("dice.txt"));
    QCOMPARE(h.DrawText(), Draws(3));
    QCOMPARE(h.Bits(), 6 * std::log2(3.0));
    QSet<QString> seen;
    // Twenty passphrases draw 120 words from three, so a word that can be drawn at all will
    // practically always have come up. The set also shows that no dice number or stray blank is
    // left on a word.
    for (int i = 0; i < 20; ++i) {
        for (const QString& word : h.Generated().split(u'-'))
            seen.insert(word);
    }
    QCOMPARE(seen, (QSet<QString>{QStringLiteral("alpha"), QStringLiteral("bravo"), QStringLiteral("charlie")}));
    // The preferences hold the full path, while the field on the dialog shows the file name alone.
    QCOMPARE(h.dialog->Prefs().WordList, path);

    // Back to the built-in list, then the file choice without a file: the dialog asks, and cancelling leaves the
    // built-in list.
    h.Click(h.BuiltIn());
    QCOMPARE(h.DrawText(), Draws(7772));
    QCOMPARE(h.ListName()->text(), QString());
    // An empty answer stands for the user cancelling the file dialog. Without a file to fall back
    // on, the option must return to the built-in list, or the dialog would claim a file list that
    // it does not have.
    h.prompts.files.push_back(std::nullopt);
    h.Click(h.FromFile());
    QCOMPARE(h.prompts.openRequests.size(), 2);
    QVERIFY(h.BuiltIn()->isChecked());
    QCOMPARE(h.dialog->Prefs().WordList, QString());
    h.prompts.files.push_back(path);
    h.Click(h.FromFile());
    QCOMPARE(h.ListName()->text(), QStringLiteral("dice.txt"));
    // The next dialog opens in the folder of the list.
    h.prompts.files.push_back(std::nullopt);
    // Cancelling the browse button differs from the case above: a file is already in use, so it
    // stays.
    h.Click(h.Get<QPushButton>("cmdList"));
    QCOMPARE(h.prompts.openRequests.last().directory, h.dir.path());
    QCOMPARE(h.ListName()->text(), QStringLiteral("dice.txt"));
}

void PassphraseDialogTest::aRefusedListSaysWhereAndHoldsBack()
{
    PassphraseHarness h;
    struct Case
    {
        const char* name;
        QByteArray bytes;
        QString error;
    };
    // Each list breaks one rule at a known line. A lone E9 byte is not valid UTF-8, and 101
    // letters are one too many. The invisible character's bytes stand in a literal of their own,
    // as the "a" of "apple" is a hex digit and would be taken into the last escape. With the
    // hyphen as separator "x-ray" and "t-shirt" drop out, which leaves "plum" alone, one word
    // short of the two required.
    const Case cases[] = {
        {"latin1.txt", "apple\ncaf\xE9\npear\n", QStringLiteral("latin1.txt: 2 行目が UTF-8 のテキストではありません")},
        {"control.txt", "apple\npear\nplu\x1bm\n", QStringLiteral("control.txt: 3 行目に制御文字があります")},
        {"invisible.txt",
         "apple\n\xE2\x80\x8B"
         "apple\n",
         QStringLiteral("invisible.txt: 2 行目に、見えない文字か文字の向きを変える文字 (U+200B) があります")},
        {"long.txt", "apple\n" + QByteArray(101, 'w') + "\n",
         QStringLiteral("long.txt: 2 行目の単語が 100 文字を超えています")},
        // Last: the separator typed below brings its words back.
        {"hyphens.txt", "x-ray\nt-shirt\nplum\n", QStringLiteral("この設定で選べる単語は 1 語です (2 語以上必要です)")},
    };
    for (const Case& c : cases) {
        h.prompts.files.push_back(h.WriteList(c.name, c.bytes));
        h.Click(h.Get<QPushButton>("cmdList"));
        // The name of a refused list is still shown, so the user sees which file the error speaks
        // of.
        QCOMPARE(h.ListName()->text(), QLatin1String(c.name));
        QCOMPARE(h.Error(), c.error);
        QVERIFY(!h.Make()->isEnabled());
        QCOMPARE(h.Bits(), 0.0);
    }
    // The hyphenated words come back with another separator.
    h.TypeSeparator(QStringLiteral(" "));
    QCOMPARE(h.Error(), QString());
    QCOMPARE(h.DrawText(), Draws(3));

    const QString folder = h.dir.filePath(QStringLiteral("folder.txt"));
    QVERIFY(QDir().mkdir(folder));
    h.prompts.files.push_back(folder);
    h.Click(h.Get<QPushButton>("cmdList"));
    // Only the beginning is compared, because the reason after the colon may come from the system
    // and its wording differs between platforms. A folder passes the existence check of a file
    // dialog but cannot be read as a list.
    QVERIFY2(h.Error().startsWith(QStringLiteral("ファイル ") + folder + QStringLiteral(" を読み込めません: ")),
             qPrintable(h.Error()));
    QVERIFY(!h.Make()->isEnabled());
    h.Click(h.BuiltIn());
    QCOMPARE(h.Error(), QString());
    QVERIFY(h.Make()->isEnabled());
}

void PassphraseDialogTest::copyPutsThePassphraseThatTheClearingTakesOff()
{
    PassphraseHarness h;
    h.clipboard.SetDelaySeconds(10);
    const QString passphrase = h.Generated();
    // Other text goes onto the clipboard first, so the next comparison proves that the click on
    // the copy button replaced it.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    h.Click(h.Copy());
    QCOMPARE(QGuiApplication::clipboard()->text(), passphrase);
    // The clearing comes from a timer, so the clipboard is polled while events are processed.
    QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::clipboard()->text(), QString(), 2000);
    // Enter is 生成, Esc closes.
    h.Separator()->setFocus();
    QTest::keyClick(h.Separator(), Qt::Key_Return);
    // The key makes the new passphrase before keyClick returns, so no wait is needed. A repeat of
    // the old one by chance is negligible at about 77 bits.
    QVERIFY(h.dialog->Panel()->Secret() != passphrase);
    QTest::keyClick(h.Separator(), Qt::Key_Escape);
    QVERIFY(!h.dialog->isVisible());
}

void PassphraseDialogTest::theToolMenuOpensItAndThePreferencesKeepTheChoices()
{
    MainHarness m;
    m.StartShown();
    QAction* command = m.w->Menu().mnuPassphrase;
    QCOMPARE(command->text(), QStringLiteral("パスフレーズの生成(&P)..."));
    QVERIFY(m.w->Menu().mnuTool->actions().contains(command));
    const QString list = m.Path(QStringLiteral("mine.txt"));
    {
        // The block closes the file, and with that its buffer is written out, before the dialog
        // reads the list.
        QFile file(list);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("Alpha\nBravo\nCharlie\nDelta\n");
    }

    bool seen = false;
    // The menu command opens a modal dialog and returns only when it closes, so the steps are
    // queued beforehand and run inside the dialog's own event loop. A failed check in the lambda
    // leaves just the lambda; the flag shows afterwards that it got to run at all.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<TfrmPassphrase*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        seen = true;
        auto* count = dialog->findChild<TSpinNvalEdit*>(QStringLiteral("numWords"));
        count->setFocus();
        // One step down from the default six gives the 5 expected in the preferences. The
        // backspace that follows then empties the separator, which is refused in lower case until
        // the next key moves the case to Title.
        QTest::keyClick(count, Qt::Key_Down);
        auto* separator = dialog->findChild<QLineEdit*>(QStringLiteral("txtSeparator"));
        separator->setFocus();
        QTest::keyClick(separator, Qt::Key_Backspace);
        auto* wordCase = dialog->findChild<QComboBox*>(QStringLiteral("cboCase"));
        wordCase->setFocus();
        QTest::keyClick(wordCase, Qt::Key_Down);
        auto* digit = dialog->findChild<QCheckBox*>(QStringLiteral("chkDigit"));
        QTest::mouseClick(digit, Qt::LeftButton, {}, QRect(QPoint(), digit->size()).center());
        m.prompts.files.push_back(list);
        auto* browse = dialog->findChild<QPushButton*>(QStringLiteral("cmdList"));
        QTest::mouseClick(browse, Qt::LeftButton, {}, browse->rect().center());
        QTRY_VERIFY(!dialog->Builder().Busy());
        QVERIFY(dialog->Panel()->cmdMake->isEnabled());
        auto* close = dialog->findChild<QPushButton*>(QStringLiteral("cmdClose"));
        QTest::mouseClick(close, Qt::LeftButton, {}, close->rect().center());
    });
    command->trigger();
    QVERIFY(seen);
    // The command has returned, so the dialog is closed and the choices must be in the preferences
    // by now.
    const PassphrasePrefs kept = ReadPassphrasePrefs(m.prefs);
    QCOMPARE(kept.Settings, (PassphraseSettings{5, "", WordCase::Title, true}));
    QCOMPARE(kept.WordList, list);

    // The next start shows them again.
    MainHarness next;
    // The preferences are handed over before the start, as a new run of the program would find
    // them. The first harness stays in scope while the second one runs.
    next.prefs = m.prefs;
    next.StartShown();
    seen = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<TfrmPassphrase*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        seen = true;
        QCOMPARE(dialog->findChild<TSpinNvalEdit*>(QStringLiteral("numWords"))->Value(), 5.0L);
        QCOMPARE(dialog->findChild<QLineEdit*>(QStringLiteral("txtSeparator"))->text(), QString());
        QCOMPARE(dialog->findChild<QComboBox*>(QStringLiteral("cboCase"))->currentIndex(), 1);
        QVERIFY(dialog->findChild<QCheckBox*>(QStringLiteral("chkDigit"))->isChecked());
        QVERIFY(dialog->findChild<QRadioButton*>(QStringLiteral("optFile"))->isChecked());
        QCOMPARE(dialog->findChild<QLineEdit*>(QStringLiteral("txtList"))->text(), QStringLiteral("mine.txt"));
        QTRY_VERIFY(!dialog->Builder().Busy());
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("lblDraw"))->text(), Draws(4));
        QTest::mouseClick(dialog->Panel()->cmdMake, Qt::LeftButton, {}, dialog->Panel()->cmdMake->rect().center());
        // With no separator the words are counted by their capitals: Title case gives one to each
        // of the five.
        QCOMPARE(dialog->Panel()->Secret().count(QRegularExpression(QStringLiteral("[A-Z]"))), 5);
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    next.w->Menu().mnuPassphrase->trigger();
    QVERIFY(seen);
    // The list file is still where the preferences say, so no notice may appear.
    QCOMPARE(next.prompts.messages.size(), 0);
}

void PassphraseDialogTest::aListFileThatHasGoneFallsBackToTheBuiltInList()
{
    MainHarness m;
    m.StartShown();
    const QString gone = m.Path(QStringLiteral("gone.txt"));
    // The path is written after the main window has started, so the test passes only if the
    // preferences are read when the dialog opens and not just at the start of the program.
    WritePassphrasePrefs(m.prefs, {PassphraseSettings{4, "_", WordCase::Upper, false}, gone});
    // The notice is a prompt too, so its answer has to be queued before the dialog opens.
    m.prompts.answers.push_back(Prompts::Button::Ok);
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<TfrmPassphrase*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        seen = true;
        QVERIFY(dialog->findChild<QRadioButton*>(QStringLiteral("optBuiltIn"))->isChecked());
        QTRY_VERIFY(!dialog->Builder().Busy());
        // No word of the shipped list holds an underscore, so all 7,776 remain, and the kept
        // separator is seen to apply to the list that stepped in.
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("lblDraw"))->text(), Draws(7776));
        QCOMPARE(dialog->findChild<QLineEdit*>(QStringLiteral("txtSeparator"))->text(), QStringLiteral("_"));
        QVERIFY(dialog->Panel()->cmdMake->isEnabled());
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    m.w->Menu().mnuPassphrase->trigger();
    QVERIFY(seen);
    QCOMPARE(m.prompts.messages.size(), 1);
    QCOMPARE(m.prompts.messages.first().icon, Prompts::Icon::Information);
    QCOMPARE(m.prompts.messages.first().text,
             QStringLiteral("単語リスト %1 が見つかりません。内蔵の単語リストを使います。").arg(QDir::toNativeSeparators(gone)));
    const PassphrasePrefs kept = ReadPassphrasePrefs(m.prefs);
    // The path of the missing file is dropped, so the next opening gives no second notice, while
    // the other choices are kept unchanged.
    QCOMPARE(kept.WordList, QString());
    QCOMPARE(kept.Settings, (PassphraseSettings{4, "_", WordCase::Upper, false}));
}

// The dialog reads the remembered list as it opens: a path that is now a FIFO with no writer must neither freeze the
// window nor be taken for a missing list. The dialog opens, says the list cannot be read and draws nothing until
// another list is chosen; the remembered path is kept.
void PassphraseDialogTest::aListPathThatHasBecomeAFifoOpensAndSaysSo()
{
#ifdef _WIN32
    QSKIP("Windows has no FIFO");
#else
    MainHarness m;
    m.StartShown();
    const QString fifo = m.Path(QStringLiteral("words.txt"));
    // The name is passed in the encoding of the file system, and a result other than 0 stops the
    // test: without the FIFO the path would just be missing and a different case would be tested.
    QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
    WritePassphrasePrefs(m.prefs, {PassphraseSettings{}, fifo});
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<TfrmPassphrase*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        // Whatever fails below, the dialog closes, so that a failure cannot leave the test waiting inside it.
        const auto close = qScopeGuard([dialog] { QTest::keyClick(dialog, Qt::Key_Escape); });
        seen = true;
        QVERIFY(dialog->findChild<QRadioButton*>(QStringLiteral("optFile"))->isChecked());
        QCOMPARE(dialog->findChild<QLineEdit*>(QStringLiteral("txtList"))->text(), QStringLiteral("words.txt"));
        // The list is read on a worker; its refusal follows at once, though no writer ever opens the FIFO.
        QTRY_COMPARE(dialog->findChild<QLabel*>(QStringLiteral("lblError"))->text(),
                     QStringLiteral("ファイル %1 を読み込めません: 通常のファイルではありません").arg(fifo));
        QVERIFY(!dialog->Panel()->cmdMake->isEnabled());
    });
    m.w->Menu().mnuPassphrase->trigger();
    QVERIFY(seen);
    // No notice appears and the path is kept, in contrast to a missing file: the path still leads
    // to something, and it may become a readable list again.
    QVERIFY(m.prompts.messages.isEmpty());
    QCOMPARE(ReadPassphrasePrefs(m.prefs).WordList, fifo);
#endif
}

void PassphraseDialogTest::theStrengthIsInFiguresAndWords_data()
{
    // 7,772 words give 12.92 bits each.
    QTest::addColumn<int>("words");
    // The column names and types must match those the test fetches, or the fetch ends the run. The
    // rows meet each of the four grades, with 64 and 77 bits sharing one.
    QTest::addColumn<QString>("text");
    QTest::newRow("3: 38.75") << 3 << QStringLiteral("約 38 ビット以上 · 弱い");
    QTest::newRow("4: 51.67") << 4 << QStringLiteral("約 51 ビット以上 · ふつう");
    QTest::newRow("5: 64.59") << 5 << QStringLiteral("約 64 ビット以上 · 強い");
    QTest::newRow("6: 77.51") << 6 << QStringLiteral("約 77 ビット以上 · 強い");
    QTest::newRow("7: 90.43") << 7 << QStringLiteral("約 90 ビット以上 · とても強い");
}

void PassphraseDialogTest::theStrengthIsInFiguresAndWords()
{
    QFETCH(int, words);
    QFETCH(QString, text);
    PassphraseHarness h;
    // The strength follows the typed count without a build, so the label can be read straight
    // away.
    h.TypeCount(QString::number(words));
    QCOMPARE(h.dialog->Panel()->lblStrength->text(), text);
    // The table is checked against the formula as well. The figure is rounded down, as the "or
    // more" in the text demands: five words give about 64.62 bits and are shown as 64, and seven
    // give about 90.47, shown as 90.
    QVERIFY(text.contains(QStringLiteral(" %1 ").arg(std::floor(words * std::log2(7772.0)))));
    QVERIFY(h.dialog->Panel()->lblStrength->isVisible());
}

// Each kana piece, its digit aside, spells the romaji piece it stands under: the engine's conversion, which the
// shipped list's tests hold to the list.
static void ExpectKanaSpellTheRomaji(const QString& romaji, const QString& kana, const QString& separator, int words)
{
    const QStringList romajiWords = romaji.split(separator);
    const QStringList readings = kana.split(separator);
    QCOMPARE(romajiWords.size(), words);
    QCOMPARE(readings.size(), words);
    for (int i = 0; i < words; ++i) {
        // The kana have no case, so the romaji is brought back to lower case before the two are
        // compared.
        QString word = romajiWords[i].toLower();
        QString reading = readings[i];
        // The digit sits on the same word in both texts. It is compared first and then cut from
        // both, since the conversion is meant for the kana alone.
        if (word.back().isDigit()) {
            QCOMPARE(reading.back(), word.back());
            word.chop(1);
            reading.chop(1);
        }
        QCOMPARE(KanaToRomaji(reading.toStdString()), std::optional<std::string>(word.toStdString()));
    }
}

void PassphraseDialogTest::japaneseWordsShowInRomajiWithTheirKanaBelow()
{
    PassphraseHarness h;
    QCOMPARE(h.List()->currentText(), QStringLiteral("英語 (EFF)"));
    QVERIFY(!h.Kana()->isVisible());
    const int englishHeight = h.dialog->height();

    h.ChooseList(1);
    QCOMPARE(h.List()->currentText(), QStringLiteral("日本語 (ローマ字)"));
    QCOMPARE(h.DrawText(), Draws(2048));
    // The 2,048 words are 2 to the 11th power, so each gives exactly 11 bits and six give 66.
    QCOMPARE(h.Bits(), 66.0);
    QCOMPARE(h.dialog->Panel()->lblStrength->text(), QStringLiteral("約 66 ビット以上 · 強い"));
    // The kana field stands below the passphrase's, read-only, and the dialog grows to hold it.
    QVERIFY(h.Kana()->isVisible());
    QVERIFY(h.Kana()->isReadOnly());
    QVERIFY(h.dialog->height() > englishHeight);
    QLineEdit* field = h.dialog->Panel()->txtPassword;
    // The two fields may have different parents, so both are mapped into the dialog's coordinates;
    // otherwise their positions could not be compared.
    const QRect passphraseRect(field->mapTo(h.dialog.get(), QPoint()), field->size());
    const QRect kanaRect(h.Kana()->mapTo(h.dialog.get(), QPoint()), h.Kana()->size());
    QVERIFY(kanaRect.top() > passphraseRect.bottom());
    QVERIFY(h.dialog->rect().contains(kanaRect));
    QVERIFY(!kanaRect.intersects(h.Get<QPushButton>("cmdClose")->geometry()));
    // The field shows but stays empty until a passphrase is made, as there is nothing to read out
    // yet.
    QCOMPARE(h.Kana()->text(), QString());

    const QString passphrase = h.Generated();
    // One word and then five more, each after a hyphen. The apostrophe is allowed because romaji
    // uses it to part an "n" from a vowel after it.
    QVERIFY2(QRegularExpression(QStringLiteral("^[a-z']+(-[a-z']+){5}$")).match(passphrase).hasMatch(),
             qPrintable(passphrase));
    ExpectKanaSpellTheRomaji(passphrase, h.Kana()->text(), QStringLiteral("-"), 6);

    // Copy takes the romaji only.
    h.clipboard.SetDelaySeconds(10);
    h.Click(h.Copy());
    QCOMPARE(QGuiApplication::clipboard()->text(), passphrase);

    // The case, the digit and the separator shape the romaji; the kana keep the separator and the digit.
    h.ChooseCase(1);
    h.Click(h.Digit());
    h.TypeSeparator(QStringLiteral("・"));
    // The sum is built up in a different way here than in the dialog, so a small fixed tolerance
    // is allowed around 66 plus about 5.9.
    QVERIFY(std::abs(h.Bits() - (66.0 + std::log2(60.0))) < 1e-9);
    const QString titled = h.Generated();
    QVERIFY2(titled.count(QRegularExpression(QStringLiteral("[0-9]"))) == 1, qPrintable(titled));
    QVERIFY2(titled.count(QRegularExpression(QStringLiteral("[A-Z]"))) == 6, qPrintable(titled));
    ExpectKanaSpellTheRomaji(titled, h.Kana()->text(), QStringLiteral("・"), 6);
    QCOMPARE(h.dialog->Prefs().List, BuiltInList::Japanese);

    // A file's words have no kana: the field goes, and the list choice waits for the built-in option.
    h.prompts.files.push_back(h.WriteList("mine.txt", "alpha\nbravo\ncharlie\n"));
    // No file has been chosen yet, so the option itself asks for one and takes the queued answer.
    h.Click(h.FromFile());
    QVERIFY(!h.List()->isEnabled());
    QCOMPARE(h.DrawText(), Draws(3));
    QVERIFY(!h.Kana()->isVisible());
    // The height must come back exactly, or each switch between the lists would leave the dialog a
    // little taller.
    QCOMPARE(h.dialog->height(), englishHeight);
    h.Click(h.BuiltIn());
    QVERIFY(h.List()->isEnabled());
    // The Japanese choice outlasts the time spent with the file: the disabled box kept its item,
    // and it applies again without being chosen anew.
    QCOMPARE(h.DrawText(), Draws(2048));
    QVERIFY(h.Kana()->isVisible());

    // English again: no kana.
    h.ChooseList(0);
    // The separator is still the middle dot from above, so the hyphenated words take part and the
    // number is 7,776, not the 7,772 of a fresh dialog.
    QCOMPARE(h.DrawText(), Draws(7776));
    QVERIFY(!h.Kana()->isVisible());
    QCOMPARE(h.dialog->height(), englishHeight);
    QCOMPARE(h.dialog->Prefs().List, BuiltInList::English);
}

void PassphraseDialogTest::theListChoiceIsNamedInBothLanguagesAndKept()
{
    struct Case
    {
        UiLanguage Language;
        QStringList Items;
    };
    const Case cases[] = {
        {UiLanguage::English, {QStringLiteral("English (EFF)"), QStringLiteral("Japanese (romaji)")}},
        {UiLanguage::Japanese, {QStringLiteral("英語 (EFF)"), QStringLiteral("日本語 (ローマ字)")}},
    };
    // The same kept choice opens both dialogs, so the selected item must not depend on the
    // language in which it is named.
    PassphrasePrefs last;
    last.List = BuiltInList::Japanese;
    for (const Case& c : cases) {
        SwitchLanguage(c.Language);
        PassphraseHarness h(last);
        QCOMPARE(h.List()->count(), 2);
        QCOMPARE(h.List()->itemText(0), c.Items[0]);
        QCOMPARE(h.List()->itemText(1), c.Items[1]);
        // The kept choice opens again.
        QCOMPARE(h.List()->currentIndex(), 1);
        QVERIFY(h.Kana()->isVisible());
        QVERIFY(!h.Kana()->accessibleName().isEmpty());
    }
}

void PassphraseDialogTest::theWordsAreBuiltOncePerChangeOfWhatShapesThem()
{
    PassphraseHarness h;
    // Opening the dialog costs one read of the list and one build, the base from which the later
    // figures count.
    QCOMPARE(h.Builds(), 1);
    QCOMPARE(h.Reads(), 1);

    // The count only says how many words are drawn: the words stay, and the strength follows at once.
    h.Count()->setFocus();
    QTest::keyClick(h.Count(), Qt::Key_Up);
    // This is asked right after the key, with no wait in between, so it shows that the count
    // starts no build at all and not merely that one has ended.
    QVERIFY(!h.dialog->Builder().Busy());
    QCOMPARE(h.Bits(), 7 * std::log2(7772.0));
    h.TypeCount(QStringLiteral("12"));
    QCOMPARE(h.Builds(), 1);

    struct Change
    {
        const char* what;
        std::function<void()> make;
    };
    // Each entry must make exactly one change, which is why the separator is replaced by a single
    // key and the case moves by one item. Switching the digit off returns to settings that were
    // built before, and a fresh build is still expected.
    const Change changes[] = {
        {"separator", [&] { h.ReplaceSeparator('+'); }},
        {"case", [&] { h.ChooseCase(1); }},
        {"digit", [&] { h.Click(h.Digit()); }},
        {"digit again", [&] { h.Click(h.Digit()); }},
        {"separator again", [&] { h.ReplaceSeparator('.'); }},
    };
    int builds = h.Builds();
    for (const Change& change : changes) {
        change.make();
        h.Settle();
        QVERIFY2(h.Builds() == ++builds, change.what);
        QVERIFY2(h.Make()->isEnabled(), change.what);
    }
    QCOMPARE(h.Reads(), 1);
    const QStringList words = h.Generated().split(u'.');
    // The twelve comes from the count typed at the beginning: the builds since then have not reset
    // it.
    QCOMPARE(words.size(), 12);
    for (const QString& word : words)
        QVERIFY2(word.at(0).isUpper() && word.mid(1) == word.mid(1).toLower(), qPrintable(word));

    // A list is read once: choosing it again, after the built-in one, only builds its words.
    const QString path = h.WriteList("four.txt", "alpha\nbravo\ncharlie\ndelta\n");
    h.prompts.files.push_back(path);
    h.Click(h.Get<QPushButton>("cmdList"));
    QCOMPARE(h.Reads(), 2);
    QCOMPARE(h.Builds(), ++builds);
    QCOMPARE(h.DrawText(), Draws(4));
    h.Click(h.BuiltIn());
    QCOMPARE(h.Builds(), ++builds);
    QCOMPARE(h.DrawText(), Draws(7776));
    h.prompts.files.push_back(path);
    // The option asks for a file again, since going back to the built-in list gave the file up.
    // The same path comes back, and its words are built anew from what was already read, so the
    // read counter stays at 2.
    h.Click(h.FromFile());
    QCOMPARE(h.DrawText(), Draws(4));
    QCOMPARE(h.Builds(), ++builds);
    QCOMPARE(h.Reads(), 2);
}

namespace {
// Holds every build on the worker until let go, and tells whether one ran on the window's thread.
struct HeldBuilds
{
    QSemaphore started;
    QSemaphore letGo;
    std::atomic<bool> onWindowThread{false};

    // The returned function keeps a pointer to this object, so the object must live until the last
    // build that uses it has ended.
    WordDrawBuilder::DrawMaker Maker()
    {
        return [this](const WordList& list, const WordList* readings, const PassphraseSettings& settings) {
            // A build on the window's thread is only noted and not held back: that same thread
            // would have to let it go, so waiting here would lock the test up for good.
            if (QThread::currentThread() == QCoreApplication::instance()->thread())
                onWindowThread = true;
            else {
                started.release();
                letGo.acquire();
            }
            // The real words are made after the wait, so once released the dialog ends in its
            // normal state and can be checked as usual.
            return readings ? WordDraw(list, settings, *readings) : WordDraw(list, settings);
        };
    }
};
} // namespace

void PassphraseDialogTest::aKeystrokeReturnsWhileTheWordsAreBuilt()
{
    PassphraseHarness h;
    HeldBuilds held;
    // The maker is exchanged after the first build has ended, so only the builds from here on are
    // held.
    h.dialog->Builder().SetDrawMaker(held.Maker());
    const int builds = h.Builds();

    h.ReplaceSeparator('+');
    // The keystroke has returned while its words are still being built.
    QVERIFY(!held.onWindowThread);
    // Waits until the worker is inside the build. Without this the checks below could pass before
    // any build had begun.
    QVERIFY(held.started.tryAcquire(1, 30000));
    QCOMPARE(h.Separator()->text(), QStringLiteral("+"));
    QVERIFY(!h.Make()->isEnabled());
    QVERIFY(h.dialog->Panel()->barStrength->Pending());
    QCOMPARE(h.dialog->Panel()->lblStrength->text(), QStringLiteral("計算中..."));
    QCOMPARE(h.DrawText(), QStringLiteral("単語を準備しています..."));
    // 生成 waits: Enter makes nothing from the words of before.
    QTest::keyClick(h.Separator(), Qt::Key_Return);
    QCOMPARE(h.dialog->Panel()->Secret(), QString());

    // More keys meanwhile; only the last choice is built after the one running.
    QTest::keyClick(h.Separator(), '+');
    QTest::keyClick(h.Separator(), Qt::Key_Backspace);
    QTest::keyClick(h.Separator(), '=');
    QCOMPARE(h.Separator()->text(), QStringLiteral("+="));
    QVERIFY(!held.onWindowThread);
    // More permits than builds are handed out, so the build that follows the held one, and any
    // unwanted extra one, runs through without blocking and shows up in the count.
    held.letGo.release(10);
    h.Settle();
    // One build for the first "+" and one for the final "+="; the states in between are skipped. A
    // queue of all four changes would give builds + 4.
    QCOMPARE(h.Builds(), builds + 2);
    QCOMPARE(h.Error(), QString());
    QCOMPARE(h.DrawText(), Draws(7776));
    QVERIFY(h.Make()->isEnabled());
    QCOMPARE(h.Generated().split(QStringLiteral("+=")).size(), 6);
    QCOMPARE(h.dialog->Panel()->lblStrength->text(), QStringLiteral("約 77 ビット以上 · 強い"));
}

void PassphraseDialogTest::closingWhileTheWordsAreBuiltIsClean()
{
    // Declared outside the block because the worker is still waiting on its semaphores after the
    // harness has been destroyed.
    HeldBuilds held;
    {
        PassphraseHarness h;
        h.dialog->Builder().SetDrawMaker(held.Maker());
        h.ReplaceSeparator('_');
        QVERIFY(held.started.tryAcquire(1, 30000));
        QTest::keyClick(h.Separator(), Qt::Key_Escape);
        QVERIFY(!h.dialog->isVisible());
        // The dialog is destroyed while its build is blocked, and the permit comes only after the
        // block. A destructor that waited for the worker would therefore hang here.
        h.dialog.reset();
    }
    // The build ends after its dialog: its result goes nowhere.
    held.letGo.release(10);
    // Waiting for the thread pool makes sure that the build has truly ended; then the events it
    // may have posted are delivered, so a result sent to the destroyed dialog would do its harm
    // inside this test.
    QVERIFY(QThreadPool::globalInstance()->waitForDone(30000));
    QCoreApplication::processEvents();
    QVERIFY(!held.onWindowThread);
}

// The macro supplies main with an application object. The class is declared in a source file and
// not in a header, so its generated meta-object code has to be included below it.
QTEST_MAIN(PassphraseDialogTest)
#include "qtest_passphrase.moc"
