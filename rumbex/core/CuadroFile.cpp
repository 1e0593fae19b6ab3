// The cuadro de construcción of a file, and its three documents.

#include "rumbex/core/CuadroFile.h"

#include "engine/CoordConverter.h"
#include "engine/PointFactors.h"
#include "platform/text/Cp1252Case.h"
#include "platform/text/NumberFormat.h"
#include "platform/text/TextFile.h"
#include "rumbex/core/DataFile.h"
#include "rumbex/core/DelimitedFile.h"
#include "rumbex/core/FileErrors.h"
#include "rumbex/core/FileRun.h"
#include "rumbex/core/OutputText.h"
#include "rumbex/core/Records.h"
#include "rumbex/core/RunConversion.h"

#include <algorithm>
#include <cmath>

namespace
{
CuadroGrid GridOfProjection(FileProjection projection)
{
    switch (projection)
    {
    case FileProjection::Tme:
        return CuadroGrid::Tme;
    case FileProjection::Utm:
        return CuadroGrid::Utm;
    case FileProjection::Geo:
        break;
    }
    return CuadroGrid::Geo;
}

// Reads the header and the body of an input that is open at its start.
Fault ReadVertices(CTextFile& input, const CFileRun& run, CCuadroSource& source, CRunHeader& header)
{
    CCoordConverter converter;
    const std::unique_ptr<CRecordReader> reader =
        MakeRecordReader(run, converter.m_dDegreesPerRadian);
    if (Fault fault = reader->ReadHeader(input, run.kind, header))
        return fault;
    source.strProject = header.strProject;
    source.input.kind = GridOfProjection(run.kind.inputProjection);
    // The height column, the first whose name is a height's, as the CSV writer takes it; a
    // station file has none.
    const std::vector<CString>& extras = header.extraColumns;
    const size_t nHeight = static_cast<size_t>(
        std::find_if(extras.begin(), extras.end(), IsHeightName) - extras.begin());
    source.input.bHeights = nHeight < extras.size();
    CSourceLine line;
    CConverterInputs in;
    while (reader->ReadLine(input, line, in))
    {
        if (line.kind != BodyLine::Record)
            continue;
        if (!line.bValid)
        {
            ++source.nInvalid;
            continue;
        }
        RunConversion(converter, run.kind, in);
        CCuadroVertex vertex{line.strStation, {in.dNorthing, in.dEasting}, {}, in.dInitialMeridian};
        ConvertedGeodetic(run.kind, in, converter, vertex.geo.dLatitude, vertex.geo.dLongitude);
        vertex.bHeight =
            nHeight < line.extras.size() && ReadHeightCell(line.extras[nHeight], vertex.dHeight);
        source.input.vertices.push_back(vertex);
    }
    if (input.IsLineTooLong())
        return LineTooLongMessage(input.GetLineNumber());
    if (input.HasReadFailed())
        return CString(kReadInputMessage);
    return std::nullopt;
}

Fault ReadWithKind(const CCuadroRead& read, const CKindInfo& kind, CCuadroSource& source,
                   CRunHeader& header)
{
    CFileRun run{kind};
    run.strInputFile = read.strInputFile;
    run.strInitial = read.strInitial;
    run.dInitialMeridian = read.dInitialMeridian;
    CTextFile input;
    if (!input.Open(read.strInputFile, CTextFile::modeRead))
        return OpenFailureMessage(true, read.strInputFile, input.GetOpenError());
    Fault fault = ReadVertices(input, run, source, header);
    if (!input.Close() && !fault)
        fault = CString(kCloseInputMessage);
    return fault;
}

void AppendNumber(std::string& out, double value, int nDecimals)
{
    char text[kNumberTextSize];
    out.append(text, FormatFixed(text, value, nDecimals));
}

// The summary lines of CuadroLines: those after the heading and the rows.
std::vector<CString> SummaryLines(const CCuadro& cuadro)
{
    std::vector<CString> lines = CuadroLines(cuadro);
    lines.erase(lines.begin(),
                lines.begin() + static_cast<std::ptrdiff_t>(cuadro.sides.size() + 1));
    return lines;
}

// A row's cells in UTF-8, one per heading: the names as the input's bytes, the rest the
// program's.
std::vector<std::string> RowCells(const CCuadro& cuadro, const CCuadroSide& side)
{
    std::vector<std::string> cells(4);
    AppendInputText(cells[0], side.strFrom);
    AppendInputText(cells[1], side.strTo);
    AppendProgramText(cells[2], side.strRumbo.str());
    AppendProgramText(cells[3], side.strDistance.str());
    if (cuadro.bGround)
        cells.push_back(side.strGroundDistance.str());
    cells.push_back(cells[1]);
    cells.emplace_back();
    AppendProgramText(cells.back(), side.strY.str());
    cells.emplace_back();
    AppendProgramText(cells.back(), side.strX.str());
    return cells;
}

// The page's layout, in millimetres: the room for the drawing and the rows together, the
// height of a row at each size, and the drawing's heights.
constexpr size_t kRowsAtFullSize = 16;
constexpr double kPageRoom = 200.0, kFullRowMm = 5.4, kSmallRowMm = 4.3;
constexpr double kLowestDrawing = 55.0, kHighestDrawing = 115.0;

const char kGroundHeading[] = "DISTANCIA TERRENO";

// The table's headings: the ground distance's, when the cuadro has them, after DISTANCIA.
std::vector<const char*> Headings(const CCuadro& cuadro)
{
    std::vector<const char*> headings{"EST", "PV", "RUMBO", "DISTANCIA", "V", "Y", "X"};
    if (cuadro.bGround)
        headings.insert(headings.begin() + 4, kGroundHeading);
    return headings;
}

// The page's drawing: the vertices on a plane in metres, east and north. A grid's own
// coordinates; for geodetic vertices a local plane on the mean radius of their first, which
// draws a parcel true to well under the width of a line.
struct CPlane
{
    double dEast;
    double dNorth;
};

std::vector<CPlane> DrawnPlane(const CCuadroInput& input)
{
    std::vector<CPlane> plane;
    const CGeoPoint& origin = input.vertices[0].geo;
    const double radius = MeanRadius(origin.dLatitude);
    for (const CCuadroVertex& vertex : input.vertices)
    {
        if (input.kind != CuadroGrid::Geo)
            plane.push_back({vertex.grid.dEasting, vertex.grid.dNorthing});
        else
            plane.push_back(
                {(origin.dLongitude - vertex.geo.dLongitude) * radius * std::cos(origin.dLatitude),
                 (vertex.geo.dLatitude - origin.dLatitude) * radius});
    }
    return plane;
}

// The croquis, in millimetres of the page: the polygon to scale, each vertex with its name, a
// north arrow and a scale bar of a round length.
void AppendCroquis(std::string& out, const CCuadroSource& source, const CCuadro& cuadro,
                   double kHeight, std::string_view nl)
{
    // The polygon keeps clear of the north arrow on the right and of the bar below, and leaves
    // room for the names around it.
    constexpr double kWidth = 180.0, kLeft = 12.0, kRight = 26.0, kTop = 9.0, kBottom = 18.0;
    std::vector<CPlane> plane = DrawnPlane(source.input);
    // MakeCuadro takes a last vertex that repeats the first as closing the polygon.
    plane.resize(cuadro.sides.size());
    double minE = plane[0].dEast, maxE = minE, minN = plane[0].dNorth, maxN = minN;
    double sumE = 0.0, sumN = 0.0;
    for (const CPlane& p : plane)
    {
        minE = std::min(minE, p.dEast);
        maxE = std::max(maxE, p.dEast);
        minN = std::min(minN, p.dNorth);
        maxN = std::max(maxN, p.dNorth);
        sumE += p.dEast;
        sumN += p.dNorth;
    }
    const double width = kWidth - kLeft - kRight, height = kHeight - kTop - kBottom;
    const double scale =
        std::min(width / std::max(maxE - minE, 1e-3), height / std::max(maxN - minN, 1e-3));
    const double left = kLeft + (width - (maxE - minE) * scale) / 2.0;
    const double top = kTop + (height - (maxN - minN) * scale) / 2.0;
    const auto x = [&](double east) { return left + (east - minE) * scale; };
    const auto y = [&](double north) { return top + (maxN - north) * scale; };
    const size_t n = plane.size();
    const double centreE = sumE / static_cast<double>(n), centreN = sumN / static_cast<double>(n);

    out += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"180mm\" height=\"";
    AppendNumber(out, kHeight, 0);
    out += "mm\" viewBox=\"0 0 180 ";
    AppendNumber(out, kHeight, 0);
    out += "\" font-family=\"sans-serif\">";
    out += nl;
    out += "<rect x=\"0.2\" y=\"0.2\" width=\"179.6\" height=\"";
    AppendNumber(out, kHeight - 0.4, 1);
    out += "\" fill=\"none\" stroke=\"#888\" stroke-width=\"0.3\"/>";
    out += nl;
    out += "<polygon fill=\"#eef3ee\" stroke=\"#000\" stroke-width=\"0.4\" points=\"";
    for (size_t i = 0; i < n; ++i)
    {
        if (i > 0)
            out += ' ';
        AppendNumber(out, x(plane[i].dEast), 2);
        out += ',';
        AppendNumber(out, y(plane[i].dNorth), 2);
    }
    out += "\"/>";
    out += nl;
    for (size_t i = 0; i < n; ++i)
    {
        out += "<circle r=\"0.8\" cx=\"";
        AppendNumber(out, x(plane[i].dEast), 2);
        out += "\" cy=\"";
        AppendNumber(out, y(plane[i].dNorth), 2);
        out += "\"/>";
        // The name stands off the vertex, away from the middle of the polygon.
        double dE = plane[i].dEast - centreE, dN = plane[i].dNorth - centreN;
        const double length = std::hypot(dE, dN);
        dE = length > 0 ? dE / length : 0.0;
        dN = length > 0 ? dN / length : 1.0;
        out += "<text class=\"v\" font-size=\"3.2\" text-anchor=\"middle\" x=\"";
        AppendNumber(out, x(plane[i].dEast) + 4.0 * dE, 2);
        out += "\" y=\"";
        AppendNumber(out, y(plane[i].dNorth) - 4.0 * dN + 1.1, 2);
        out += "\">";
        std::string name;
        AppendInputText(name, cuadro.sides[i].strFrom);
        AppendXmlText(out, name);
        out += "</text>";
        out += nl;
    }
    // North: up the page, which is grid north on a grid and true north for geodetic vertices.
    out += "<g stroke=\"#000\" stroke-width=\"0.4\"><line x1=\"168\" y1=\"24\" x2=\"168\" "
           "y2=\"9\"/><polygon points=\"168,7 165.5,13 170.5,13\" fill=\"#000\"/></g>"
           "<text x=\"168\" y=\"5.5\" font-size=\"4\" text-anchor=\"middle\">N</text>";
    out += nl;
    // The bar: the longest round length (1, 2 or 5 times a power of ten) within 45 mm.
    const double most = 45.0 / scale;
    const double power = std::pow(10.0, std::floor(std::log10(most)));
    double bar = power;
    for (const double step : {2.0, 5.0})
        if (step * power <= most)
            bar = step * power;
    // The bar keeps to the drawing's lower edge, whatever its height.
    out += "<g transform=\"translate(0 ";
    AppendNumber(out, kHeight - 115.0, 1);
    out += ")\"><g stroke=\"#000\" stroke-width=\"0.4\"><line x1=\"8\" y1=\"108\" x2=\"";
    AppendNumber(out, 8.0 + bar * scale, 2);
    out += "\" y2=\"108\"/><line x1=\"8\" y1=\"106\" x2=\"8\" y2=\"110\"/><line x1=\"";
    AppendNumber(out, 8.0 + bar * scale, 2);
    out += "\" y1=\"106\" x2=\"";
    AppendNumber(out, 8.0 + bar * scale, 2);
    out += "\" y2=\"110\"/></g><text x=\"8\" y=\"104.5\" font-size=\"3\">0</text><text x=\"";
    AppendNumber(out, 8.0 + bar * scale, 2);
    out += "\" y=\"104.5\" font-size=\"3\" text-anchor=\"middle\">";
    AppendNumber(out, bar, bar < 1.0 ? 2 : 0);
    out += " m</text></g>";
    out += nl;
    out += "</svg>";
    out += nl;
}

// An element of one of the program's texts: the tag, then what it holds, as the page reads.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
void AppendElement(std::string& out, const char* pszTag, const CString& text, std::string_view nl)
{
    std::string utf8;
    AppendProgramText(utf8, text.str());
    out += std::string("<") + pszTag + ">";
    AppendXmlText(out, utf8);
    out += std::string("</") + pszTag + ">";
    out += nl;
}
} // namespace

const CKindInfo& KindFromProjection(FileProjection projection)
{
    switch (projection)
    {
    case FileProjection::Tme:
        return g_kinds[TmeToGeo];
    case FileProjection::Utm:
        return g_kinds[UtmToGeo];
    case FileProjection::Geo:
        break;
    }
    return g_kinds[GeoToUtm];
}

Fault ReadCuadroSource(const CCuadroRead& read, CCuadroSource& source)
{
    CRunHeader header;
    if (read.pKind != nullptr)
        return ReadWithKind(read, *read.pKind, source, header);
    // The station file's header reads its projection line before it compares it with the
    // kind's: a file in another grid is read again with a kind out of its own.
    const CKindInfo& first = g_kinds[TmeToGeo];
    Fault fault = ReadWithKind(read, first, source, header);
    if (fault && header.projection != first.inputProjection)
    {
        const FileProjection projection = header.projection;
        source = CCuadroSource();
        header = CRunHeader();
        fault = ReadWithKind(read, KindFromProjection(projection), source, header);
    }
    return fault;
}

CuadroFormat CuadroFormatOf(const CString& strOutputFile)
{
    const std::string& path = strOutputFile.str();
    const size_t dot = path.find_last_of("./\\");
    if (dot == std::string::npos || path[dot] != '.')
        return CuadroFormat::None;
    CString extension(path.substr(dot + 1));
    MakeUpperCp1252(extension);
    if (extension == "CSV")
        return CuadroFormat::Csv;
    if (extension == "HTML" || extension == "HTM")
        return CuadroFormat::Html;
    return CuadroFormat::None;
}

std::string CuadroText(const CCuadro& cuadro)
{
    std::string out;
    for (const char* heading : Headings(cuadro))
        out += std::string(heading) + (heading[0] == 'X' ? "\n" : "\t");
    for (const CCuadroSide& side : cuadro.sides)
    {
        const std::vector<std::string> cells = RowCells(cuadro, side);
        for (size_t i = 0; i < cells.size(); ++i)
            out += cells[i] + (i + 1 < cells.size() ? "\t" : "\n");
    }
    for (const CString& line : SummaryLines(cuadro))
    {
        AppendProgramText(out, line.str());
        out += '\n';
    }
    return out;
}

std::string CuadroCsv(const CCuadro& cuadro)
{
    std::string out = "\xEF\xBB\xBF";
    for (const char* heading : Headings(cuadro))
        out += std::string(heading) + (heading[0] == 'X' ? "\r\n" : ",");
    for (const CCuadroSide& side : cuadro.sides)
    {
        const std::vector<std::string> cells = RowCells(cuadro, side);
        for (size_t i = 0; i < cells.size(); ++i)
        {
            AppendCsvField(out, cells[i]);
            out += i + 1 < cells.size() ? "," : "\r\n";
        }
    }
    for (const CString& line : SummaryLines(cuadro))
    {
        // "Superficie: 10000.000 m² (…)" is the label and the value; the warning is one cell.
        std::string utf8;
        AppendProgramText(utf8, line.str());
        const size_t colon = utf8.find(": ");
        if (colon == std::string::npos || utf8.starts_with("Aviso"))
            AppendCsvField(out, utf8);
        else
        {
            AppendCsvField(out, utf8.substr(0, colon));
            out += ',';
            AppendCsvField(out, utf8.substr(colon + 2));
        }
        out += "\r\n";
    }
    return out;
}

std::string CuadroHtml(const CCuadroSource& source, const CCuadro& cuadro)
{
    const std::string_view nl = CTextFile::kLineEnd;
    std::string out = "<!DOCTYPE html>";
    out += nl;
    out += "<html lang=\"es\"><head><meta charset=\"utf-8\"/>";
    out += nl;
    std::string project;
    AppendInputText(project, source.strProject);
    out += "<title>";
    AppendProgramText(out, "Cuadro de construcción");
    if (!project.empty())
        out += " - ";
    AppendXmlText(out, project);
    out += "</title>";
    out += nl;
    // One letter page: a parcel of many sides takes smaller rows and a lower drawing, down to
    // the least that still reads; some thirty-five sides fill the page, and more run onto a second.
    const size_t nRows = cuadro.sides.size();
    const bool bSmall = nRows > kRowsAtFullSize;
    const double drawing =
        std::clamp(kPageRoom - static_cast<double>(nRows) * (bSmall ? kSmallRowMm : kFullRowMm),
                   kLowestDrawing, kHighestDrawing);
    out += "<style>@page { size: letter; margin: 14mm; } body { font-family: sans-serif; "
           "font-size: ";
    out += bSmall ? "7.5pt" : "9.5pt";
    out += "; margin: 0; } h1 { font-size: 15pt; margin: 0 0 2pt; } "
           "p { margin: 0 0 3pt; } svg { display: block; margin: 4pt 0; } table { "
           "border-collapse: collapse; width: 100%; margin: 4pt 0; } th, td { border: 0.5pt "
           "solid #000; padding: 1.5pt 4pt; text-align: right; white-space: nowrap; } th { "
           "background: #e6e6e6; text-align: center; } td.n { text-align: center; } "
           "p.s { font-weight: bold; }</style>";
    out += nl;
    out += "</head><body>";
    out += nl;
    AppendElement(out, "h1", "Cuadro de construcción", nl);
    out += "<p>";
    AppendProgramText(out, "Proyecto: ");
    AppendXmlText(out, project);
    out += "</p>";
    out += nl;
    AppendElement(out, "p", "Proyección: " + CuadroGridText(source.input), nl);
    AppendCroquis(out, source, cuadro, drawing, nl);
    out += "<table><thead><tr>";
    for (const char* heading : Headings(cuadro))
    {
        // The one heading of two words may take two lines, to keep eight columns on the page.
        out += heading == kGroundHeading ? "<th style=\"white-space: normal\">" : "<th>";
        out += std::string(heading) + "</th>";
    }
    out += "</tr></thead><tbody>";
    out += nl;
    for (const CCuadroSide& side : cuadro.sides)
    {
        const std::vector<std::string> cells = RowCells(cuadro, side);
        out += "<tr>";
        for (size_t i = 0; i < cells.size(); ++i)
        {
            // The names stand centred, the numbers to the right, to line up their points; V
            // comes before Y and X.
            out += i == 0 || i == 1 || i + 3 == cells.size() ? "<td class=\"n\">" : "<td>";
            AppendXmlText(out, cells[i]);
            out += "</td>";
        }
        out += "</tr>";
        out += nl;
    }
    out += "</tbody></table>";
    out += nl;
    for (const CString& line : SummaryLines(cuadro))
    {
        out += "<p class=\"s\">";
        std::string utf8;
        AppendProgramText(utf8, line.str());
        AppendXmlText(out, utf8);
        out += "</p>";
        out += nl;
    }
    out += "</body></html>";
    out += nl;
    return out;
}

Fault WriteCuadroFile(const CString& strOutputFile, const CString& strInputFile,
                      std::string_view bytes)
{
    CTextFile input;
    if (input.Open(strInputFile, CTextFile::modeRead) && input.IsSameFile(strOutputFile))
        return SameFileMessage(strOutputFile);
    input.Close();
    CTextFile output;
    if (!output.OpenReplacing(strOutputFile))
        return OpenFailureMessage(false, strOutputFile, output.GetOpenError());
    if (!output.WriteExact(bytes) || !output.Flush())
    {
        output.Close();
        return CString(kWriteOutputMessage);
    }
    if (!output.Commit())
        return SaveFailureMessage(strOutputFile, output.GetCommitError());
    return std::nullopt;
}

CString InvalidVerticesNote(const CCuadroSource& source)
{
    CString note;
    if (source.nInvalid == 1)
        note = "1 registro no válido no es vértice del cuadro";
    else if (source.nInvalid > 1)
        note.Format("%lld registros no válidos no son vértices del cuadro", source.nInvalid);
    return note;
}
