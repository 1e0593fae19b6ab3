// The pieces of one record of a file run, one benchmark each: field splitting and record
// reading in the three layouts, the eight conversions, and the composition of the output line
// (numbers and angle texts).

#include "engine/CoordConverter.h"
#include "rumbex/core/ConversionKind.h"
#include "rumbex/core/RunConversion.h"
#include "rumbex/core/DataFile.h"
#include "rumbex/core/RecordParser.h"
#include "rumbex/core/StationRecord.h"

#include <benchmark/benchmark.h>

namespace
{
struct CLayout
{
    FileProjection projection;
    int nFields;
    const char* pszLine;
};

const CLayout kLayouts[] = {
    {FileProjection::Tme, 4, "2147874.307 486432.821 99 30 Cerro Alto"},
    {FileProjection::Utm, 3, "2147874.307 486432.821 14 Cerro Alto"},
    {FileProjection::Geo, 6, "19 25 30.500 99 7 45.250 Cerro Alto"},
};

const char* const kLayoutNames[] = {"Tme", "Utm", "Geo"};

void BM_SplitFields(benchmark::State& state)
{
    const CLayout& layout = kLayouts[state.range(0)];
    const CString line = layout.pszLine;
    CString fields[6], rest;
    for (auto _ : state)
    {
        SplitFields(layout.nFields, line, fields, rest);
        benchmark::DoNotOptimize(rest);
    }
    state.SetLabel(kLayoutNames[state.range(0)]);
}
BENCHMARK(BM_SplitFields)->DenseRange(0, 2);

// A record reader of ParseRecord's shape: ParseRecord itself, through the validators, or the
// station file's one-pass reader.
using RecordReader = int (*)(const CString&, FileProjection, CString&, double&, double&, double&,
                             double&, double&, double, CString*);

void BM_ReadRecord(benchmark::State& state, RecordReader read)
{
    const CLayout& layout = kLayouts[state.range(0)];
    const CString line = layout.pszLine;
    const CCoordConverter converter;
    CString station;
    CConverterInputs in;
    for (auto _ : state)
    {
        int valid =
            read(line, layout.projection, station, in.dNorthing, in.dEasting, in.dInitialMeridian,
                 in.dLatitude, in.dLongitude, converter.m_dDegreesPerRadian, nullptr);
        benchmark::DoNotOptimize(valid);
        benchmark::DoNotOptimize(in);
    }
    state.SetLabel(kLayoutNames[state.range(0)]);
}
BENCHMARK_CAPTURE(BM_ReadRecord, ParseRecord, ParseRecord)->DenseRange(0, 2);
BENCHMARK_CAPTURE(BM_ReadRecord, ReadStationRecord, ReadStationRecord)->DenseRange(0, 2);

CConverterInputs SampleInputs(const CCoordConverter& converter)
{
    CConverterInputs in;
    const double k = converter.m_dDegreesPerRadian;
    in.dNorthing = 2147874.307;
    in.dEasting = 486432.821;
    in.dInitialMeridian = 99.5 / k;
    in.dFinalMeridian = 101.0 / k;
    in.dLatitude = (19.0 + 25.0 / 60.0 + 30.5 / 3600.0) / k;
    in.dLongitude = (99.0 + 7.0 / 60.0 + 45.25 / 3600.0) / k;
    return in;
}

void BM_Conversion(benchmark::State& state)
{
    const CKindInfo& kind = g_kinds[state.range(0)];
    CCoordConverter converter;
    const CConverterInputs in = SampleInputs(converter);
    for (auto _ : state)
    {
        RunConversion(converter, kind, in);
        benchmark::DoNotOptimize(converter.m_dNorthing);
        benchmark::DoNotOptimize(converter.m_dLatitude);
    }
    state.SetLabel(kind.pszCliName);
}
BENCHMARK(BM_Conversion)->DenseRange(GeoToUtm, UtmZoneChange);

// The angle texts alone: splitting into degrees, minutes and seconds and formatting both.
void BM_MakeDmsTexts(benchmark::State& state)
{
    CCoordConverter converter;
    const CConverterInputs in = SampleInputs(converter);
    for (auto _ : state)
    {
        converter.m_dLatitude = in.dLatitude;
        converter.m_dLongitude = in.dLongitude;
        converter.MakeDmsTexts();
        benchmark::DoNotOptimize(converter.m_strLongitude);
    }
}
BENCHMARK(BM_MakeDmsTexts);

// The output line of a valid record: "%0.3lf" numbers for the grid kinds, the angle texts
// (already made) for the geodetic ones.
void BM_ComposeRecordLine(benchmark::State& state)
{
    const CKindInfo& kind = g_kinds[state.range(0)];
    CCoordConverter converter;
    RunConversion(converter, kind, SampleInputs(converter));
    const CString finalZone = "101 00", station = "Cerro Alto";
    CString line;
    CPointValues values;
    for (auto _ : state)
    {
        ComposePointValues(values, kind, converter, finalZone);
        ComposeRecordLine(line, values, station);
        benchmark::DoNotOptimize(line);
    }
    state.SetLabel(kind.pszCliName);
}
BENCHMARK(BM_ComposeRecordLine)->Arg(GeoToUtm)->Arg(GeoToTme)->Arg(UtmToGeo);

// The station file's line as its writer makes it, straight from the converter's results.
void BM_ComposeConvertedLine(benchmark::State& state)
{
    const CKindInfo& kind = g_kinds[state.range(0)];
    CCoordConverter converter;
    RunConversion(converter, kind, SampleInputs(converter));
    const CString finalZone = "101 00", station = "Cerro Alto";
    std::string line;
    for (auto _ : state)
    {
        ComposeConvertedLine(line, kind, converter, finalZone, station);
        benchmark::DoNotOptimize(line);
    }
    state.SetLabel(kind.pszCliName);
}
BENCHMARK(BM_ComposeConvertedLine)->Arg(GeoToUtm)->Arg(GeoToTme)->Arg(UtmToGeo);
} // namespace

BENCHMARK_MAIN();
