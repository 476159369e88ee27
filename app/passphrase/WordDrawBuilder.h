#pragma once

#include "engine/passphrase/PassphraseSettings.h"
#include "engine/passphrase/WordDraw.h"
#include "engine/passphrase/WordList.h"
#include "persist/BuiltInWordList.h"

#include <QObject>
#include <QString>

#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <tuple>

// Where a dialog's words come from: the user's file, or with no path, a built-in list.
struct WordSource
{
    QString Path;
    BuiltInList BuiltIn = BuiltInList::English; // only without a path

    bool operator==(const WordSource&) const = default;
    bool operator<(const WordSource& other) const
    {
        return std::tie(Path, BuiltIn) < std::tie(other.Path, other.BuiltIn);
    }
};

// Prepares the words a passphrase dialog draws from, away from the GUI thread, so that a long list never stalls
// the window: reads a list once per source (the built-in ones and the last file are kept) and builds the draw for
// the settings asked, with the list's readings when it has them (the kana of the Japanese list). One job runs at a
// time; a newer request replaces one still waiting, and the result of a request that a newer one has overtaken is
// dropped. Results reach the GUI thread as signals, there, in order.
class WordDrawBuilder : public QObject
{
    Q_OBJECT

public:
    // Builds the draw on the worker thread; the real one unless a test watches it.
    // readings: null for a list without them.
    using DrawMaker = std::function<WordDraw(const WordList&, const WordList* readings, const PassphraseSettings&)>;

    explicit WordDrawBuilder(QObject* parent = nullptr);
    // Returns at once: a job still running finishes on its own and its result goes nowhere.
    ~WordDrawBuilder() override;

    // The draw of the source's list under settings, or, without settings, only the list. Either supersedes every
    // earlier request.
    void Request(const WordSource& source, const std::optional<PassphraseSettings>& settings);

    // Whether a job runs or waits.
    bool Busy() const { return m_running || m_waiting.has_value(); }
    // How many draws have been built (or begun), and lists read, since the builder was made.
    int Builds() const { return m_builds; }
    int Reads() const { return m_reads; }
    void SetDrawMaker(DrawMaker maker) { m_maker = std::move(maker); }

signals:
    // A list has been read for a request, or was refused (error: AppError, WordListError or another exception).
    void ListRead(const WordSource& source, std::exception_ptr error);
    // The draw for the newest request, or why it could not be built.
    void DrawBuilt(const WordSource& source, const PassphraseSettings& settings, std::shared_ptr<const WordDraw> draw,
                   std::exception_ptr error);

private:
    // A list as read, with its readings when it has them.
    struct ReadList
    {
        WordList Words;
        std::optional<WordList> Readings;
    };
    struct Job
    {
        unsigned long long Id = 0;
        WordSource Source;
        std::shared_ptr<const ReadList> List; // null: read it first
        std::optional<PassphraseSettings> Settings;
    };
    struct Result
    {
        Job Asked;
        std::shared_ptr<const ReadList> List;
        std::exception_ptr ListError;
        std::shared_ptr<const WordDraw> Draw;
        std::exception_ptr DrawError;
    };
    // What the worker and the builder share: the worker hands its result over only while the builder lives.
    struct Link;

    void Launch(Job job);
    void Finished(const std::shared_ptr<Result>& result);
    static Result Run(Job job, const DrawMaker& maker);

    std::shared_ptr<Link> m_link;
    DrawMaker m_maker;
    std::map<WordSource, std::shared_ptr<const ReadList>> m_lists; // the built-in lists and the last file
    unsigned long long m_newest = 0;
    bool m_running = false;
    std::optional<Job> m_waiting;
    int m_builds = 0;
    int m_reads = 0;
};
