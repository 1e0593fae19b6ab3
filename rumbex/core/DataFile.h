#pragma once
// Data files: three header lines ("Proyecto:", "Proyeccion:", "Fecha Proceso:"), then body
// lines. Lines that begin with "h" are headings, lines that begin with "#" comments, every other
// line a record in the layout of the file's projection. An output file carries seven header
// lines and is itself a valid input file for any conversion out of its projection.

#include "platform/text/CString.h"
#include "platform/text/TextFile.h"
#include "rumbex/core/ConversionKind.h"

#include <string_view>

class CCoordConverter;

// What a body line is, by its first byte: 'h' a heading, which the output drops; '#' a comment,
// copied as it is; anything else, the empty line too, a record in the file's layout.
enum class BodyLine
{
    Heading,
    Comment,
    Record
};
BodyLine ClassifyBodyLine(const CString& line);

// Removes the newline that ends a line as CTextFile::ReadLine gives it, if it has one.
void RemoveNewline(CString& line);

// The message of a line too long to be a line of a data file (CTextFile::IsLineTooLong), with
// its number in the file.
CString LineTooLongMessage(unsigned long long nLine);

// Reads and checks the three header lines of file, open at its start, against the conversion
// kind (its row; the projection named on line 2 must be the kind's input projection); reading then
// goes on with the body. A UTF-8 byte order mark before the first line is skipped, and line 2's
// "Proyección" is read in Windows-1252 or in UTF-8. Returns an empty text and fills the project
// name, the processing date and the projection, or returns the message of the first fault.
CString ReadHeader(CTextFile& file, const CKindInfo& kind, CString& strProject, CString& strDate,
                   FileProjection& projection);

// Writes the seven header lines of the kind's output projection to file, open and empty.
// strInputFile is the input path as the user gave it. Returns an empty text, or the header write
// message; the lines written stay in the file.
CString WriteHeader(CTextFile& file, const CKindInfo& kind, const CString& strProject,
                    const CString& strDate, const CString& strInputFile);

// The texts of a converted point's values, as its record line and its line in the dialog's log
// write them, from the converter's results for the kind: the latitude and longitude texts for
// the kinds into geodetic coordinates, which have no zone; else the northing and easting
// ("%0.3lf") and the zone: the one found from the longitude ("%d") for the kinds into UTM that
// find it, strFinal (the final zone or meridian as typed) for the rest. The texts keep their
// storage from one point to the next.
struct CPointValues
{
    CString strNorth; // northing, or latitude
    CString strEast;  // easting, or longitude
    CString strZone;  // zone or meridian; empty for the kinds into geodetic coordinates
    bool bZone = false;
};
void ComposePointValues(CPointValues& values, const CKindInfo& kind,
                        const CCoordConverter& converter, const CString& strFinal);

// The output line of a valid record, without its newline: the point's values and the station
// name, written whole, separated by tabs. strLine keeps its storage from line to line.
void ComposeRecordLine(CString& strLine, const CPointValues& values, const CString& strStation);

// The same line as ComposePointValues and ComposeRecordLine make it, with its newline, written
// at once from the converter's results: the numbers go straight into strLine, which keeps its
// storage from line to line.
void ComposeConvertedLine(std::string& strLine, const CKindInfo& kind,
                          const CCoordConverter& converter, const CString& strFinal,
                          const CString& strStation);
// The most bytes ComposeConvertedText writes for this station, its line end included.
size_t ConvertedTextRoom(const CKindInfo& kind, const CCoordConverter& converter,
                         const CString& strFinal, const CString& strStation);
// The same line written at first, which has ConvertedTextRoom bytes, ended by lineEnd (the
// output file's own line end, for a line written straight into its buffer); returns its end.
char* ComposeConvertedText(char* first, const CKindInfo& kind, const CCoordConverter& converter,
                           const CString& strFinal, const CString& strStation,
                           std::string_view lineEnd);

// The output line of a body line that is not a valid record: the line itself when it is already
// a comment, else "#" and the line.
void ComposeCommentLine(CString& strLine, const CString& strRecord);
