#include "WordDrawBuilder.h"

#include "persist/WordListFile.h"
#include "platform/NativePath.h"

#include <QThreadPool>

#include <mutex>
#include <utility>

struct WordDrawBuilder::Link
{
    std::mutex Mutex;
    WordDrawBuilder* Owner = nullptr;
};

WordDrawBuilder::WordDrawBuilder(QObject* parent)
    : QObject(parent), m_link(std::make_shared<Link>()),
      m_maker([](const WordList& list, const WordList* readings, const PassphraseSettings& settings) {
          return readings ? WordDraw(list, settings, *readings) : WordDraw(list, settings);
      })
{
    m_link->Owner = this;
}

WordDrawBuilder::~WordDrawBuilder()
{
    // After this, a finishing job finds no owner; anything it has posted already is dropped with this object.
    const std::lock_guard lock(m_link->Mutex);
    m_link->Owner = nullptr;
}

void WordDrawBuilder::Request(const WordSource& source, const std::optional<PassphraseSettings>& settings)
{
    Job job;
    job.Id = ++m_newest;
    job.Source = source;
    job.Settings = settings;
    m_waiting.reset();
    if (m_running)
        m_waiting = std::move(job);
    else
        Launch(std::move(job));
}

void WordDrawBuilder::Launch(Job job)
{
    if (const auto kept = m_lists.find(job.Source); kept != m_lists.end())
        job.List = kept->second;
    // Only the list was wanted, and a job before this one has read it.
    if (job.List && !job.Settings)
        return;
    if (job.Settings)
        ++m_builds;
    if (!job.List)
        ++m_reads;
    m_running = true;
    // The job owns copies of what it reads; the list and the draw are never changed once made.
    QThreadPool::globalInstance()->start([link = m_link, job = std::move(job), maker = m_maker]() mutable {
        auto result = std::make_shared<Result>(Run(std::move(job), maker));
        const std::lock_guard lock(link->Mutex);
        if (link->Owner) {
            WordDrawBuilder* owner = link->Owner;
            QMetaObject::invokeMethod(
                owner, [owner, result] { owner->Finished(result); }, Qt::QueuedConnection);
        }
    });
}

WordDrawBuilder::Result WordDrawBuilder::Run(Job job, const DrawMaker& maker)
{
    Result result;
    result.List = job.List;
    if (!result.List) {
        try {
            const WordSource& source = job.Source;
            result.List = source.Path.isEmpty()
                              ? std::make_shared<const ReadList>(
                                    ReadList{BuiltInWordList(source.BuiltIn), BuiltInReadings(source.BuiltIn)})
                              : std::make_shared<const ReadList>(
                                    ReadList{ReadWordListFile(NativePath(source.Path)), std::nullopt});
        } catch (...) {
            result.ListError = std::current_exception();
        }
    }
    if (result.List && job.Settings) {
        try {
            const ReadList& list = *result.List;
            result.Draw = std::make_shared<const WordDraw>(
                maker(list.Words, list.Readings ? &*list.Readings : nullptr, *job.Settings));
        } catch (...) {
            result.DrawError = std::current_exception();
        }
    }
    result.Asked = std::move(job);
    return result;
}

void WordDrawBuilder::Finished(const std::shared_ptr<Result>& result)
{
    m_running = false;
    const Job& asked = result->Asked;
    const bool newest = asked.Id == m_newest;
    const bool read = !asked.List;
    if (read && result->List) {
        // Keep the built-in lists and this file; a file read before goes.
        std::erase_if(m_lists, [](const auto& kept) { return !kept.first.Path.isEmpty(); });
        m_lists[asked.Source] = result->List;
    }
    // The next job first, with the list just read: what the signals' receivers ask comes after it.
    if (m_waiting)
        Launch(*std::exchange(m_waiting, std::nullopt));
    if (read)
        emit ListRead(asked.Source, result->ListError);
    if (newest && asked.Settings && result->List)
        emit DrawBuilt(asked.Source, *asked.Settings, result->Draw, result->DrawError);
}
