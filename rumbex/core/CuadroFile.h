#pragma once
// The cuadro de construcción of a file: its valid stations read as the file run reads them (a
// station file, or any input MakeRecordReader reads), and the cuadro written as text, as CSV or
// as a printable HTML page. rumbex-cli's "cuadro" is these calls:
//
//   CCuadroSource source;
//   CCuadroRead read;
//   read.strInputFile = strInput;                  // a station file: its header says the grid
//   Fault fault = ReadCuadroSource(read, source);
//   CCuadro cuadro;
//   ... MakeCuadro(source.input, cuadro) ...
//   fault = WriteCuadroFile(strOutput, strInput, CuadroHtml(source, cuadro));

#include "platform/text/CString.h"
#include "rumbex/core/ConversionKind.h"
#include "rumbex/core/Cuadro.h"
#include "rumbex/core/Fault.h"

#include <string>
#include <string_view>

// What the input gives the cuadro.
struct CCuadroSource
{
    CString strProject;     // the header's project, as its bytes
    CCuadroInput input;     // the valid records in order, every vertex with its geodetic point
    long long nInvalid = 0; // records that are not valid, and no vertex
};

// What to read the vertices from.
struct CCuadroRead
{
    CString strInputFile;
    // A kind whose input grid the file is in; null for a station file, whose second line says
    // it. A delimited file, which does not, needs one.
    const CKindInfo* pKind = nullptr;
    // For a delimited file without its zone or meridian column: the input grid's zone or
    // meridian as typed, and its central meridian in radians west positive (CFileRun's).
    CString strInitial;
    double dInitialMeridian = 0.0;
};

// Reads the valid records of the input as the vertices. Returns the message of what stopped
// the reading, the file run's for the same faults.
Fault ReadCuadroSource(const CCuadroRead& read, CCuadroSource& source);

// The note on the records of the input that were no valid records, and so no vertices of the
// polygon: empty when there were none.
CString InvalidVerticesNote(const CCuadroSource& source);

// The kind of conversion out of a file in projection, whose input grid is that projection.
const CKindInfo& KindFromProjection(FileProjection projection);

// The output formats by SALIDA's extension, in any case: ".csv" and ".html" (or ".htm").
enum class CuadroFormat
{
    None, // any other extension
    Csv,
    Html
};
CuadroFormat CuadroFormatOf(const CString& strOutputFile);

// The documents, UTF-8. The text is CuadroLines' with "\n" line ends; the CSV has the same
// columns and then a row of two cells (label and value) per summary line, with a byte order
// mark and CR LF as the run's CSV; the HTML is one letter-size page with the platform's line
// ends.
std::string CuadroText(const CCuadro& cuadro);
std::string CuadroCsv(const CCuadro& cuadro);
std::string CuadroHtml(const CCuadroSource& source, const CCuadro& cuadro);

// Writes bytes to strOutputFile as the file run writes its output: into a temporary file put in
// place only when all of it is written, and never over strInputFile under any name.
Fault WriteCuadroFile(const CString& strOutputFile, const CString& strInputFile,
                      std::string_view bytes);
