#include "rumbex/core/Records.h"

#include "rumbex/core/DelimitedFile.h"
#include "rumbex/core/FileRun.h"
#include "rumbex/core/StationFile.h"

std::unique_ptr<CRecordReader> MakeRecordReader(const CFileRun& run, double degreesPerRadian)
{
    // Standard input is a station file: "-" has no extension.
    if (IsDelimitedName(run.strInputFile))
        return MakeDelimitedReader(
            {ProjectOfFile(run.strInputFile), RunDate(), run.strInitial, run.dInitialMeridian},
            degreesPerRadian);
    return MakeStationReader(degreesPerRadian);
}

std::unique_ptr<CRecordWriter> MakeRecordWriter(const CFileRun& /*run*/)
{
    return MakeStationWriter();
}
