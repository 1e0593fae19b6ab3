#pragma once
// The writers of the formats beside the station file, each in its own file: CSV for people and
// spreadsheets, KML for Google Earth, GeoJSON for GIS. Each writes UTF-8: the CSV with CR LF on
// every platform, as spreadsheets expect; KML and GeoJSON with the platform's line end, as the
// station file.

#include "rumbex/core/FileErrors.h"
#include "rumbex/core/Records.h"

#include <string>

std::unique_ptr<CRecordWriter> MakeCsvWriter();
std::unique_ptr<CRecordWriter> MakeKmlWriter();
std::unique_ptr<CRecordWriter> MakeGeoJsonWriter();

// Writes a document's text as it stands (the platform's line ends already in it); a failure is
// the message given, the output's by default.
inline Fault WriteDocumentText(CTextFile& output, const std::string& text,
                               const char* pszMessage = kWriteOutputMessage)
{
    if (!output.Write(text.data(), text.size()))
        return CString(pszMessage);
    return std::nullopt;
}

// Pushes out a header just written. It is small enough to sit in the write buffer, so a full disk
// would otherwise show as a failure of the first record; the station file's header does the same.
inline Fault FlushHeader(CTextFile& output)
{
    if (!output.Flush())
        return CString(kWriteHeaderMessage);
    return std::nullopt;
}

// A document's header: its text written and pushed out, a failure of either the header's.
inline Fault WriteDocumentHeader(CTextFile& output, const std::string& text)
{
    if (Fault fault = WriteDocumentText(output, text, kWriteHeaderMessage))
        return fault;
    return FlushHeader(output);
}
