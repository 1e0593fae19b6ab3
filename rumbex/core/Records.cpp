/*
 * Chooses the reader and the writer of a file run and hands each converted record to a writer that
 * needs its texts and coordinates. The input's format comes from its extension, with a look at the
 * first line of a .txt; the output's comes from its extension or, on standard output, from the
 * run's format name. Whatever matches nothing else falls back to the station file. WriteConverted
 * reads the converter's current results, so it has to follow RunConversion on the same inputs,
 * before the next record is converted.
 */
#include "rumbex/core/Records.h"

#include "platform/text/Cp1252Case.h"
#include "rumbex/core/DelimitedFile.h"
#include "rumbex/core/FileRun.h"
#include "rumbex/core/OutputFormats.h"
#include "rumbex/core/RunConversion.h"
#include "rumbex/core/StationFile.h"

namespace
{
// Whether the file's first line is a station file's "Proyecto:" line. Station files have long
// been saved as .txt as well as .dat: such a file stays a station file, read as it always was.
bool StartsAsStationFile(const CString& path)
{
    CTextFile file;
    CString line;
    // A file that cannot be opened, or gives no first line, counts as no station file, so a .txt
    // like that goes to the delimited reader.
    if (!file.Open(path, CTextFile::modeRead) || !file.ReadLine(line))
        return false;
    file.Close();
    std::string& text = line.str();
    // A UTF-8 byte order mark would stay at the front of the label and make the comparison below
    // fail.
    if (text.starts_with("\xEF\xBB\xBF"))
        text.erase(0, 3);
    const size_t colon = text.find(':');
    if (colon == std::string::npos)
        return false;
    // Only what precedes the first colon is compared: "proyecto : Norte" gives "proyecto ", which
    // becomes "PROYECTO" once upper-cased and trimmed.
    CString label(text.substr(0, colon));
    MakeUpperCp1252(label);
    label.Trim();
    return label == "PROYECTO";
}

// Whether path's extension is .txt, in any case.
bool IsTextName(const CString& path)
{
    CString name = path;
    MakeUpperCp1252(name);
    return name.str().ends_with(".TXT");
}
} // namespace

std::unique_ptr<CRecordReader> MakeRecordReader(const CFileRun& run, double degreesPerRadian)
{
    // Standard input is a station file: "-" has no extension.
    if (IsDelimitedName(run.strInputFile) &&
        !(IsTextName(run.strInputFile) && StartsAsStationFile(run.strInputFile)))
        return MakeDelimitedReader(
            {ProjectOfFile(run.strInputFile), RunDate(), run.strInitial, run.dInitialMeridian},
            degreesPerRadian);
    return MakeStationReader(degreesPerRadian);
}

namespace
{
struct CFormatName
{
    const char* pszName; // --formato's and the extension's without its point, upper-cased
    OutputFormat format;
};

// Names are looked up after upper-casing, so a row in lower case would never match. Station has no
// row: it is what callers settle on when the lookup fails.
const CFormatName kFormatNames[] = {
    {"CSV", OutputFormat::Csv},
    {"KML", OutputFormat::Kml},
    {"GEOJSON", OutputFormat::GeoJson},
};
} // namespace

// format is written only on a match; after false it still holds the caller's value.
bool FormatNamed(const CString& strName, OutputFormat& format)
{
    CString name = strName;
    MakeUpperCp1252(name);
    for (const CFormatName& row : kFormatNames)
        if (name == row.pszName)
        {
            format = row.format;
            return true;
        }
    return false;
}

OutputFormat OutputFormatOf(const CString& strOutputFile)
{
    const std::string& path = strOutputFile.str();
    // Separators are searched along with the point so that a folder's point is not taken for an
    // extension: "v1.csv/salida" stops at the slash and is a station file, while "salida.kml"
    // stops at the point and looks up "kml".
    const size_t dot = path.find_last_of("./\\");
    OutputFormat format = OutputFormat::Station;
    if (dot != std::string::npos && path[dot] == '.' && FormatNamed(path.substr(dot + 1), format))
        return format;
    return OutputFormat::Station;
}

OutputFormat OutputFormatOfRun(const CFileRun& run)
{
    OutputFormat format = OutputFormat::Station;
    if (run.bStandardStreams && run.strOutputFile == "-")
        return FormatNamed(run.strFormat, format) ? format : OutputFormat::Station;
    return OutputFormatOf(run.strOutputFile);
}

std::unique_ptr<CRecordWriter> MakeRecordWriter(const CFileRun& run)
{
    switch (OutputFormatOfRun(run))
    {
    case OutputFormat::Csv:
        return MakeCsvWriter();
    case OutputFormat::Kml:
        return MakeKmlWriter();
    case OutputFormat::GeoJson:
        return MakeGeoJsonWriter();
    case OutputFormat::Station:
        break;
    }
    return MakeStationWriter();
}

Fault CRecordWriter::WriteConverted(CTextFile& output, const CSourceLine& line, const CFileRun& run,
                                    const CConverterInputs& in, const CCoordConverter& converter)
{
    ComposePointValues(m_values, run.kind, converter, run.strFinal);
    double dLatitude = 0.0, dLongitude = 0.0;
    ConvertedGeodetic(run.kind, in, converter, dLatitude, dLongitude);
    // Only the chosen side of the conditional is evaluated, so PointGridOf costs nothing for a
    // writer that takes no factors; that writer gets an empty CPointGrid.
    return WriteRecord(output, line, m_values, dLatitude, dLongitude,
                       TakesFactors() ? PointGridOf(run.kind, in, converter) : CPointGrid{});
}
