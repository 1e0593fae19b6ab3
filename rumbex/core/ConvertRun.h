#pragma once
// The Convert command without its window: the point conversion and the file run, shared by the
// dialog's "Convertir" and rumbex-cli so both produce the same texts and bytes. Validation of
// the dialog's values (ValidateInput) comes first and is the caller's.
//
// A dialog calls them like this:
//   CCoordConverter converter;                    // one per command
//   CConverterInputs in;
//   ... ValidateInput(values, in, converter.m_dDegreesPerRadian) ...
//   point:  CPointResult r{m_strOutNorth, m_strOutEast, m_strOutZone};
//           ConvertPoint(converter, m_nKind, in, m_strInput[3], m_strStation, r);
//           copy r's three output texts back, m_strLog += PointLogBlock(r);
//   file:   CFileRun run = FileRunOf(values, in);
//           CFileRunCounts counts;
//           if (RunFile(converter, run, [&](const CString& m) { MessageBox(m); }, &counts) ==
//               FileRunEnd::Completed)
//               m_strLog += ClosingLogLine(m_strInputFile) + CountsLogLine(counts);

#include "platform/text/CString.h"
#include "rumbex/core/InputValidation.h"

#include <functional>

class CCoordConverter;

// Runs the conversion of the kind (ConversionKind) on the converter; a kind outside 0..7 runs
// nothing.
void RunConversion(CCoordConverter& converter, int nKind, const CConverterInputs& in);

// The texts one point conversion shows. The three output texts come in holding the dialog's
// current texts: the geodetic kinds set only north and east and leave the zone as it was.
struct CPointResult
{
    CString strOutNorth;
    CString strOutEast;
    CString strOutZone;
    // The three log lines, without line ends: the kind's title, the column heading, the values.
    CString strTitle;
    CString strHeading;
    CString strValues;
};

// Converts one validated point. strTarget is the output meridian or zone as typed (the fourth
// input field); it is shown as the zone text of the kinds that take one.
void ConvertPoint(CCoordConverter& converter, int nKind, const CConverterInputs& in,
                  const CString& strTarget, const CString& strStation, CPointResult& result);

// The block a point adds to the log: title, heading and values, each ended by "\r\n", then an
// empty line.
CString PointLogBlock(const CPointResult& result);

// Receives, every few thousand lines of a run, the bytes of the input read so far and the
// input's size in bytes (0 when it has none, as a pipe). It must be cheap: the run waits on it.
// It answers whether the run goes on: false stops it there, as the user's cancel does.
using ProgressSink = std::function<bool(unsigned long long nRead, unsigned long long nTotal)>;

// What a file run needs from the dialog.
struct CFileRun
{
    int nKind = 0;
    CString strInputFile;
    CString strOutputFile;
    // The output meridian or zone as typed; written into the records of the kinds that take one.
    CString strTarget;
    // Its value as ValidateInput gave it, radians west positive.
    double dFinalMeridian = 0.0;
    // When set, "-" names standard input (as input) or standard output (as output).
    bool bStandardStreams = false;
    // When set, the names came through the window system, which gives '?' for every character
    // Windows-1252 lacks: a name holding '?' stands for some other file and is not opened.
    bool bNamesFromWindow = false;
    // When set, told how far the run has come.
    ProgressSink onProgress = nullptr;
};

// The file run of validated dialog values: their kind, files and final meridian or zone, with
// the value ValidateInput gave that. The caller adds what only it knows: how names reach it,
// whether "-" is a standard stream, and who hears of the progress.
CFileRun FileRunOf(const CInputValues& values, const CConverterInputs& in);

// What a run did with the body lines it wrote, one count per kind of output line. Heading
// lines, which write nothing, are not counted.
struct CFileRunCounts
{
    long long nConverted = 0; // valid records, converted
    long long nCopied = 0;    // comment lines, copied as they were
    long long nInvalid = 0;   // lines that are no valid record, written as comments
};

// Receives each message of a run, in order, when it arises.
using MessageSink = std::function<void(const CString&)>;

// How a file run ended.
enum class FileRunEnd
{
    Completed, // the whole input was processed: the closing log lines are due
    Stopped,   // a message stopped it
    Cancelled, // its progress sink stopped it; that is the user's own act, and says nothing
};

// Converts the input data file into the output data file, one line at a time. Every message
// goes to onMessage as it arises. Returns Completed when the whole input was processed, so that
// the closing log line is to be appended; Stopped when a message stopped the run, Cancelled
// when the progress sink did (no message for that one). Both files are always closed before it
// returns. The output is refused, untouched, when it is the input file
// itself under any name. An output data file is replaced only when the run completes: a run
// that a message or a cancel stops leaves an existing one as it was (standard output, FIFOs and
// terminals are written as the run goes). A regular input file that another program changes
// while it is read (it grows, shrinks or is written) makes the run a failure: its output mixes
// two files. An output that cannot be put in place at the end says why. When pCounts is given,
// it receives the counts of the lines written, also when the run stops early.
FileRunEnd RunFile(CCoordConverter& converter, const CFileRun& run, const MessageSink& onMessage,
                   CFileRunCounts* pCounts = nullptr);

// The message of a data file that did not open: the open message of the input or the output,
// then, on a line of its own, the file's path as given and why, from the system's error number
// (errno, as the file layer reports it on every platform).
CString OpenFailureMessage(bool bInput, const CString& strPath, int nError);
// The message of an output that is the input file itself, under this or any other name.
CString SameFileMessage(const CString& strOutputFile);

// "Se terminó de procesar el archivo " and the input path, ended by "\r\n".
CString ClosingLogLine(const CString& strInputFile);
// The closing line of a cancelled run: "Se canceló el procesamiento del archivo " and the input
// path, ended by "\r\n". The counts line follows it as it follows the other.
CString CancelledLogLine(const CString& strInputFile);

// The line that follows it: how many records were converted, how many comment lines copied and
// how many records were not valid and went out as comments, ended by "\r\n".
CString CountsLogLine(const CFileRunCounts& counts);
