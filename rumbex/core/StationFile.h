#pragma once
// The station file (.dat) as one reader and one writer of a file run: its three header lines in,
// its seven out, and a body line for each record or comment, headings dropped, exactly as the
// program has always read and written it.

#include "rumbex/core/Records.h"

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

// Converts chunks of a station file's body lines as its reader and writer would, line by line:
// one for each thread, with a converter of its own. reader is the run's station reader, once it
// has read the header.
class CStationChunkConverter
{
public:
    CStationChunkConverter(const CRecordReader& reader, const CFileRun& run,
                           double degreesPerRadian);

    // lines holds body lines as the file gives them, headings left out, each with its "\n"
    // but perhaps the last: their output lines are appended to strOut and counted in counts.
    void Convert(CCoordConverter& converter, std::string_view lines, std::string& strOut,
                 CFileRunCounts& counts);

private:
    const CFileRun& m_run;
    double m_dDegreesPerRadian;
    FileProjection m_projection;
    // The line being read and the one being written, which keep their storage.
    CSourceLine m_line;
    CString m_strOut;
};
