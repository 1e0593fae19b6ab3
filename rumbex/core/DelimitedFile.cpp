#include "rumbex/core/DelimitedFile.h"

#include "platform/text/CodePage.h"
#include "rumbex/core/FileErrors.h"
#include "rumbex/core/Validators.h"

#include <algorithm>
#include <ctime>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace
{
const char kMissingColumn[] =
    "Se eligió la opción de convertir coordenadas %s, pero el encabezado del archivo de entrada "
    "no tiene la columna %s";
const char kMissingColumns[] =
    "Se eligió la opción de convertir coordenadas %s, pero el encabezado del archivo de entrada "
    "no tiene las columnas %s y %s";
const char kNoZone[] =
    "El archivo de entrada no tiene columna Zona: falta indicar la zona UTM inicial";
const char kNoMeridian[] =
    "El archivo de entrada no tiene columna MC: falta indicar el Meridiano Central inicial";
const char kTooFew[] = "El registro tiene %d campos y se esperaban al menos %d";
const char kTooMany[] = "El registro tiene %d campos y el archivo tiene %d columnas";
const char kOpenQuote[] = "Las comillas de un campo no se cierran antes del fin de la línea";

const char kByteOrderMark[] = "\xEF\xBB\xBF";

// The names of the columns a header row may give, without case or accents; the extras of a
// file without a header row are named as Spanish headers name them.
const char kHeightName[] = "Altura";
const char kDescriptionName[] = "Descripción";
const char kOtherName[] = "Columna %d";

// The first lines that are not comments say which delimiter the file uses: enough for a
// header row and a few records, few enough to hold in memory whatever their length.
constexpr size_t kSampleLines = 8;

enum class Column
{
    Station,
    North,
    East,
    Zone,
    Meridian,
    Latitude,
    Longitude,
    Height,
    Description,
    Other
};

struct CColumnName
{
    const char* pszName; // lower case, unaccented
    Column column;
};

const CColumnName kColumnNames[] = {
    {"estacion", Column::Station},
    {"punto", Column::Station},
    {"nombre", Column::Station},
    {"p", Column::Station},
    {"name", Column::Station},
    {"point", Column::Station},
    {"station", Column::Station},
    {"norte", Column::North},
    {"n", Column::North},
    {"y", Column::North},
    {"northing", Column::North},
    {"este", Column::East},
    {"e", Column::East},
    {"x", Column::East},
    {"easting", Column::East},
    {"zona", Column::Zone},
    {"zone", Column::Zone},
    {"mc", Column::Meridian},
    {"meridiano", Column::Meridian},
    {"cm", Column::Meridian},
    {"meridian", Column::Meridian},
    {"latitud", Column::Latitude},
    {"lat", Column::Latitude},
    {"latitude", Column::Latitude},
    {"longitud", Column::Longitude},
    {"lon", Column::Longitude},
    {"long", Column::Longitude},
    {"longitude", Column::Longitude},
    {"altura", Column::Height},
    {"elevacion", Column::Height},
    {"z", Column::Height},
    {"h", Column::Height},
    {"height", Column::Height},
    {"elevation", Column::Height},
    {"descripcion", Column::Description},
    {"d", Column::Description},
    {"description", Column::Description},
    {"desc", Column::Description},
};

// The columns the kind reads, in the order their faults are told, and their names in messages.
struct CNeededColumns
{
    Column first;
    Column second;
    const char* pszFirst;
    const char* pszSecond;
    const char* pszProjection; // as "convertir coordenadas ..." names it
};

CNeededColumns NeededColumns(FileProjection projection)
{
    if (projection == FileProjection::Geo)
        return {Column::Latitude, Column::Longitude, "Latitud", "Longitud", "geodésicas"};
    return {Column::North, Column::East, "Norte", "Este",
            projection == FileProjection::Utm ? "UTM" : "TME"};
}

// One field of a line: its text without the quotes, and whether it was quoted.
struct CCell
{
    std::string text;
    bool bQuoted = false;
};

bool IsBlank(char ch)
{
    return ch == ' ' || ch == '\t';
}

// Splits line at delimiter. A quoted field keeps its delimiters, and a doubled quote in it is one
// quote; blanks around an unquoted field are no part of it. False when a quote is left open.
bool SplitCells(std::string_view line, char delimiter, std::vector<CCell>& cells)
{
    cells.clear();
    size_t at = 0;
    for (;;)
    {
        CCell cell;
        while (at < line.size() && line[at] != delimiter && IsBlank(line[at]))
            ++at;
        if (at < line.size() && line[at] == '"')
        {
            cell.bQuoted = true;
            bool bClosed = false;
            for (++at; at < line.size(); ++at)
            {
                if (line[at] != '"')
                    cell.text += line[at];
                else if (at + 1 < line.size() && line[at + 1] == '"')
                    cell.text += line[++at];
                else
                {
                    bClosed = true;
                    ++at;
                    break;
                }
            }
            if (!bClosed)
            {
                cells.push_back(std::move(cell));
                return false;
            }
            // Whatever stands between the closing quote and the delimiter is kept: nothing of
            // the line is lost.
            while (at < line.size() && line[at] != delimiter)
                cell.text += line[at++];
        }
        else
        {
            while (at < line.size() && line[at] != delimiter)
                cell.text += line[at++];
            while (!cell.text.empty() && IsBlank(cell.text.back()))
                cell.text.pop_back();
        }
        cells.push_back(std::move(cell));
        if (at >= line.size())
            return true;
        ++at; // the delimiter
    }
}

// Whether delimiter stands outside quotes in line.
bool HasDelimiter(std::string_view line, char delimiter)
{
    bool bQuoted = false;
    for (char ch : line)
    {
        if (ch == '"')
            bQuoted = !bQuoted;
        else if (ch == delimiter && !bQuoted)
            return true;
    }
    return false;
}

bool IsComment(const CString& line)
{
    return !line.IsEmpty() && line[0] == '#';
}

bool HasText(const std::vector<CCell>& cells)
{
    return std::any_of(cells.begin(), cells.end(),
                       [](const CCell& cell) { return !cell.text.empty(); });
}

// A header's name as the table holds names: Windows-1252 (a name that is valid UTF-8 is read as
// UTF-8), lower case, unaccented, trimmed.
std::string FoldedName(const std::string& text)
{
    std::string name = text;
    if (Cp1252ToUtf8(Utf8ToCp1252(text)) == text)
        name = Utf8ToCp1252(text);
    // ÁÉÍÓÚÜÑáéíóúüñ in Windows-1252, byte for byte: the name is in that encoding whatever the
    // encoding of the build's literals, and a UTF-8 literal here would be twice as long as its
    // plain letters.
    static constexpr std::string_view accented =
        "\xC1\xC9\xCD\xD3\xDA\xDC\xD1\xE1\xE9\xED\xF3\xFA\xFC\xF1";
    static constexpr std::string_view plain = "aeiouunaeiouun";
    static_assert(accented.size() == plain.size());
    for (char& ch : name)
    {
        if (const size_t at = accented.find(ch); at != std::string_view::npos)
            ch = plain[at];
        else if (ch >= 'A' && ch <= 'Z')
            ch = static_cast<char>(ch - 'A' + 'a');
    }
    CString trimmed(name);
    trimmed.Trim();
    return trimmed.str();
}

// What a header's text names: a name of the table whole, or followed by a space or a
// parenthesis and more ("Altura elipsoidal", "Norte (m)").
Column NamedColumn(const std::string& text)
{
    const std::string name = FoldedName(text);
    for (const CColumnName& known : kColumnNames)
        if (name == known.pszName)
            return known.column;
    for (const CColumnName& known : kColumnNames)
    {
        const std::string_view prefix = known.pszName;
        if (name.size() > prefix.size() && name.starts_with(prefix) &&
            (name[prefix.size()] == ' ' || name[prefix.size()] == '('))
            return known.column;
    }
    return Column::Other;
}

bool BeginsAsNumber(const std::string& text)
{
    const char ch = text.empty() ? '\0' : text[0];
    return (ch >= '0' && ch <= '9') || ch == '-' || ch == '+' || ch == '.';
}

bool IsHeaderRow(const std::vector<CCell>& cells)
{
    bool bNamed = false;
    for (const CCell& cell : cells)
    {
        if (BeginsAsNumber(cell.text))
            return false;
        bNamed = bNamed || NamedColumn(cell.text) != Column::Other;
    }
    return bNamed;
}

// Whether the kind reads column from each record of a file in projection.
bool IsRead(Column column, FileProjection projection)
{
    switch (column)
    {
    case Column::Station:
        return true;
    case Column::North:
    case Column::East:
        return projection != FileProjection::Geo;
    case Column::Zone:
        return projection == FileProjection::Utm;
    case Column::Meridian:
        return projection == FileProjection::Tme;
    case Column::Latitude:
    case Column::Longitude:
        return projection == FileProjection::Geo;
    case Column::Height:
    case Column::Description:
    case Column::Other:
        break;
    }
    return false;
}

class CDelimitedReader : public CRecordReader
{
public:
    CDelimitedReader(CDelimitedSource source, double degreesPerRadian)
        : m_source(std::move(source)), m_dDegreesPerRadian(degreesPerRadian)
    {
    }

    Fault ReadHeader(CTextFile& input, const CKindInfo& kind, CRunHeader& header) override
    {
        m_projection = kind.inputProjection;
        std::vector<size_t> samples; // the lines of m_pending that are neither comments nor blank
        CString line;
        while (samples.size() < kSampleLines && input.ReadLine(line))
        {
            RemoveNewline(line);
            if (m_pending.empty() && line.str().starts_with(kByteOrderMark))
                line.str().erase(0, sizeof kByteOrderMark - 1);
            if (!IsComment(line) && std::any_of(line.str().begin(), line.str().end(),
                                                [](char ch) { return !IsBlank(ch); }))
                samples.push_back(m_pending.size());
            m_pending.push_back(line);
        }
        // The faults of reading are the run's, as for the lines after these.
        if (input.IsLineTooLong())
            return LineTooLongMessage(input.GetLineNumber());
        if (input.HasReadFailed())
            return CString(kReadInputMessage);
        // Tab and semicolon before comma: a file delimited by either may hold decimal commas.
        for (const char delimiter : {'\t', ';', ','})
        {
            m_chDelimiter = delimiter;
            if (!samples.empty() &&
                std::all_of(samples.begin(), samples.end(),
                            [&](size_t n) { return HasDelimiter(m_pending[n].str(), delimiter); }))
                break;
        }

        std::vector<Column> columns;
        std::vector<CString> names;
        if (!samples.empty() && SplitCells(m_pending[samples[0]].str(), m_chDelimiter, m_cells) &&
            IsHeaderRow(m_cells))
        {
            for (const CCell& cell : m_cells)
            {
                columns.push_back(NamedColumn(cell.text));
                names.emplace_back(cell.text);
            }
            m_pending.erase(m_pending.begin() + static_cast<std::ptrdiff_t>(samples[0]));
        }
        else
        {
            const bool bGeo = m_projection == FileProjection::Geo;
            columns = {Column::Station, bGeo ? Column::Latitude : Column::North,
                       bGeo ? Column::Longitude : Column::East, Column::Height,
                       Column::Description};
            names = {"", "", "", kHeightName, kDescriptionName};
            for (size_t n : samples)
            {
                SplitCells(m_pending[n].str(), m_chDelimiter, m_cells);
                while (columns.size() < m_cells.size())
                {
                    columns.push_back(Column::Other);
                    CString name;
                    name.Format(kOtherName, static_cast<int>(columns.size()));
                    names.push_back(name);
                }
            }
        }
        if (Fault fault = PlaceColumns(columns, names, header))
            return fault;
        header.strProject = m_source.strProject;
        header.strDate = m_source.strDate;
        header.projection = m_projection;
        return std::nullopt;
    }

    bool ReadLine(CTextFile& input, CSourceLine& line, CConverterInputs& in) override
    {
        for (;;)
        {
            if (!m_pending.empty())
            {
                line.strLine = std::move(m_pending.front());
                m_pending.pop_front();
            }
            else if (input.ReadLine(line.strLine))
                RemoveNewline(line.strLine);
            else
                return false;
            line.bValid = false;
            line.strStation.Empty();
            line.strReason.Empty();
            line.extras.clear();
            if (IsComment(line.strLine))
            {
                line.kind = BodyLine::Comment;
                return true;
            }
            line.kind = BodyLine::Record;
            const bool bClosed = SplitCells(line.strLine.str(), m_chDelimiter, m_cells);
            if (bClosed && !HasText(m_cells))
                continue;
            for (int n : m_extras)
                if (static_cast<size_t>(n) < m_cells.size())
                    line.extras.emplace_back(m_cells[static_cast<size_t>(n)].text);
            if (m_nStation >= 0 && static_cast<size_t>(m_nStation) < m_cells.size())
                line.strStation = m_cells[static_cast<size_t>(m_nStation)].text;
            line.strReason = bClosed ? ReadValues(in) : CString(kOpenQuote);
            line.bValid = line.strReason.IsEmpty();
            return true;
        }
    }

private:
    // Finds the columns the kind reads among columns; the others are the extras, named by names.
    Fault PlaceColumns(const std::vector<Column>& columns, const std::vector<CString>& names,
                       CRunHeader& header)
    {
        for (size_t n = 0; n < columns.size(); ++n)
        {
            int* pIndex = IndexOf(columns[n]);
            if (pIndex != nullptr && *pIndex < 0)
                *pIndex = static_cast<int>(n);
            else
            {
                m_extras.push_back(static_cast<int>(n));
                header.extraColumns.push_back(names[n]);
            }
        }
        m_nColumns = columns.size();
        const CNeededColumns needed = NeededColumns(m_projection);
        const bool bFirst = *IndexOf(needed.first) >= 0, bSecond = *IndexOf(needed.second) >= 0;
        CString message;
        if (!bFirst && !bSecond)
            message.Format(kMissingColumns, needed.pszProjection, needed.pszFirst,
                           needed.pszSecond);
        else if (!bFirst || !bSecond)
            message.Format(kMissingColumn, needed.pszProjection,
                           bFirst ? needed.pszSecond : needed.pszFirst);
        else if (m_projection != FileProjection::Geo && m_nGrid < 0 &&
                 m_source.strInitial.IsEmpty())
            message = m_projection == FileProjection::Utm ? kNoZone : kNoMeridian;
        return FaultOf(message);
    }

    // The index member of a column the kind reads; null for any other.
    int* IndexOf(Column column)
    {
        if (!IsRead(column, m_projection))
            return nullptr;
        switch (column)
        {
        case Column::Station:
            return &m_nStation;
        case Column::North:
        case Column::Latitude:
            return &m_nFirst;
        case Column::East:
        case Column::Longitude:
            return &m_nSecond;
        default:
            break;
        }
        return &m_nGrid;
    }

    // A number's text as the validators read it: the one comma of a spreadsheet of a comma
    // locale is its decimal point, where the delimiter cannot have been meant (a semicolon or tab
    // file, or a quoted field).
    std::string NumberText(const CCell& cell) const
    {
        std::string text = cell.text;
        const size_t comma = text.find(',');
        if ((m_chDelimiter != ',' || cell.bQuoted) && comma != std::string::npos &&
            text.find(',', comma + 1) == std::string::npos && text.find('.') == std::string::npos)
            text[comma] = '.';
        return text;
    }

    // Reads the record's values in m_cells into in; the message of the first fault.
    CString ReadValues(CConverterInputs& in) const
    {
        const int nCells = static_cast<int>(m_cells.size());
        const int nNeeded = std::max({m_nStation, m_nFirst, m_nSecond, m_nGrid}) + 1;
        CString message;
        if (nCells < nNeeded)
        {
            message.Format(kTooFew, nCells, nNeeded);
            return message;
        }
        for (size_t n = m_nColumns; n < m_cells.size(); ++n)
            if (!m_cells[n].text.empty())
            {
                message.Format(kTooMany, nCells, static_cast<int>(m_nColumns));
                return message;
            }
        const std::string first = NumberText(m_cells[static_cast<size_t>(m_nFirst)]);
        const std::string second = NumberText(m_cells[static_cast<size_t>(m_nSecond)]);
        if (m_projection == FileProjection::Geo)
        {
            message =
                ValidateAngleForms(first, in.dLatitude, AngleAxis::Latitude, m_dDegreesPerRadian);
            if (message.IsEmpty())
                message = ValidateAngleForms(second, in.dLongitude, AngleAxis::Longitude,
                                             m_dDegreesPerRadian);
            return message;
        }
        message = ValidateTypedGridNumber(first, in.dNorthing, GridAxis::Northing, m_projection);
        if (message.IsEmpty())
            message = ValidateTypedGridNumber(second, in.dEasting, GridAxis::Easting, m_projection);
        if (!message.IsEmpty())
            return message;
        if (m_nGrid < 0)
        {
            in.dInitialMeridian = m_source.dInitialMeridian;
            return message;
        }
        const CString grid = m_cells[static_cast<size_t>(m_nGrid)].text;
        if (m_projection == FileProjection::Utm)
            return ValidateZone(grid, in.dInitialMeridian, GridEnd::Initial, m_dDegreesPerRadian);
        return ValidateTypedCentralMeridian(grid, in.dInitialMeridian, GridEnd::Initial,
                                            m_dDegreesPerRadian);
    }

    CDelimitedSource m_source;
    double m_dDegreesPerRadian;
    FileProjection m_projection = FileProjection::Geo;
    char m_chDelimiter = ',';
    // The lines read ahead by ReadHeader, given out before any other.
    std::deque<CString> m_pending;
    // The columns of the values read, -1 for none: the station, the northing or latitude, the
    // easting or longitude, the zone or meridian.
    int m_nStation = -1;
    int m_nFirst = -1;
    int m_nSecond = -1;
    int m_nGrid = -1;
    std::vector<int> m_extras;
    size_t m_nColumns = 0;
    // The fields of the line read last; kept from line to line for their storage.
    std::vector<CCell> m_cells;
};
} // namespace

bool IsHeightName(const CString& name)
{
    return NamedColumn(name.str()) == Column::Height;
}

bool ReadHeightCell(const CString& cell, double& height)
{
    std::string text = CString(cell).Trim().str();
    if (text.find('.') == std::string::npos)
        if (const size_t comma = text.find(','); comma != std::string::npos)
            text[comma] = '.';
    return !text.empty() && ValidateHeight(CString(text), height).IsEmpty();
}

bool IsDelimitedName(const CString& path)
{
    const std::string& name = path.str();
    if (name.size() < 4 || name[name.size() - 4] != '.')
        return false;
    std::string extension = name.substr(name.size() - 3);
    for (char& ch : extension)
        if (ch >= 'A' && ch <= 'Z')
            ch = static_cast<char>(ch - 'A' + 'a');
    return extension == "csv" || extension == "txt";
}

CString ProjectOfFile(const CString& path)
{
    std::string name = path.str();
    if (const size_t slash = name.find_last_of("/\\"); slash != std::string::npos)
        name.erase(0, slash + 1);
    if (const size_t dot = name.rfind('.'); dot != std::string::npos && dot > 0)
        name.erase(dot);
    return CString(name);
}

CString RunDate()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    CString date;
    date.Format("%02d/%02d/%04d", local.tm_mday, local.tm_mon + 1, local.tm_year + 1900);
    return date;
}

std::unique_ptr<CRecordReader> MakeDelimitedReader(const CDelimitedSource& source,
                                                   double degreesPerRadian)
{
    return std::make_unique<CDelimitedReader>(source, degreesPerRadian);
}
