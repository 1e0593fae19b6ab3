#include "rumbex/core/Records.h"

#include "rumbex/core/FileRun.h"
#include "rumbex/core/StationFile.h"

std::unique_ptr<CRecordReader> MakeRecordReader(const CFileRun& /*run*/, double degreesPerRadian)
{
    return MakeStationReader(degreesPerRadian);
}

std::unique_ptr<CRecordWriter> MakeRecordWriter(const CFileRun& /*run*/)
{
    return MakeStationWriter();
}
