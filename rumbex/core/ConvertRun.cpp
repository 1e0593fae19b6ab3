#include "rumbex/core/ConvertRun.h"

#include "engine/CoordConverter.h"
#include "platform/text/TextFile.h"
#include "rumbex/core/ConversionKind.h"
#include "rumbex/core/DataFile.h"
#include "rumbex/core/RecordParser.h"

#include <cerrno>

namespace
{
const char kOpenInput[] = "Error al abrir el archivo de entrada ...";
const char kOpenOutput[] = "Error al abrir el archivo de salida ...";
const char kWriteOutput[] = "Error al escribir en el archivo de salida";
const char kReadInput[] = "Error al leer el archivo de entrada";
const char kCloseInput[] = "El archivo de entrada no pudo cerrarse";
const char kCloseOutput[] = "El archivo de salida no pudo cerrarse";
const char kInputChanged[] = "El archivo de entrada cambió mientras se procesaba; el archivo de "
                             "salida se dejó como estaba";
const char kClosing[] = "Se terminó de procesar el archivo ";
const char kCancelled[] = "Se canceló el procesamiento del archivo ";
const char kCounts[] = "Registros convertidos: %lld; comentarios copiados: %lld; registros no "
                       "válidos escritos como comentario: %lld\r\n";

// Lines between two reports of progress: often enough for a window to stay drawn, seldom
// enough to cost nothing.
constexpr unsigned kProgressLines = 4096;

bool IsStandardName(const CFileRun& run, const CString& path)
{
    return run.bStandardStreams && path == "-";
}

// The output is opened replacing: a data file changes only when the run completes. Returns 0
// when the file opened, else why not as a system error number.
int OpenFile(CTextFile& file, const CFileRun& run, const CString& path, CTextFile::Mode mode)
{
    // The window system gave '?' for a character the name has and Windows-1252 lacks.
    if (run.bNamesFromWindow && path.Find('?') >= 0)
        return EILSEQ;
    if (IsStandardName(run, path))
        return file.OpenStandard(mode) ? 0 : file.GetOpenError();
    const bool bOpened =
        mode == CTextFile::modeRead ? file.Open(path, mode) : file.OpenReplacing(path);
    return bOpened ? 0 : file.GetOpenError();
}

// The reason of the general message for the errors that have no message of their own.
const char* GeneralReason(int nError)
{
    switch (nError)
    {
    case ENAMETOOLONG:
        return "el nombre es demasiado largo";
    case ELOOP:
        return "el nombre pasa por demasiados enlaces";
    case EMFILE:
    case ENFILE:
        return "hay demasiados archivos abiertos";
    case ENOMEM:
        return "no hay memoria suficiente";
    case EIO:
        return "falló la lectura o la escritura en el disco";
    case EBUSY:
    case ETXTBSY:
        return "el archivo está ocupado";
    case ENXIO:
    case ENODEV:
        return "el dispositivo no está disponible";
    case EFBIG:
    case EOVERFLOW:
        return "el archivo es demasiado grande";
    case EILSEQ:
        return "el nombre tiene caracteres que no existen en Windows-1252";
    case EINVAL:
        return "el nombre no es válido";
    }
    return nullptr;
}

// The line of a failure message that says why: the path as given and the reason its system
// error number (errno, as the file layer reports it on every platform) tells. An error without
// words of its own is told as "pszWhat path (reason)".
CString FailureReason(bool bInput, const CString& strPath, int nError, const char* pszWhat)
{
    const char* pszPath = strPath.GetString();
    CString reason;
    switch (nError)
    {
    case ENOENT:
    case ENOTDIR:
        // A name that leads nowhere: the file itself for an input, which must be there; the
        // folder for an output, which is made.
        if (bInput)
            reason.Format("El archivo \"%s\" no existe.", pszPath);
        else
            reason.Format("La carpeta de \"%s\" no existe.", pszPath);
        break;
    case EISDIR:
        reason.Format("\"%s\" es una carpeta, no un archivo.", pszPath);
        break;
    case EACCES:
    case EPERM:
        reason.Format(bInput ? "No se tiene permiso para leer \"%s\"."
                             : "No se tiene permiso para escribir \"%s\".",
                      pszPath);
        break;
    case ENOSPC:
#ifdef EDQUOT // a quota is a full disk too; Windows' C library has no such number
    case EDQUOT:
#endif
        reason.Format("No queda espacio en el disco para \"%s\".", pszPath);
        break;
#ifdef _WIN32
    case EBUSY: // what the file layer makes of a sharing or a lock violation
        reason.Format("\"%s\" está abierto en otro programa.", pszPath);
        break;
    case EINVAL: // what the file layer makes of a name the system refuses
        reason.Format("El nombre \"%s\" tiene caracteres que Windows no admite en un archivo "
                      "(< > : \" | ? *).",
                      pszPath);
        break;
#endif
    case EROFS:
        reason.Format("\"%s\" está en un sistema de archivos de solo lectura.", pszPath);
        break;
    case CTextFile::kErrorDevice:
        reason.Format("\"%s\" es un dispositivo, no un archivo.", pszPath);
        break;
    case CTextFile::kErrorReservedName:
        reason.Format("\"%s\" es un nombre que Windows reserva para un dispositivo.", pszPath);
        break;
    case CTextFile::kErrorClosedStream:
        reason = bInput ? "La entrada estándar está cerrada." : "La salida estándar está cerrada.";
        break;
    default:
        if (const char* pszReason = GeneralReason(nError))
            reason.Format("%s \"%s\" (%s).", pszWhat, pszPath, pszReason);
        else
            reason.Format("%s \"%s\" (error del sistema número %d).", pszWhat, pszPath, nError);
        break;
    }
    return reason;
}

// Reads every body line, writes one output line for each that is not a heading line. Returns
// an empty text when the whole input was converted or the progress sink stopped the run (then
// bCancelled is set), else the message of the read or write failure, or of the line too long,
// that stopped it.
// The one call passes the run's own input and output files, by those names.
// NOLINTBEGIN(bugprone-easily-swappable-parameters)
CString ConvertBody(CCoordConverter& converter, const CFileRun& run, FileProjection projection,
                    CTextFile& input, CTextFile& output, CFileRunCounts& counts, bool& bCancelled)
// NOLINTEND(bugprone-easily-swappable-parameters)
{
    CConverterInputs in;
    in.dFinalMeridian = run.dFinalMeridian;
    CString line, station, out;
    CPointValues values;
    const unsigned long long nTotal = run.onProgress ? input.GetLength() : 0;
    unsigned nUntilProgress = kProgressLines;
    while (input.ReadLine(line))
    {
        if (run.onProgress && --nUntilProgress == 0)
        {
            nUntilProgress = kProgressLines;
            if (!run.onProgress(input.GetPosition(), nTotal))
            {
                bCancelled = true;
                return CString();
            }
        }
        RemoveNewline(line);
        const BodyLine kind = ClassifyBodyLine(line);
        if (kind == BodyLine::Heading)
            continue;
        if (kind == BodyLine::Record &&
            ParseRecord(line, projection, station, in.dNorthing, in.dEasting, in.dInitialMeridian,
                        in.dFinalMeridian, in.dLatitude, in.dLongitude,
                        converter.m_dDegreesPerRadian))
        {
            RunConversion(converter, run.nKind, in);
            ComposePointValues(values, run.nKind, converter, run.strTarget);
            ComposeRecordLine(out, values, station);
            ++counts.nConverted;
        }
        else
        {
            ComposeCommentLine(out, line);
            ++(kind == BodyLine::Comment ? counts.nCopied : counts.nInvalid);
        }
        out += '\n';
        if (!output.Write(out))
            return kWriteOutput;
    }
    // A read that fails ends the loop as the end of the file does; the lines after it were
    // never converted, so the run is no success. What was converted stays in the output.
    if (!output.Flush())
        return kWriteOutput;
    if (input.IsLineTooLong())
        return LineTooLongMessage(input.GetLineNumber());
    if (input.HasReadFailed())
        return kReadInput;
    // Another program cut, emptied or wrote the input while it was read: what was converted is
    // a mix of two files, or part of one, and no success.
    return input.HasChangedSinceOpen() ? CString(kInputChanged) : CString();
}
} // namespace

void RunConversion(CCoordConverter& converter, int nKind, const CConverterInputs& in)
{
    switch (nKind)
    {
    case GeoToUtm:
        converter.GeoToUtm(in.dLatitude, in.dLongitude);
        break;
    case GeoToTme:
        converter.GeoToTme(in.dLatitude, in.dLongitude, in.dFinalMeridian);
        break;
    case TmeToGeo:
        converter.TmeToGeo(in.dNorthing, in.dEasting, in.dInitialMeridian);
        break;
    case TmeToUtm:
        converter.TmeToUtm(in.dNorthing, in.dEasting, in.dInitialMeridian);
        break;
    case TmeToTme:
        converter.TmeToTme(in.dNorthing, in.dEasting, in.dInitialMeridian, in.dFinalMeridian);
        break;
    case UtmToGeo:
        converter.UtmToGeo(in.dNorthing, in.dEasting, in.dInitialMeridian);
        break;
    case UtmToTme:
        converter.UtmToTme(in.dNorthing, in.dEasting, in.dInitialMeridian, in.dFinalMeridian);
        break;
    case UtmZoneChange:
        converter.UtmZoneChange(in.dNorthing, in.dEasting, in.dInitialMeridian, in.dFinalMeridian);
        break;
    }
}

// The point's published row: the final zone or meridian as typed, then the station.
// NOLINTBEGIN(bugprone-easily-swappable-parameters)
void ConvertPoint(CCoordConverter& converter, int nKind, const CConverterInputs& in,
                  const CString& strTarget, const CString& strStation, CPointResult& result)
// NOLINTEND(bugprone-easily-swappable-parameters)
{
    RunConversion(converter, nKind, in);
    const CKindInfo* kind = FindKind(nKind);
    result.strTitle = kind ? kind->pszLogTitle : "";
    result.strHeading = kind ? kind->pszLogHeading : "";
    CPointValues values;
    ComposePointValues(values, nKind, converter, strTarget);
    result.strOutNorth = values.strNorth;
    result.strOutEast = values.strEast;
    if (values.bZone)
        result.strOutZone = values.strZone;
    ComposeRecordLine(result.strValues, values, strStation);
}

CFileRun FileRunOf(const CInputValues& values, const CConverterInputs& in)
{
    CFileRun run;
    run.nKind = values.nKind;
    run.strInputFile = values.strInputFile;
    run.strOutputFile = values.strOutputFile;
    run.strTarget = values.strTarget;
    run.dFinalMeridian = in.dFinalMeridian;
    return run;
}

CString PointLogBlock(const CPointResult& result)
{
    return result.strTitle + "\r\n" + result.strHeading + "\r\n" + result.strValues + "\r\n\r\n";
}

FileRunEnd RunFile(CCoordConverter& converter, const CFileRun& run, const MessageSink& onMessage,
                   CFileRunCounts* pCounts)
{
    CFileRunCounts counts;
    // A name the system keeps for a device is refused before either file is opened: opening
    // the input may wait for a device that never answers, with the output's temporary file
    // already made.
    for (const bool bInput : {true, false})
    {
        const CString& path = bInput ? run.strInputFile : run.strOutputFile;
        if (const int nError = IsStandardName(run, path) ? 0 : CTextFile::CheckName(path))
        {
            onMessage(OpenFailureMessage(bInput, path, nError));
            return FileRunEnd::Stopped;
        }
    }
    CTextFile input;
    if (const int nError = OpenFile(input, run, run.strInputFile, CTextFile::modeRead))
    {
        onMessage(OpenFailureMessage(true, run.strInputFile, nError));
        return FileRunEnd::Stopped;
    }
    // The completed run would put the output in place of its input: the input under another
    // name is refused before anything is written.
    bool bSameFile = !IsStandardName(run, run.strOutputFile) && input.IsSameFile(run.strOutputFile);
    CTextFile output;
    int nError = bSameFile ? 0 : OpenFile(output, run, run.strOutputFile, CTextFile::modeWrite);
    // Standard output opens without emptying anything, but when it is redirected into the input
    // the run would read back its own lines or write over lines not yet read.
    if (!bSameFile && nError == 0 && output.IsSameFile(input))
    {
        output.Close();
        bSameFile = true;
    }
    if (bSameFile || nError != 0)
    {
        if (!input.Close())
            onMessage(kCloseInput);
        onMessage(bSameFile ? SameFileMessage(run.strOutputFile)
                            : OpenFailureMessage(false, run.strOutputFile, nError));
        return FileRunEnd::Stopped;
    }

    bool bCompleted = false;
    bool bCancelled = false;
    CString strProject, strDate;
    FileProjection projection = Geo;
    CString message = ReadHeader(input, run.nKind, strProject, strDate, projection);
    if (message.IsEmpty())
        message = WriteHeader(output, run.nKind, strProject, strDate, run.strInputFile, projection);
    if (message.IsEmpty())
        message = ConvertBody(converter, run, projection, input, output, counts, bCancelled);
    if (!message.IsEmpty())
        onMessage(message);
    else
        bCompleted = !bCancelled;

    if (!input.Close())
        onMessage(kCloseInput);
    // Only a completed run puts its output in place; any other leaves an existing file as it
    // was. An output that could not be put in place is no completed run, and the user learns
    // why.
    if (bCompleted && !output.Commit())
    {
        onMessage(
            CString(kCloseOutput) + "\n" +
            FailureReason(false, run.strOutputFile, output.GetCommitError(), "No se pudo guardar"));
        bCompleted = false;
    }
    else if (!bCompleted && !output.Close())
        onMessage(kCloseOutput);
    if (pCounts)
        *pCounts = counts;
    if (bCompleted)
        return FileRunEnd::Completed;
    return bCancelled ? FileRunEnd::Cancelled : FileRunEnd::Stopped;
}

CString OpenFailureMessage(bool bInput, const CString& strPath, int nError)
{
    return CString(bInput ? kOpenInput : kOpenOutput) + "\n" +
           FailureReason(bInput, strPath, nError, "No se pudo abrir");
}

CString SameFileMessage(const CString& strOutputFile)
{
    CString reason;
    reason.Format("\"%s\" es el mismo archivo de entrada.", strOutputFile.GetString());
    return CString(kOpenOutput) + "\n" + reason;
}

CString ClosingLogLine(const CString& strInputFile)
{
    return kClosing + strInputFile + "\r\n";
}

CString CancelledLogLine(const CString& strInputFile)
{
    return kCancelled + strInputFile + "\r\n";
}

CString CountsLogLine(const CFileRunCounts& counts)
{
    CString line;
    line.Format(kCounts, counts.nConverted, counts.nCopied, counts.nInvalid);
    return line;
}
