#include "rumbex/core/DataFile.h"

#include "engine/CoordConverter.h"
#include "platform/text/Cp1252Case.h"
#include "platform/text/NumberFormat.h"
#include "rumbex/core/ConversionKind.h"
#include "rumbex/core/FileErrors.h"

#include <cstdio>
#include <cstring>
#include <string_view>

namespace
{
const char kDamaged[] =
    "El archivo de entrada está dañado o el encabezado del archivo no es válido.";
const char kLine1[] =
    "La primera línea del archivo de entrada debe tener la etiqueta \"Proyecto:\"";
const char kLine2[] =
    "La segunda línea del archivo de entrada debe tener la etiqueta \"Proyeccion:\"";
const char kLine2Value[] =
    "Error en la segunda línea, el tipo de proyección debe ser TME, UTM o GEO";
const char kLine3[] =
    "La tercera línea del archivo de entrada debe tener la etiqueta \"Fecha Proceso:\"";
const char kNotGeo[] = "Se eligió la opción de convertir coordenadas geodésicas, pero el archivo "
                       "de entrada tiene datos de otra proyección";
const char kNotTme[] = "Se eligió la opción de convertir coordenadas TME, pero el archivo de "
                       "entrada tiene datos de otra proyección";
const char kNotUtm[] = "Se eligió la opción de convertir coordenadas UTM, pero el archivo de "
                       "entrada tiene datos de otra proyección";
const char kLineTooLong[] =
    "La línea %llu del archivo de entrada es demasiado larga: tiene más de %llu caracteres";

const char kByteOrderMark[] = "\xEF\xBB\xBF";

const char kConverted[] = "Archivo convertido con el programa rumbex";
const char kSource[] = "El archivo fuente para este archivo fue: ";

struct COutputHeader
{
    const char* pszName;
    const char* pszColumns;
    const char* pszSample;
};

const COutputHeader kTmeHeader = {
    "TME", "    Norte         Este     MCg MCm      Nombre_de_la_Estacion",
    " 9999999.999   999999.999   gg mm    AAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"};
const COutputHeader kUtmHeader = {
    "UTM", "    Norte         Este     Zona       Nombre_de_la_Estacion",
    " 9999999.999   999999.999   99    AAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"};
const COutputHeader kGeoHeader = {
    "GEO", "Lag Lam Las    Log Lom Los          Nombre_de_la_Estacion",
    "  gg mm ss.sss  ggg mm ss.sss     AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"};

// The message when a kind's input file has another projection than the kind's.
const char* MismatchMessage(FileProjection expected)
{
    switch (expected)
    {
    case FileProjection::Geo:
        return kNotGeo;
    case FileProjection::Tme:
        return kNotTme;
    case FileProjection::Utm:
        break;
    }
    return kNotUtm;
}

const COutputHeader& OutputHeader(FileProjection projection)
{
    switch (projection)
    {
    case FileProjection::Tme:
        return kTmeHeader;
    case FileProjection::Utm:
        return kUtmHeader;
    case FileProjection::Geo:
        break;
    }
    return kGeoHeader;
}

// Splits a header line at its first ':' into the upper-cased, trimmed label and the trimmed
// value. False when the line holds no ':'.
bool SplitHeaderLine(CString line, CString& label, CString& value)
{
    int colon = line.Find(':');
    if (colon < 0)
        return false;
    RemoveNewline(line);
    label = line.Left(colon);
    MakeUpperCp1252(label);
    label.Trim();
    value = line.Mid(colon + 1);
    value.Trim();
    return true;
}

// Line 2's label, upper-cased, with or without its accent. An editor that saves UTF-8 (the
// default of every Linux editor) writes the 'ó' as the two bytes C3 B3, and an 'Ó' as C3 93,
// which upper-casing in Windows-1252 leaves as they are: those spellings are the same label.
bool IsProjectionLabel(const CString& label)
{
    return label == "PROYECCION" || label == "PROYECCIÓN" || label == "PROYECCI\xC3\xB3N" ||
           label == "PROYECCI\xC3\x93N";
}
} // namespace

BodyLine ClassifyBodyLine(const CString& line)
{
    if (line.IsEmpty())
        return BodyLine::Record;
    if (line[0] == 'h')
        return BodyLine::Heading;
    return line[0] == '#' ? BodyLine::Comment : BodyLine::Record;
}

void RemoveNewline(CString& line)
{
    if (!line.IsEmpty() && line.str().back() == '\n')
        line.str().pop_back();
}

CString LineTooLongMessage(unsigned long long nLine)
{
    CString message;
    message.Format(kLineTooLong, nLine, static_cast<unsigned long long>(CTextFile::kMaxLineLength));
    return message;
}

// The header operations' published argument rows.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
CString ReadHeader(CTextFile& file, const CKindInfo& kind, CString& strProject, CString& strDate,
                   FileProjection& projection)
{
    CString lines[3];
    for (CString& line : lines)
        if (!file.ReadLine(line))
            return file.IsLineTooLong() ? LineTooLongMessage(file.GetLineNumber()) : kDamaged;
    // Windows editors may start a file saved as UTF-8 with a byte order mark: it is no part of
    // the first label, and the file reads as one saved without it.
    if (lines[0].str().starts_with(kByteOrderMark))
        lines[0].str().erase(0, sizeof kByteOrderMark - 1);

    CString label, value;
    if (!SplitHeaderLine(lines[0], label, value) || label != "PROYECTO")
        return kLine1;
    strProject = value;

    if (!SplitHeaderLine(lines[1], label, value) || !IsProjectionLabel(label))
        return kLine2;
    if (value == "TME")
        projection = FileProjection::Tme;
    else if (value == "UTM")
        projection = FileProjection::Utm;
    else if (value == "GEO")
        projection = FileProjection::Geo;
    else
        return kLine2Value;

    if (projection != kind.inputProjection)
        return MismatchMessage(kind.inputProjection);

    if (!SplitHeaderLine(lines[2], label, value) || label != "FECHA PROCESO")
        return kLine3;
    strDate = value;
    return CString();
}

// The header operations' published argument rows.
// NOLINTBEGIN(bugprone-easily-swappable-parameters)
CString WriteHeader(CTextFile& file, const CKindInfo& kind, const CString& strProject,
                    const CString& strDate, const CString& strInputFile)
// NOLINTEND(bugprone-easily-swappable-parameters)
{
    const COutputHeader& header = OutputHeader(kind.outputProjection);
    CString text;
    // The project name, the date and the path go out whole: a "%s" would stop at a NUL byte
    // that the input line carried and drop the rest of the text.
    text = "Proyecto: " + strProject + "\n";
    if (!file.Write(text))
        return kWriteHeaderMessage;
    text.Format("Proyeccion: %s\n", header.pszName);
    if (!file.Write(text))
        return kWriteHeaderMessage;
    text = "Fecha Proceso: " + strDate + "\n";
    if (!file.Write(text))
        return kWriteHeaderMessage;
    text.Format("h %s\nh %s", kConverted, kSource);
    text += strInputFile + "\n";
    if (!file.Write(text))
        return kWriteHeaderMessage;
    text.Format("h %s\nh%s\n", header.pszColumns, header.pszSample);
    if (!file.Write(text))
        return kWriteHeaderMessage;
    // The header is small enough to sit in the buffer; pushing it out now lets a full disk show
    // as a header failure rather than as a failure of the first record.
    if (!file.Flush())
        return kWriteHeaderMessage;
    return CString();
}

void ComposePointValues(CPointValues& values, const CKindInfo& kind,
                        const CCoordConverter& converter, const CString& strFinal)
{
    values.bZone = kind.output != OutputKind::Angles;
    if (!values.bZone)
    {
        // The members rather than the accessors: their copies would cost an allocation a line.
        values.strNorth.str().assign(converter.m_strLatitude.str());
        values.strEast.str().assign(converter.m_strLongitude.str());
        values.strZone.str().clear();
        return;
    }
    // "%0.3lf" and "%d", byte for byte, without printf.
    char number[kNumberTextSize];
    values.strNorth.str().assign(number, FormatFixed(number, converter.GetNorthing(), 3));
    values.strEast.str().assign(number, FormatFixed(number, converter.GetEasting(), 3));
    // A chosen zone is written as the number it was read as, like the longitude's own: "13",
    // whatever the user typed around it.
    if (!WritesTypedFinal(kind))
        values.strZone.str().assign(number, FormatInt(number, converter.GetZone()));
    else
        values.strZone.str().assign(strFinal.str());
}

void ComposeRecordLine(CString& strLine, const CPointValues& values, const CString& strStation)
{
    std::string& line = strLine.str();
    line.assign(values.strNorth.str());
    line += '\t';
    line += values.strEast.str();
    line += '\t';
    if (values.bZone)
    {
        line += values.strZone.str();
        line += '\t';
    }
    line += strStation.str();
}

namespace
{
char* CopyPiece(char* first, std::string_view piece)
{
    std::memcpy(first, piece.data(), piece.size());
    return first + piece.size();
}
} // namespace

size_t ConvertedTextRoom(const CKindInfo& kind, const CCoordConverter& converter,
                         const CString& strFinal, const CString& strStation)
{
    // The two angle texts, or the two numbers and the zone with the room each of their
    // formatters asks (or the final grid as typed); the tabs, the station, the longest line end.
    size_t nValues = 3 * kNumberTextSize + strFinal.str().size();
    if (kind.output == OutputKind::Angles)
        nValues = converter.m_bAngleTexts
                      ? converter.m_strLatitude.str().size() + converter.m_strLongitude.str().size()
                      : 2 * CCoordConverter::kAngleTextRoom;
    return nValues + 3 + strStation.str().size() + 2;
}

char* ComposeConvertedText(char* first, const CKindInfo& kind, const CCoordConverter& converter,
                           const CString& strFinal, const CString& strStation,
                           std::string_view lineEnd)
{
    char* p = first;
    if (kind.output == OutputKind::Angles && !converter.m_bAngleTexts)
    {
        // The texts the converter left out, from the magnitudes it leaves.
        p = CCoordConverter::AngleText(p, converter.m_dLatitude, converter.m_dDegreesPerRadian);
        *p++ = '\t';
        p = CCoordConverter::AngleText(p, converter.m_dLongitude, converter.m_dDegreesPerRadian);
    }
    else if (kind.output == OutputKind::Angles)
    {
        p = CopyPiece(p, converter.m_strLatitude.str());
        *p++ = '\t';
        p = CopyPiece(p, converter.m_strLongitude.str());
    }
    else
    {
        // Both numbers, then the zone as ComposePointValues writes it.
        p = FormatFixed(p, converter.GetNorthing(), 3);
        *p++ = '\t';
        p = FormatFixed(p, converter.GetEasting(), 3);
        *p++ = '\t';
        p = WritesTypedFinal(kind) ? CopyPiece(p, strFinal.str())
                                   : FormatInt(p, converter.GetZone());
    }
    *p++ = '\t';
    p = CopyPiece(p, strStation.str());
    return CopyPiece(p, lineEnd);
}

void ComposeConvertedLine(std::string& strLine, const CKindInfo& kind,
                          const CCoordConverter& converter, const CString& strFinal,
                          const CString& strStation)
{
    strLine.resize(ConvertedTextRoom(kind, converter, strFinal, strStation));
    char* first = strLine.data();
    const char* end =
        ComposeConvertedText(first, kind, converter, strFinal, strStation, std::string_view("\n"));
    strLine.resize(static_cast<size_t>(end - first));
}

void ComposeCommentLine(CString& strLine, const CString& strRecord)
{
    std::string& line = strLine.str();
    line.clear();
    if (ClassifyBodyLine(strRecord) != BodyLine::Comment)
        line += '#';
    line += strRecord.str();
}
