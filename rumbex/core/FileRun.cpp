#include "rumbex/core/FileRun.h"

#include "engine/CoordConverter.h"
#include "platform/text/TextFile.h"
#include "rumbex/core/DataFile.h"
#include "rumbex/core/Fault.h"
#include "rumbex/core/FileErrors.h"
#include "rumbex/core/InputValidation.h"
#include "rumbex/core/Records.h"
#include "rumbex/core/RunConversion.h"
#include "rumbex/core/StationFile.h"
#include "rumbex/core/Validators.h"

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>
#ifndef __EMSCRIPTEN__
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#endif
#ifdef __linux__
#include <sched.h>
#endif

namespace
{
const char kClosing[] = "Se terminó de procesar el archivo ";
const char kCancelled[] = "Se canceló el procesamiento del archivo ";
const char kCounts[] = "Registros convertidos: %lld; comentarios copiados: %lld; registros no "
                       "válidos escritos como comentario: %lld";

// Lines between two reports of progress: often enough for a window to stay drawn, seldom
// enough to cost nothing.
constexpr unsigned kProgressLines = 4096;

bool IsStandardName(const CFileRun& run, const CString& path)
{
    return run.bStandardStreams && path == "-";
}

// A name the system keeps for a device, or one it refuses, is told before either file is
// opened: opening the input may wait for a device that never answers, with the output's
// temporary file already made.
Fault CheckNames(const CFileRun& run)
{
    for (const bool bInput : {true, false})
    {
        const CString& path = bInput ? run.strInputFile : run.strOutputFile;
        if (const int nError = IsStandardName(run, path) ? 0 : CTextFile::CheckName(path))
            return OpenFailureMessage(bInput, path, nError);
    }
    return std::nullopt;
}

// Opens the run's input for reading, or its output replacing: a data file changes only when
// the run completes.
Fault OpenFile(CTextFile& file, const CFileRun& run, bool bInput)
{
    const CString& path = bInput ? run.strInputFile : run.strOutputFile;
    const CTextFile::Mode mode = bInput ? CTextFile::modeRead : CTextFile::modeWrite;
    int nError = 0;
    // The window system gave '?' for a character the name has and Windows-1252 lacks.
    if (run.bNamesFromWindow && path.Find('?') >= 0)
        nError = EILSEQ;
    else if (IsStandardName(run, path))
        nError = file.OpenStandard(mode) ? 0 : file.GetOpenError();
    else
        nError =
            (bInput ? file.Open(path, mode) : file.OpenReplacing(path)) ? 0 : file.GetOpenError();
    if (nError == 0)
        return std::nullopt;
    return OpenFailureMessage(bInput, path, nError);
}

Fault FinishBody(CRecordWriter& writer, CTextFile& input, CTextFile& output);

// Reads every body line through the reader and writes each record or comment through the
// writer. Returns nothing when the whole input was converted or the progress sink stopped the
// run (then bCancelled is set: the user's own act is no fault), else the message of the read or
// write failure, or of the line too long, that stopped it.
// The one call passes the run's own input and output files, by those names.
// NOLINTBEGIN(bugprone-easily-swappable-parameters)
Fault ConvertBody(CCoordConverter& converter, const CFileRun& run, CRecordReader& reader,
                  CRecordWriter& writer, CTextFile& input, CTextFile& output,
                  CFileRunCounts& counts, bool& bCancelled)
// NOLINTEND(bugprone-easily-swappable-parameters)
{
    // The station writer takes the angle texts straight into its lines, so the converter leaves
    // its own out until the body is done.
    struct CAngleTextsBack
    {
        CCoordConverter& converter;
        bool bAngleTexts;
        ~CAngleTextsBack() { converter.m_bAngleTexts = bAngleTexts; }
    } textsBack{converter, converter.m_bAngleTexts};
    if (IsStationPair(reader, writer))
        converter.m_bAngleTexts = false;
    CConverterInputs in;
    in.dFinalMeridian = run.dFinalMeridian;
    in.dChosenZone = run.dChosenZone;
    CSourceLine line;
    const unsigned long long nTotal = run.onProgress ? input.GetLength() : 0;
    // Progress counts the body's lines as the file holds them, headings too, from the first
    // line after the header.
    const unsigned long long nHeaderLines = input.GetLineNumber();
    unsigned long long nNextReport = nHeaderLines + kProgressLines;
    while (reader.ReadLine(input, line, in))
    {
        if (run.onProgress && input.GetLineNumber() >= nNextReport)
        {
            while (nNextReport <= input.GetLineNumber())
                nNextReport += kProgressLines;
            if (!run.onProgress(input.GetPosition(), nTotal))
            {
                bCancelled = true;
                return std::nullopt;
            }
        }
        Fault fault;
        if (line.bValid)
        {
            RunConversion(converter, run.kind, in);
            fault = writer.WriteConverted(output, line, run, in, converter);
            ++counts.nConverted;
        }
        else
        {
            fault = writer.WriteOther(output, line);
            ++(line.kind == BodyLine::Comment ? counts.nCopied : counts.nInvalid);
        }
        if (fault)
            return fault;
    }
    return FinishBody(writer, input, output);
}

// The end of a body read to its end or to the read that stopped it: the writer's last lines,
// then the fault of the reading, if any. Its two calls pass the run's own input and output
// files, by those names.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
Fault FinishBody(CRecordWriter& writer, CTextFile& input, CTextFile& output)
{
    // A read that fails ends the loop as the end of the file does; the lines after it were
    // never converted, so the run is no success. What was converted stays in the output.
    if (Fault fault = writer.WriteEnd(output))
        return fault;
    if (!output.Flush())
        return CString(kWriteOutputMessage);
    if (input.IsLineTooLong())
        return LineTooLongMessage(input.GetLineNumber());
    if (input.HasReadFailed())
        return CString(kReadInputMessage);
    // Another program cut, emptied or wrote the input while it was read: what was converted is
    // a mix of two files, or part of one, and no success.
    if (input.HasChangedSinceOpen())
        return CString(kInputChangedMessage);
    return std::nullopt;
}
#ifndef __EMSCRIPTEN__
// The lines of a chunk of the body, as read, and what its conversion made of them. Chunks side
// by side in memory are written by different workers a line at a time (the output's length,
// the counts): each starts on a cache line of its own, so that no two workers share one.
struct alignas(64) CChunk
{
    std::string strIn; // body lines with their newlines, headings left out
    CGrowingText out;  // their output lines, once converted
    CFileRunCounts counts;
    // Whether progress is due before the chunk is written, and the input's position it tells:
    // the one after the chunk's first line that is no heading, where the run on one thread
    // would ask.
    bool bReport = false;
    unsigned long long nReportPosition = 0;
    bool bConverted = false;
};

// A body a chunk at a time: the calling thread cuts the input into chunks, nThreads workers
// convert them, each with a converter of its own, and they are written in the input's order: by
// the calling thread, which tells the progress before each, or, in a run of a regular file
// without progress, by the threads that converted them. At most twice as many chunks as workers are
// in flight, and a chunk stops growing at m_nChunkLines lines (headings counted) or kChunkBytes
// bytes, so memory stays bounded whatever the file. The reading is the calling thread's own, so a
// run that stops (a cancel, a failed write) waits on no read. A system that gives no further thread
// leaves the run with the workers it has, or with none: then the calling thread converts every
// chunk.
class CChunkedBody
{
public:
    CChunkedBody(const CFileRun& run, const CRecordReader& reader, const CCoordConverter& converter,
                 unsigned nThreads)
        : m_run(run), m_reader(reader), m_dDegreesPerRadian(converter.m_dDegreesPerRadian),
          m_nWorkers(nThreads), m_chunks(2 * static_cast<size_t>(nThreads)),
          m_nChunkLines(run.nChunkLines != 0 ? run.nChunkLines : kProgressLines),
          m_here(reader, run, m_dDegreesPerRadian)
    {
    }

    CChunkedBody(const CChunkedBody&) = delete;
    CChunkedBody& operator=(const CChunkedBody&) = delete;

    ~CChunkedBody()
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_bStop = true;
        }
        m_toConvert.notify_all();
        for (std::thread& worker : m_workers)
            worker.join();
    }

    // ConvertBody's contract, for a station file into a station file.
    Fault Convert(CRecordWriter& writer, CTextFile& input, CTextFile& output,
                  CFileRunCounts& counts, bool& bCancelled)
    {
        m_nTotal = m_run.onProgress ? input.GetLength() : 0;
        m_nHeaderLines = input.GetLineNumber();
        m_nNextReport = m_nHeaderLines + kProgressLines;
        // A regular file (the only input with a length) never keeps a read waiting, so the
        // calling thread may leave the writing to the workers without ever being held by a read
        // once the run has stopped; a pipe's run keeps the writing here.
        if (!m_run.onProgress && input.GetLength() != 0)
            return ConvertWrittenInTurn(writer, input, output, counts);
        for (bool bMore = true;;)
        {
            // Every free place takes the next chunk, so the workers never wait on the writing.
            while (bMore && m_nRead - m_nWritten < m_chunks.size())
                bMore = ReadChunk(input);
            if (m_nWritten == m_nRead)
                break;
            const CChunk& chunk = m_chunks[m_nWritten % m_chunks.size()];
            WaitConverted(chunk);
            if (chunk.bReport && !m_run.onProgress(chunk.nReportPosition, m_nTotal))
            {
                bCancelled = true;
                return std::nullopt;
            }
            counts += chunk.counts;
            if (!output.Write(chunk.out.Data(), chunk.out.Size()))
                return CString(kWriteOutputMessage);
            ++m_nWritten;
        }
        return FinishBody(writer, input, output);
    }

private:
    // Convert for a run of a regular file that tells no progress: the thread that finishes
    // converting a chunk writes it, and every chunk after it already converted, in the input's
    // order, one thread writing at a time; so a chunk's output is written from the core that
    // made it, and the calling thread only reads. (A run with progress must tell it before each
    // chunk is written, on the calling thread, which then writes them.)
    Fault ConvertWrittenInTurn(CRecordWriter& writer, CTextFile& input, CTextFile& output,
                               CFileRunCounts& counts)
    {
        m_pOutput = &output;
        m_bWorkersWrite = true;
        for (bool bMore = true;;)
        {
            while (bMore && m_nRead - WrittenCount() < m_chunks.size())
                bMore = ReadChunk(input);
            std::unique_lock<std::mutex> lock(m_mutex);
            if (m_workers.empty() && m_nTaken < m_nRead)
            {
                // No worker could be started: the chunks are converted and written here.
                CChunk& taken = m_chunks[m_nTaken++ % m_chunks.size()];
                lock.unlock();
                m_here.Convert(m_hereConverter, taken.strIn, taken.out, taken.counts);
                lock.lock();
                taken.bConverted = true;
                WriteConverted(lock);
                continue;
            }
            if (m_bWriteFailed || (!bMore && m_nWritten == m_nRead))
                break;
            // Until a place is free for the next chunk, or, the input read, until every chunk
            // is written: the chunks in flight may all have been written already.
            m_written.wait(lock,
                           [this, bMore]
                           {
                               return m_bWriteFailed ||
                                      (bMore ? m_nRead - m_nWritten < m_chunks.size()
                                             : m_nWritten == m_nRead);
                           });
        }
        std::unique_lock<std::mutex> lock(m_mutex);
        counts += m_writtenCounts;
        if (m_bWriteFailed)
            return CString(kWriteOutputMessage);
        lock.unlock();
        return FinishBody(writer, input, output);
    }

    size_t WrittenCount()
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_nWritten;
    }

    // Writes, in the input's order, the chunks converted and not yet written, unless another
    // thread is writing them; lock holds the mutex. The counts of a chunk are taken before it is
    // written, as the calling thread takes them, and a failed write writes nothing further.
    void WriteConverted(std::unique_lock<std::mutex>& lock)
    {
        if (m_bWriting)
            return;
        m_bWriting = true;
        while (m_nWritten < m_nTaken && m_chunks[m_nWritten % m_chunks.size()].bConverted)
        {
            const CChunk& chunk = m_chunks[m_nWritten % m_chunks.size()];
            // After a failed write the run is over: its chunks are let go, neither written nor
            // counted.
            const bool bWrite = !m_bWriteFailed;
            if (bWrite)
                m_writtenCounts += chunk.counts;
            lock.unlock();
            const bool bWritten = bWrite && m_pOutput->Write(chunk.out.Data(), chunk.out.Size());
            lock.lock();
            if (bWrite && !bWritten)
                m_bWriteFailed = true;
            ++m_nWritten;
            m_written.notify_one();
        }
        m_bWriting = false;
    }

    // Beyond this many bytes a chunk takes no further line: with the longest line a file may
    // have, a chunk's input stays under 1.25 MiB.
    static constexpr size_t kChunkBytes = 256 * 1024;

    // How many lines after line nLine the run on one thread next asks how far it has come, at
    // the line after the last of them: kProgressLines when it asks right after line nLine.
    unsigned LinesToTheNextAsk(unsigned long long nLine) const
    {
        return static_cast<unsigned>(kProgressLines -
                                     (nLine + 1 - m_nHeaderLines) % kProgressLines);
    }

    // Reads the next chunk into its place and hands it to the workers. False when the input
    // ended (or its reading stopped) within it.
    bool ReadChunk(CTextFile& input)
    {
        CChunk& chunk = m_chunks[m_nRead % m_chunks.size()];
        chunk.strIn.clear();
        chunk.out.Clear();
        chunk.counts = CFileRunCounts();
        chunk.bReport = false;
        chunk.bConverted = false;
        bool bMore = true;
        for (unsigned nLines = 0; nLines < m_nChunkLines && chunk.strIn.size() < kChunkBytes;)
        {
            if (!m_run.onProgress)
            {
                // The plain lines up to the next heading, CR or end of the read-ahead are taken
                // at once, as far as the next line where the run on one thread would ask how far
                // it has come; the loop below takes each other line.
                const unsigned nToAsk = LinesToTheNextAsk(input.GetLineNumber());
                const unsigned nTaken = input.AppendPlainLines(
                    chunk.strIn, std::min(m_nChunkLines - nLines, nToAsk), kChunkBytes, 'h');
                nLines += nTaken;
                if (nTaken == nToAsk)
                    break;
                if (nTaken != 0)
                    continue;
            }
            const size_t nStart = chunk.strIn.size();
            if (!input.AppendLine(chunk.strIn))
            {
                bMore = false;
                break;
            }
            ++nLines;
            const unsigned long long nLine = input.GetLineNumber();
            // Headings are the station file's own and go nowhere.
            if (chunk.strIn[nStart] == 'h')
                chunk.strIn.resize(nStart);
            else if (m_run.onProgress && nStart == 0 && nLine >= m_nNextReport)
            {
                while (m_nNextReport <= nLine)
                    m_nNextReport += kProgressLines;
                chunk.bReport = true;
                chunk.nReportPosition = input.GetPosition();
            }
            // A chunk ends before each line where the run on one thread asks how far it has
            // come, so a cancel there leaves out the same lines.
            if (LinesToTheNextAsk(nLine) == kProgressLines)
                break;
        }
        if (chunk.strIn.empty())
            return bMore;
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            ++m_nRead;
        }
        // Each chunk read finds a worker waiting or starts one more, up to the run's count.
        if (m_workers.size() < m_nWorkers && !StartWorker())
            m_nWorkers = static_cast<unsigned>(m_workers.size());
        m_toConvert.notify_one();
        return bMore;
    }

    // Returns once the chunk is converted: by a worker, or here when the run has none.
    void WaitConverted(const CChunk& chunk)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (!m_workers.empty())
        {
            m_converted.wait(lock, [&chunk] { return chunk.bConverted; });
            return;
        }
        // No worker could be started: the chunks are converted in the order they were read.
        while (!chunk.bConverted)
        {
            CChunk& taken = m_chunks[m_nTaken++ % m_chunks.size()];
            m_here.Convert(m_hereConverter, taken.strIn, taken.out, taken.counts);
            taken.bConverted = true;
        }
    }

    // False when the system gives no further thread.
    bool StartWorker()
    {
        try
        {
            m_workers.emplace_back([this] { Work(); });
            return true;
        }
        catch (const std::system_error&)
        {
            return false;
        }
    }

    // A worker's loop: the next chunk not yet taken, converted, until the run ends.
    void Work()
    {
        CCoordConverter converter;
        CStationChunkConverter lines(m_reader, m_run, m_dDegreesPerRadian);
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;)
        {
            m_toConvert.wait(lock, [this] { return m_bStop || m_nTaken < m_nRead; });
            if (m_bStop)
                return;
            CChunk& chunk = m_chunks[m_nTaken++ % m_chunks.size()];
            lock.unlock();
            lines.Convert(converter, chunk.strIn, chunk.out, chunk.counts);
            lock.lock();
            chunk.bConverted = true;
            if (m_bWorkersWrite)
                WriteConverted(lock);
            else
                m_converted.notify_one();
        }
    }

    const CFileRun& m_run;
    const CRecordReader& m_reader;
    double m_dDegreesPerRadian;
    unsigned m_nWorkers;
    std::vector<CChunk> m_chunks;
    unsigned m_nChunkLines;
    unsigned long long m_nTotal = 0;
    unsigned long long m_nHeaderLines = 0;
    unsigned long long m_nNextReport = 0;
    // Chunks counted from the body's first: read (and handed out), taken by a worker, written.
    // m_nRead and m_nWritten are the calling thread's; m_nRead, m_nTaken, each chunk's
    // bConverted and m_bStop change under the mutex once a worker runs.
    size_t m_nRead = 0;
    size_t m_nTaken = 0;
    size_t m_nWritten = 0;
    bool m_bStop = false;
    // A run without progress: its chunks are written by the threads that convert them. The
    // flags, the counts of the chunks written and m_nWritten then change under the mutex.
    bool m_bWorkersWrite = false;
    bool m_bWriting = false;
    bool m_bWriteFailed = false;
    CTextFile* m_pOutput = nullptr;
    CFileRunCounts m_writtenCounts;
    std::mutex m_mutex;
    std::condition_variable m_toConvert; // a chunk read: a worker may take it
    std::condition_variable m_converted; // a chunk converted
    std::condition_variable m_written;   // a chunk written, or a write failed
    std::vector<std::thread> m_workers;
    // The calling thread's own conversion, for a run that has no worker.
    CStationChunkConverter m_here;
    CCoordConverter m_hereConverter;
};
#endif
} // namespace

CFileRun FileRunOf(const CInputValues& values, const CConverterInputs& in)
{
    CFileRun run{values.kind};
    run.strInputFile = values.strInputFile;
    run.strOutputFile = values.strOutputFile;
    run.strFinal = WrittenFinal(values.kind, values.strFinal);
    run.dFinalMeridian = in.dFinalMeridian;
    run.dChosenZone = in.dChosenZone;
    if (TakesInitialGridField(values.kind, values.strInputFile) && !values.strInput[2].IsEmpty())
    {
        // Written into the records as a meridian of the station file is, "99" as "99 0".
        run.strInitial = values.kind.fields[2] == FieldKind::Meridian
                             ? WrittenCentralMeridian(values.strInput[2])
                             : values.strInput[2];
        run.dInitialMeridian = in.dInitialMeridian;
    }
    return run;
}

FileRunEnd RunFile(CCoordConverter& converter, const CFileRun& run, const MessageSink& onMessage,
                   CFileRunCounts* pCounts)
{
    CFileRunCounts counts;
    if (const Fault fault = CheckNames(run))
    {
        onMessage(*fault);
        return FileRunEnd::Stopped;
    }
    CTextFile input;
    if (const Fault fault = OpenFile(input, run, true))
    {
        onMessage(*fault);
        return FileRunEnd::Stopped;
    }
    // The completed run would put the output in place of its input: the input under another
    // name is refused before anything is written.
    bool bSameFile = !IsStandardName(run, run.strOutputFile) && input.IsSameFile(run.strOutputFile);
    CTextFile output;
    Fault fault = bSameFile ? Fault() : OpenFile(output, run, false);
    // Standard output opens without emptying anything, but when it is redirected into the input
    // the run would read back its own lines or write over lines not yet read.
    if (!bSameFile && !fault && output.IsSameFile(input))
    {
        output.Close();
        bSameFile = true;
    }
    if (bSameFile)
        fault = SameFileMessage(run.strOutputFile);
    if (fault)
    {
        if (!input.Close())
            onMessage(kCloseInputMessage);
        onMessage(*fault);
        return FileRunEnd::Stopped;
    }

    bool bCompleted = false;
    bool bCancelled = false;
    const std::unique_ptr<CRecordReader> reader =
        MakeRecordReader(run, converter.m_dDegreesPerRadian);
    const std::unique_ptr<CRecordWriter> writer = MakeRecordWriter(run);
    CRunHeader header;
    fault = reader->ReadHeader(input, run.kind, header);
    if (!fault)
        fault = writer->WriteHeader(output, run.kind, header, run.strInputFile);
    if (!fault)
    {
#ifndef __EMSCRIPTEN__
        if (const unsigned nThreads = ThreadsOfRun(run);
            nThreads > 1 && IsStationPair(*reader, *writer))
            fault = CChunkedBody(run, *reader, converter, nThreads)
                        .Convert(*writer, input, output, counts, bCancelled);
        else
#endif
            fault =
                ConvertBody(converter, run, *reader, *writer, input, output, counts, bCancelled);
    }
    if (fault)
        onMessage(*fault);
    else
        bCompleted = !bCancelled;

    if (!input.Close())
        onMessage(kCloseInputMessage);
    // Only a completed run puts its output in place; any other leaves an existing file as it
    // was. An output that could not be put in place is no completed run, and the user learns
    // why.
    if (bCompleted && !output.Commit())
    {
        onMessage(SaveFailureMessage(run.strOutputFile, output.GetCommitError()));
        bCompleted = false;
    }
    else if (!bCompleted && !output.Close())
        onMessage(kCloseOutputMessage);
    if (pCounts)
        *pCounts = counts;
    if (bCompleted)
        return FileRunEnd::Completed;
    return bCancelled ? FileRunEnd::Cancelled : FileRunEnd::Stopped;
}

unsigned ThreadsOfRun(const CFileRun& run)
{
#ifdef __EMSCRIPTEN__
    (void)run;
    return 1;
#else
    if (run.nThreads != 0)
        return run.nThreads;
#ifdef __linux__
    // The cores this process may run on, which a container or taskset may make fewer than the
    // machine's.
    cpu_set_t cores;
    if (sched_getaffinity(0, sizeof cores, &cores) == 0)
        return std::max(1, CPU_COUNT(&cores));
#endif
    return std::max(1U, std::thread::hardware_concurrency());
#endif
}

CString ClosingLogLine(const CString& strInputFile)
{
    return kClosing + strInputFile;
}

CString CancelledLogLine(const CString& strInputFile)
{
    return kCancelled + strInputFile;
}

CString CountsLogLine(const CFileRunCounts& counts)
{
    CString line;
    line.Format(kCounts, counts.nConverted, counts.nCopied, counts.nInvalid);
    return line;
}
