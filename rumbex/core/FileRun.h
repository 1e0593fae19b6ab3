#pragma once
// The Convert command on a data file: the file run, shared by the dialog's "Convertir" and
// rumbex-cli so both write the same bytes and show the same messages. Validation of the dialog's
// values (ValidateInput) comes first and is the caller's.
//
// A dialog calls it like this:
//   CCoordConverter converter;                    // one per command
//   CConverterInputs in;
//   ... ValidateInput(values, in, converter.m_dDegreesPerRadian) ...
//   CFileRun run = FileRunOf(values, in);
//   CFileRunCounts counts;
//   if (RunFile(converter, run, [&](const CString& m) { MessageBox(m); }, &counts) ==
//       FileRunEnd::Completed)
//       m_strLog += JoinLines({ClosingLogLine(m_strInputFile), CountsLogLine(counts)}, "\r\n");

#include "platform/text/CString.h"
#include "rumbex/core/ConversionKind.h"
#include "rumbex/core/InputValidation.h"

#include <functional>

class CCoordConverter;

// Receives, every few thousand lines of a run, the bytes of the input read so far and the
// input's size in bytes (0 when it has none, as a pipe). It must be cheap: the run waits on it.
// It answers whether the run goes on: false stops it there, as the user's cancel does.
using ProgressSink = std::function<bool(unsigned long long nRead, unsigned long long nTotal)>;

// What a file run needs from the dialog.
struct CFileRun
{
    explicit CFileRun(const CKindInfo& kindOfRun) : kind(kindOfRun) {}

    const CKindInfo& kind;
    CString strInputFile;
    CString strOutputFile;
    // The output grid's meridian or zone as typed; written into the records of the kinds that
    // take one.
    CString strFinal;
    // Its value as ValidateInput gave it: the output grid's central meridian, radians west
    // positive.
    double dFinalMeridian = 0.0;
    // The UTM zone chosen for the output of the kinds into UTM, 0 for none (CConverterInputs).
    double dChosenZone = 0.0;
    // For delimited input with no zone or meridian column: the input grid's zone or meridian
    // as typed (empty when none was given) and its value, the input grid's central meridian in
    // radians west positive.
    CString strInitial;
    double dInitialMeridian = 0.0;
    // The format of an output that is standard output ("-"): empty for the station file, else
    // "csv", "kml" or "geojson". A named output's format is its extension's.
    CString strFormat;
    // When set, "-" names standard input (as input) or standard output (as output).
    bool bStandardStreams = false;
    // When set, the names came through the window system, which gives '?' for every character
    // Windows-1252 lacks: a name holding '?' stands for some other file and is not opened.
    bool bNamesFromWindow = false;
    // When set, told how far the run has come.
    ProgressSink onProgress = nullptr;
    // The threads that convert a station file's body into a station file: 0 for as many as the
    // machine has, 1 for the whole run on the calling thread. The other formats are read and
    // written on the calling thread whatever it says, and so is every run of the web page.
    unsigned nThreads = 0;
    // The body lines a chunk of a run on many threads holds at most, headings counted: 0 for the
    // run's own, 4096. Tests give a few, so that a small file makes many chunks.
    unsigned nChunkLines = 0;
};

// The threads a run converts its body on: nThreads, or as many as the machine has for 0; always
// 1 in the web page, which has none.
unsigned ThreadsOfRun(const CFileRun& run);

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

    // Adds the counts of another part of the same run (a chunk's, on many threads).
    CFileRunCounts& operator+=(const CFileRunCounts& other)
    {
        nConverted += other.nConverted;
        nCopied += other.nCopied;
        nInvalid += other.nInvalid;
        return *this;
    }
};

// Receives each message of a run, in order, when it arises: a run may have more than one (a
// file that would not close after the fault that stopped it), and each is shown before the run
// goes on.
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

// The log lines of a run, without line ends (LogLines.h joins them).
// "Se terminó de procesar el archivo " and the input path.
CString ClosingLogLine(const CString& strInputFile);
// The closing line of a cancelled run: "Se canceló el procesamiento del archivo " and the input
// path. The counts line follows it as it follows the other.
CString CancelledLogLine(const CString& strInputFile);
// The line that follows it: how many records were converted, how many comment lines copied and
// how many records were not valid and went out as comments.
CString CountsLogLine(const CFileRunCounts& counts);
