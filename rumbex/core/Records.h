#pragma once
// The records of a file run, whatever the formats of its files. A reader turns the input's body
// into source lines (a record, read into the converter's inputs when valid, or a comment); the
// run converts each valid record; a writer writes each line in the output's format. The station
// file (.dat) is one reader and one writer among the others: delimited text (.csv, .txt) in,
// and CSV, KML and GeoJSON out. Counts, messages and the rule that no record or comment line is
// dropped are the run's, the same for every format.

#include "platform/text/CString.h"
#include "platform/text/TextFile.h"
#include "rumbex/core/ConversionKind.h"
#include "rumbex/core/DataFile.h"
#include "rumbex/core/FactorLines.h"
#include "rumbex/core/Fault.h"
#include "rumbex/core/InputValidation.h"

#include <memory>
#include <vector>

class CCoordConverter;
struct CFileRun;

// What an input's header says, as the output's header carries it on.
struct CRunHeader
{
    CString strProject;
    CString strDate;
    FileProjection projection = FileProjection::Geo;
    // The names of the input's columns that no conversion reads (a height, a description, any
    // other), in the input's order; a station file has none. Each source line carries their
    // values in the same order.
    std::vector<CString> extraColumns;
};

// One body line of the input that is a record or a comment (headings are the reader's own and
// never reach the run). Its texts are the input's bytes: a writer whose format is UTF-8 takes a
// text that is valid UTF-8 as it is and any other as Windows-1252.
struct CSourceLine
{
    BodyLine kind = BodyLine::Record; // Record or Comment
    // A record read whole: the converter's inputs of the record are filled.
    bool bValid = false;
    // The line as read, without its line end: a comment's text, or an invalid record, as the
    // station file writes it after '#'.
    CString strLine;
    // The station's name.
    CString strStation;
    // Why a record is not valid, in the validators' words; empty for valid records and comments.
    CString strReason;
    // The values of CRunHeader::extraColumns, in their order; fewer when the line has fewer.
    std::vector<CString> extras;
};

// Reads the input's header, then its body a line at a time.
class CRecordReader
{
public:
    virtual ~CRecordReader() = default;

    // Reads whatever precedes the body, with input open at its start, and fills header.
    // Returns the message of the first fault.
    virtual Fault ReadHeader(CTextFile& input, const CKindInfo& kind, CRunHeader& header) = 0;

    // Reads the next record or comment into line, and a valid record's values into in (metres;
    // radians, west positive). False at the end of the input or when reading failed (the run
    // asks input which).
    virtual bool ReadLine(CTextFile& input, CSourceLine& line, CConverterInputs& in) = 0;
};

// Writes the output's header, its records and comments, and what closes it.
class CRecordWriter
{
public:
    virtual ~CRecordWriter() = default;

    // strInputFile is the input path as the user gave it.
    virtual Fault WriteHeader(CTextFile& output, const CKindInfo& kind, const CRunHeader& header,
                              const CString& strInputFile) = 0;

    // A valid record, converted: values are its texts as the station file writes them;
    // dLatitude and dLongitude the point's geodetic coordinates in radians, west positive; at
    // the point on the grid its factors are taken on (PointGridOf), given only to a writer that
    // takes factors: the run saves the other formats the grid inverse that finds it.
    virtual Fault WriteRecord(CTextFile& output, const CSourceLine& line,
                              const CPointValues& values, double dLatitude, double dLongitude,
                              const CPointGrid& at) = 0;

    // Whether WriteRecord writes the point's factors.
    virtual bool TakesFactors() const { return false; }

    // A valid record, just converted by converter from in as the run's kind converts. A writer
    // that needs only the values' texts leaves this one alone: the texts are composed and go to
    // WriteRecord. The station file's writes the line from the converter's results at once.
    virtual Fault WriteConverted(CTextFile& output, const CSourceLine& line, const CFileRun& run,
                                 const CConverterInputs& in, const CCoordConverter& converter);

    // A comment, or a record that is not valid.
    virtual Fault WriteOther(CTextFile& output, const CSourceLine& line) = 0;

    // Whatever closes the document, after the last line.
    virtual Fault WriteEnd(CTextFile& output) = 0;

private:
    // The texts of the record being written, which keep their storage from one to the next.
    CPointValues m_values;
};

// The reader of the run's input, chosen by its name's extension.
std::unique_ptr<CRecordReader> MakeRecordReader(const CFileRun& run, double degreesPerRadian);

// The formats a run writes.
enum class OutputFormat
{
    Station, // the station file (.dat and any other name)
    Csv,     // .csv
    Kml,     // .kml
    GeoJson  // .geojson
};

// The format of an output file by its name's extension, in any case: ".csv", ".kml" and
// ".geojson" name theirs, any other the station file's. The dialog's Save chooser and
// rumbex-cli's SALIDA both go by it.
OutputFormat OutputFormatOf(const CString& strOutputFile);

// The format that rumbex-cli's --formato names: "csv", "kml" or "geojson", in any case. False
// for any other name.
bool FormatNamed(const CString& strName, OutputFormat& format);

// The format the run writes: its output's by the name's extension, or the run's strFormat when
// the output is standard output.
OutputFormat OutputFormatOfRun(const CFileRun& run);

// The writer of the run's output, in OutputFormatOfRun's format.
std::unique_ptr<CRecordWriter> MakeRecordWriter(const CFileRun& run);
