#pragma once
// The writers of the formats beside the station file, each in its own file: CSV for people and
// spreadsheets, KML for Google Earth, GeoJSON for GIS. Each writes UTF-8: the CSV with CR LF on
// every platform, as spreadsheets expect; KML and GeoJSON with the platform's line end, as the
// station file.

#include "rumbex/core/Records.h"

std::unique_ptr<CRecordWriter> MakeCsvWriter();
std::unique_ptr<CRecordWriter> MakeKmlWriter();
std::unique_ptr<CRecordWriter> MakeGeoJsonWriter();
