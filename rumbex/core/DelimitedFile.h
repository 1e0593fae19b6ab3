#pragma once
// Delimited text in: the CSV and TXT files that total stations, GNSS collectors, spreadsheets
// and GIS write. The delimiter (comma, semicolon or tab) is the one found outside quotes in every
// one of the first lines that are not comments; fields may be quoted as RFC 4180 quotes them,
// but a quoted field ends with its line (no instrument writes a line end inside a field, and a
// stray quote must not swallow the rest of the file). A UTF-8 byte order mark is dropped; the
// header row's names are read in UTF-8 or Windows-1252, whichever they are, and every other text
// is passed on as its bytes. Lines that begin with '#' are comments; a line with no text in any
// field is no record and writes nothing.
//
// The first line that is not a comment is a header row when one of its fields names a column
// and none begins as a number does (a digit, a sign or a point). Names are read without regard
// to case or accents, in Spanish or English, whole or as the first word of a longer name
// ("Altura elipsoidal"); the first column of each name is the one read, and every other column
// is carried on under its own name. Without a header row the columns are point, northing,
// easting, height and description (PNEZD) for grid input, and point, latitude, longitude,
// height and description for geodetic input.

#include "platform/text/CString.h"
#include "rumbex/core/Records.h"

#include <memory>

// Whether a header's column name is a height's, as the reader reads the names ("Altura",
// "Altura elipsoidal", "Elevación", "Z", "h", "Height"): the column the CSV writer's combined
// factor takes the height from.
bool IsHeightName(const CString& name);

// A height cell's metres: a number as the height field takes it, or with a decimal comma, as
// spreadsheets that write semicolons write it. False for an empty cell and any other text.
bool ReadHeightCell(const CString& cell, double& height);

// Whether path names delimited text: its extension is .csv or .txt, in any case.
bool IsDelimitedName(const CString& path);

// What a delimited reader needs from its run: the output header's project and date, which such
// a file does not say, and the input grid's zone or meridian for a file without that column.
struct CDelimitedSource
{
    CString strProject; // the input's file name without its extension (ProjectOfFile)
    CString strDate;    // dd/mm/aaaa, as station files write it (RunDate)
    // The input grid's zone or meridian as typed, empty when none was given, and its value: the
    // grid's central meridian in radians, west positive. A zone or MC column takes precedence.
    CString strInitial;
    double dInitialMeridian = 0.0;
};

// The name of the file that path names, without its folders and its extension.
CString ProjectOfFile(const CString& path);

// Today's date, dd/mm/aaaa.
CString RunDate();

// A reader of delimited text for a run; degreesPerRadian is the converter's.
std::unique_ptr<CRecordReader> MakeDelimitedReader(const CDelimitedSource& source,
                                                   double degreesPerRadian);
