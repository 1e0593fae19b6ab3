#include "rumbex/core/FileRun.h"

#include "engine/CoordConverter.h"
#include "platform/text/TextFile.h"
#include "rumbex/core/DataFile.h"
#include "rumbex/core/Fault.h"
#include "rumbex/core/FileErrors.h"
#include "rumbex/core/InputValidation.h"
#include "rumbex/core/Records.h"
#include "rumbex/core/RunConversion.h"
#include "rumbex/core/Validators.h"

#include <cerrno>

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
        fault = ConvertBody(converter, run, *reader, *writer, input, output, counts, bCancelled);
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
