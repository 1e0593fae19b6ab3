#pragma once
// The station file (.dat) as one reader and one writer of a file run: its three header lines in,
// its seven out, and a body line for each record or comment, headings dropped, exactly as the
// program has always read and written it.

#include "rumbex/core/Records.h"

// The station file's reader. A refused record's reason is the message its validator gave, which
// costs nothing more than the refusal did.
std::unique_ptr<CRecordReader> MakeStationReader(double degreesPerRadian);

// The station file's writer: "\n" line ends, which a Windows build writes as CR LF.
std::unique_ptr<CRecordWriter> MakeStationWriter();
