// rumbex-bench-data: writes the same survey points in every form the side-by-side run needs.
//
//   rumbex-bench-data N FOLDER
//
// For each input projection it writes FOLDER/<proj>.dat, a data file of N records with a
// three-line header, station names (some of two words), and a heading line and a comment line
// every thousand records; and beside it the bare points for the other converters:
//   geo.latlon   "lat lon"        decimal degrees, east positive
//   geo.lonlat   "lon lat"        the same, longitude first
//   geo.cct      "lon lat 0 0"    the same with height and time, as cct reads them
//   utm.en       "easting northing"          zone 14, in its western half, so that the points
//                                            stay inside zone 13's range too
//   utm.cct      "easting northing 0 0"
//   utm.zen      "14n easting northing"
//   utm.xy       "x y"            easting less the false easting
//   tme.en, tme.cct, tme.xy       the same for the TME grid on 99 30 W
// The sequence of points depends only on N: the same N gives the same bytes on every machine.

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
// splitmix64: small, fast and the same everywhere.
class CSequence
{
public:
    double Next(double lo, double hi)
    {
        m_nState += 0x9e3779b97f4a7c15ULL;
        uint64_t z = m_nState;
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        z ^= z >> 31;
        return lo + (hi - lo) * static_cast<double>(z >> 11) / 9007199254740992.0;
    }

private:
    uint64_t m_nState = 20021203;
};

FILE* OpenOut(const std::string& folder, const char* name)
{
    std::string path = folder + "/" + name;
    FILE* f = std::fopen(path.c_str(), "w");
    if (f == nullptr)
    {
        std::fprintf(stderr, "rumbex-bench-data: cannot write %s\n", path.c_str());
        std::exit(1);
    }
    static char buffers[8][1 << 16];
    static int next = 0;
    std::setvbuf(f, buffers[next++ % 8], _IOFBF, sizeof buffers[0]);
    return f;
}

void WriteHeader(FILE* f, const char* projection)
{
    std::fprintf(f, "Proyecto: Banco de pruebas\nProyeccion: %s\nFecha Proceso: 15/12/2026\n",
                 projection);
}

// Every thousandth record is preceded by a heading line and a comment line.
void WriteExtras(FILE* f, long i)
{
    if (i % 1000 == 0)
        std::fprintf(f, "h bloque %ld\n# revisado en campo\n", i / 1000);
}

void WriteStation(FILE* f, long i)
{
    if (i % 3 == 0)
        std::fprintf(f, "Cerro %ld\n", i);
    else
        std::fprintf(f, "E%07ld\n", i);
}

// Whole degrees, minutes and seconds to three decimals of a positive angle, and the decimal
// degrees the text stands for, so every converter reads the very same point.
double DmsText(double degrees, char* text, size_t size)
{
    long thousandths = static_cast<long>(degrees * 3600000.0);
    int d = static_cast<int>(thousandths / 3600000);
    int m = static_cast<int>(thousandths / 60000 % 60);
    long s = thousandths % 60000;
    std::snprintf(text, size, "%d %d %ld.%03ld", d, m, s / 1000, s % 1000);
    return d + m / 60.0 + static_cast<double>(s) / 3600000.0;
}

void MakeGeo(const std::string& folder, long n)
{
    FILE* dat = OpenOut(folder, "geo.dat");
    FILE* latlon = OpenOut(folder, "geo.latlon");
    FILE* lonlat = OpenOut(folder, "geo.lonlat");
    FILE* cct = OpenOut(folder, "geo.cct");
    WriteHeader(dat, "GEO");
    CSequence seq;
    char lat[40], lon[40];
    for (long i = 0; i < n; ++i)
    {
        // Inside UTM zone 14 (96 to 102 W), within three degrees of 99 30 W as well.
        double phi = DmsText(seq.Next(15.0, 30.0), lat, sizeof lat);
        double lambda = DmsText(seq.Next(96.6, 101.9), lon, sizeof lon);
        WriteExtras(dat, i);
        std::fprintf(dat, "%s %s ", lat, lon);
        WriteStation(dat, i);
        std::fprintf(latlon, "%.9f %.9f\n", phi, -lambda);
        std::fprintf(lonlat, "%.9f %.9f\n", -lambda, phi);
        std::fprintf(cct, "%.9f %.9f 0 0\n", -lambda, phi);
    }
    std::fclose(dat);
    std::fclose(latlon);
    std::fclose(lonlat);
    std::fclose(cct);
}

void MakeGrid(const std::string& folder, long n, bool utm)
{
    FILE* dat = OpenOut(folder, utm ? "utm.dat" : "tme.dat");
    FILE* en = OpenOut(folder, utm ? "utm.en" : "tme.en");
    FILE* xy = OpenOut(folder, utm ? "utm.xy" : "tme.xy");
    FILE* cct = OpenOut(folder, utm ? "utm.cct" : "tme.cct");
    FILE* zen = utm ? OpenOut(folder, "utm.zen") : nullptr;
    WriteHeader(dat, utm ? "UTM" : "TME");
    CSequence seq;
    for (long i = 0; i < n; ++i)
    {
        double northing = std::trunc(seq.Next(1660000.0, 3310000.0) * 1000.0) / 1000.0;
        double easting = utm ? seq.Next(160000.0, 340000.0) : seq.Next(250000.0, 750000.0);
        easting = std::trunc(easting * 1000.0) / 1000.0;
        WriteExtras(dat, i);
        std::fprintf(dat, utm ? "%.3f %.3f 14 " : "%.3f %.3f 99 30 ", northing, easting);
        WriteStation(dat, i);
        std::fprintf(en, "%.3f %.3f\n", easting, northing);
        std::fprintf(cct, "%.3f %.3f 0 0\n", easting, northing);
        std::fprintf(xy, "%.3f %.3f\n", easting - 500000.0, northing);
        if (zen != nullptr)
            std::fprintf(zen, "14n %.3f %.3f\n", easting, northing);
    }
    std::fclose(dat);
    std::fclose(en);
    std::fclose(xy);
    std::fclose(cct);
    if (zen != nullptr)
        std::fclose(zen);
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "Uso: rumbex-bench-data N CARPETA\n");
        return 2;
    }
    const long n = std::strtol(argv[1], nullptr, 10);
    const std::string folder = argv[2];
    MakeGeo(folder, n);
    MakeGrid(folder, n, true);
    MakeGrid(folder, n, false);
    return 0;
}
