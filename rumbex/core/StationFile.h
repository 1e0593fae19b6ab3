#pragma once
// The station file (.dat) as one reader and one writer of a file run: its three header lines in,
// its seven out, and a body line for each record or comment, headings dropped, exactly as the
// program has always read and written it.

#include "rumbex/core/Records.h"

#include <memory>
#include <string>
#include <string_view>

struct CFileRunCounts;

// The station file's reader. A refused record's reason is the message its validator gave, which
// costs nothing more than the refusal did.
std::unique_ptr<CRecordReader> MakeStationReader(double degreesPerRadian);

// The station file's writer: "\n" line ends, which a Windows build writes as CR LF.
std::unique_ptr<CRecordWriter> MakeStationWriter();

// Whether the run's reader and writer are the station file's: its body lines can then be
// converted a chunk at a time, apart from both files, on any thread.
bool IsStationPair(const CRecordReader& reader, const CRecordWriter& writer);

// Text that grows at its end without the zero fill of std::string's resize: a chunk's output
// lines are composed straight into it.
class CGrowingText
{
public:
    // Room for at most nMost more bytes at the end; what is written there is taken by Extend,
    // given the end of what was written.
    char* Room(size_t nMost)
    {
        if (nMost > m_nCapacity - m_nSize)
            Grow(nMost);
        return m_pText.get() + m_nSize;
    }
    void Extend(const char* end) { m_nSize = static_cast<size_t>(end - m_pText.get()); }
    void Append(std::string_view text);
    void Clear() { m_nSize = 0; }
    const char* Data() const { return m_pText.get(); }
    size_t Size() const { return m_nSize; }

private:
    void Grow(size_t nMost);

    std::unique_ptr<char[]> m_pText;
    size_t m_nSize = 0;
    size_t m_nCapacity = 0;
};

// Converts chunks of a station file's body lines as its reader and writer would, line by line:
// one for each thread, with a converter of its own. reader is the run's station reader, once it
// has read the header.
class CStationChunkConverter
{
public:
    CStationChunkConverter(const CRecordReader& reader, const CFileRun& run,
                           double degreesPerRadian);

    // lines holds body lines as the file gives them, headings left out, each with its "\n"
    // but perhaps the last: their output lines are appended to out and counted in counts. The
    // lines are read where they lie, each newline made a NUL on the way.
    void Convert(CCoordConverter& converter, std::string& lines, CGrowingText& out,
                 CFileRunCounts& counts);

private:
    const CFileRun& m_run;
    double m_dDegreesPerRadian;
    FileProjection m_projection;
    // The line being read and the one being written, which keep their storage.
    CSourceLine m_line;
    CString m_strOut;
};
