#include "rumbex/core/InputValidation.h"

#include "rumbex/core/ConversionKind.h"
#include "tests/validators/TestAngles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The six converter inputs, in CConverterInputs' order. A value that must not be written is
// expected to keep kUntouched.
enum Out
{
    Northing,
    Easting,
    InitialMeridian,
    FinalMeridian,
    Latitude,
    Longitude,
    ChosenZone,
    OutCount
};
const char* const kOutNames[OutCount] = {"northing",      "easting",  "initialMeridian",
                                         "finalMeridian", "latitude", "longitude",
                                         "chosenZone"};
constexpr double kUntouched = -777.0;

// What a row expects written: metres for northing and easting, degrees for the angles, the
// chosen zone's number.
struct Written
{
    Out out;
    double value;
};

struct Row
{
    const char* name;
    int kind;
    std::vector<std::string> inputs; // m_strInput[0..3]
    std::string finalZone;
    std::string message;
    std::vector<Written> written;
    std::string inputFile = "entrada.dat";
    std::string outputFile = "salida.dat";
};

const double kLat = 19.0 + 25.0 / 60.0 + 30.5 / 3600.0;
const double kLon = 99.0 + 7.0 / 60.0 + 45.25 / 3600.0;

void RunRows(const std::vector<Row>& rows, bool fileMode)
{
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        CInputValues values{g_kinds[row.kind]};
        values.bProcessFile = fileMode ? 1 : 0;
        for (size_t i = 0; i < row.inputs.size(); ++i)
            values.strInput[i] = CString(row.inputs[i]);
        values.strFinal = CString(row.finalZone);
        values.strInputFile = CString(row.inputFile);
        values.strOutputFile = CString(row.outputFile);
        const CInputValues before = values;

        CConverterInputs in{kUntouched, kUntouched, kUntouched, kUntouched,
                            kUntouched, kUntouched, kUntouched};
        const CString message = ValidateInput(values, in, kDegreesPerRadian);
        const double out[OutCount] = {in.dNorthing,      in.dEasting,  in.dInitialMeridian,
                                      in.dFinalMeridian, in.dLatitude, in.dLongitude,
                                      in.dChosenZone};

        EXPECT_EQ(message.str(), row.message);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(values.strInput[i], before.strInput[i]);
        EXPECT_EQ(values.strFinal, before.strFinal);

        for (int o = 0; o < OutCount; ++o)
        {
            SCOPED_TRACE(kOutNames[o]);
            double expected = kUntouched;
            bool metres = o == Northing || o == Easting || o == ChosenZone;
            for (const Written& w : row.written)
                if (w.out == o)
                    expected = metres ? w.value : Radians(w.value);
            if (expected == kUntouched || metres)
                EXPECT_EQ(out[o], expected);
            else
                EXPECT_DOUBLE_EQ(out[o], expected);
        }
    }
}

const char* const kLatText = "19 25 30.5";
const char* const kLonText = "99 7 45.25";
const char* const kN = "2147874.307";
const char* const kE = "486432.821";
} // namespace

TEST(ValidateInput, SinglePointExaminesAndWritesWhatEachKindNeeds)
{
    // "junk" marks a field the kind must not look at.
    const std::vector<Row> rows = {
        {"geodetic to UTM ignores the input grid and takes a chosen zone as its number",
         GeoToUtm,
         {kLatText, kLonText, "junk", " 13"},
         "junk",
         "",
         {{Latitude, kLat}, {Longitude, kLon}, {ChosenZone, 13.0}}},
        {"geodetic to UTM with no zone chosen",
         GeoToUtm,
         {kLatText, kLonText, "junk", ""},
         "junk",
         "",
         {{Latitude, kLat}, {Longitude, kLon}, {ChosenZone, 0.0}}},
        {"geodetic to TME ignores the input grid",
         GeoToTme,
         {kLatText, kLonText, "junk", "99 30"},
         "junk",
         "",
         {{Latitude, kLat}, {Longitude, kLon}, {FinalMeridian, 99.5}}},
        {"TME to geodetic ignores the output grid",
         TmeToGeo,
         {kN, kE, "99 30", "junk"},
         "junk",
         "",
         {{Northing, 2147874.307}, {Easting, 486432.821}, {InitialMeridian, 99.5}}},
        {"TME to UTM with blanks for the chosen zone: none",
         TmeToUtm,
         {kN, kE, "99 30", "  "},
         "junk",
         "",
         {{Northing, 2147874.307},
          {Easting, 486432.821},
          {InitialMeridian, 99.5},
          {ChosenZone, 0.0}}},
        {"TME to TME",
         TmeToTme,
         {kN, kE, "99 30", "102 0"},
         "junk",
         "",
         {{Northing, 2147874.307},
          {Easting, 486432.821},
          {InitialMeridian, 99.5},
          {FinalMeridian, 102.0}}},
        {"UTM to geodetic takes a zone",
         UtmToGeo,
         {kN, kE, "14", "junk"},
         "junk",
         "",
         {{Northing, 2147874.307}, {Easting, 486432.821}, {InitialMeridian, 99.0}}},
        {"UTM to TME: zone in, meridian out",
         UtmToTme,
         {kN, kE, "14", "99 30"},
         "junk",
         "",
         {{Northing, 2147874.307},
          {Easting, 486432.821},
          {InitialMeridian, 99.0},
          {FinalMeridian, 99.5}}},
        {"zone change: zones in and out",
         UtmZoneChange,
         {kN, kE, "14", "15"},
         "junk",
         "",
         {{Northing, 2147874.307},
          {Easting, 486432.821},
          {InitialMeridian, 99.0},
          {FinalMeridian, 93.0}}},
        {"a point west of its grid's false origin: a negative easting",
         TmeToGeo,
         {kN, "-118260.622", "99 0", "junk"},
         "junk",
         "",
         {{Northing, 2147874.307}, {Easting, -118260.622}, {InitialMeridian, 99.0}}},
        {"a point at the pole and at the farthest easting of its grid",
         UtmToGeo,
         {"9997964.942", "10497964.942", "14", ""},
         "",
         "",
         {{Northing, 9997964.942}, {Easting, 10497964.942}, {InitialMeridian, 99.0}}},
        {"a TME point at the pole and at the farthest easting west",
         TmeToUtm,
         {"10001965.729", "-9501965.729", "99 0", ""},
         "",
         "",
         {{Northing, 10001965.729},
          {Easting, -9501965.729},
          {InitialMeridian, 99.0},
          {ChosenZone, 0.0}}},
    };
    RunRows(rows, false);
}

TEST(ValidateInput, SinglePointReportsOnlyTheFirstFault)
{
    // Checks that passed before the fault keep what they stored; the rest store nothing.
    const std::vector<Row> rows = {
        {"bad northing hides a bad meridian",
         TmeToUtm,
         {"12a", "x", "junk", ""},
         "",
         "El Norte no debe incluir letras, solo números",
         {}},
        {"bad easting after a good northing",
         UtmToGeo,
         {kN, "1x5", "junk", ""},
         "",
         "El Este no debe incluir letras, solo números",
         {{Northing, 2147874.307}}},
        {"empty northing: a coordinate left out, not the equator",
         UtmToGeo,
         {"", "", "14", ""},
         "",
         "Falta indicar el Norte",
         {}},
        {"empty easting",
         TmeToTme,
         {kN, "  ", "99 0", "99 0"},
         "",
         "Falta indicar el Este",
         {{Northing, 2147874.307}}},
        {"UTM northing a millimetre past the pole",
         UtmToGeo,
         {"9997964.943", kE, "14", ""},
         "",
         "El Norte debe estar entre 0 y 9997964.942 metros",
         {}},
        {"TME northing a millimetre past the pole",
         TmeToGeo,
         {"10001965.730", kE, "99 0", ""},
         "",
         "El Norte debe estar entre 0 y 10001965.729 metros",
         {}},
        {"UTM easting beyond the grid, hiding a bad zone",
         UtmZoneChange,
         {kN, "10497964.943", "17", "13"},
         "",
         "El Este debe estar entre -9497964.942 y 10497964.942 metros",
         {{Northing, 2147874.307}}},
        {"TME easting beyond the grid, west",
         TmeToGeo,
         {kN, "-9501965.730", "99 0", ""},
         "",
         "El Este debe estar entre -9501965.729 y 10501965.729 metros",
         {{Northing, 2147874.307}}},
        {"bad latitude",
         GeoToUtm,
         {"19 25", kLonText, "", ""},
         "",
         "La Latitud debe incluir grados, minutos y segundos",
         {}},
        {"bad longitude after a good latitude",
         GeoToTme,
         {kLatText, "99 x 0", "", "bad"},
         "",
         "La Longitud no debe incluir letras en los minutos, solo números",
         {{Latitude, kLat}}},
        {"a zone where a meridian belongs",
         TmeToGeo,
         {kN, kE, "14", ""},
         "",
         "La longitud del meridiano central inicial debe estar entre los 85 y 120 grados",
         {{Northing, 2147874.307}, {Easting, 486432.821}}},
        {"input zone out of range",
         UtmToTme,
         {kN, kE, "10", "bad"},
         "",
         "El rango de la zona UTM inicial es de 11 a 16",
         {{Northing, 2147874.307}, {Easting, 486432.821}}},
        {"output meridian missing",
         TmeToTme,
         {kN, kE, "99 30", ""},
         "99 30",
         "El Meridiano Central final solo debe incluir grados y minutos",
         {{Northing, 2147874.307}, {Easting, 486432.821}, {InitialMeridian, 99.5}}},
        {"chosen zone out of range, after a good point: the zone change's message",
         TmeToUtm,
         {kN, kE, "99 30", "17"},
         "",
         "El rango de la zona UTM final es de 11 a 16",
         {{Northing, 2147874.307}, {Easting, 486432.821}, {InitialMeridian, 99.5}}},
        {"output zone missing, whatever the file-mode field holds",
         UtmZoneChange,
         {kN, kE, "14", ""},
         "15",
         "Falta indicar la zona UTM final",
         {{Northing, 2147874.307}, {Easting, 486432.821}, {InitialMeridian, 99.0}}},
        {"file names do not matter",
         GeoToUtm,
         {kLatText, kLonText, "", ""},
         "",
         "",
         {{Latitude, kLat}, {Longitude, kLon}, {ChosenZone, 0.0}},
         "",
         ""},
    };
    RunRows(rows, false);
}

TEST(ValidateInput, FileModeChecksTheFilesThenTheOutputGrid)
{
    const std::vector<std::string> junk = {"junk", "junk", "junk", "junk"};
    const std::vector<Row> rows = {
        {"both names empty",
         UtmZoneChange,
         junk,
         "",
         "No se ha especificado el archivo de entrada",
         {},
         "",
         ""},
        {"output name empty",
         GeoToUtm,
         junk,
         "",
         "No se ha especificado el archivo de salida",
         {},
         "entrada.dat",
         ""},
        {"names of spaces pass", GeoToUtm, junk, "", "", {{ChosenZone, 0.0}}, " ", " "},
        {"geodetic to UTM with no zone chosen", GeoToUtm, junk, "", "", {{ChosenZone, 0.0}}},
        {"TME to geodetic needs no grid", TmeToGeo, junk, "junk", "", {}},
        {"TME to UTM reads a chosen zone in the file-mode field",
         TmeToUtm,
         junk,
         "11",
         "",
         {{ChosenZone, 11.0}}},
        {"geodetic to UTM with letters for the chosen zone: the zone change's message",
         GeoToUtm,
         junk,
         "trece",
         "Falta indicar la zona UTM final",
         {}},
        {"TME to UTM with zone 10",
         TmeToUtm,
         junk,
         "10",
         "El rango de la zona UTM final es de 11 a 16",
         {}},
        {"UTM to geodetic needs no grid", UtmToGeo, junk, "junk", "", {}},
        {"geodetic to TME reads the file-mode field",
         GeoToTme,
         junk,
         "99 30",
         "",
         {{FinalMeridian, 99.5}}},
        {"TME to TME with no meridian",
         TmeToTme,
         junk,
         "",
         "El Meridiano Central final solo debe incluir grados y minutos",
         {}},
        {"UTM to TME ignores the point's output field",
         UtmToTme,
         {"", "", "", "bad"},
         "120 59",
         "",
         {{FinalMeridian, 120.0 + 59.0 / 60.0}}},
        {"zone change with no zone",
         UtmZoneChange,
         junk,
         "",
         "Falta indicar la zona UTM final",
         {}},
        {"zone change", UtmZoneChange, {"", "", "", "11"}, "16", "", {{FinalMeridian, 87.0}}},
    };
    RunRows(rows, true);
}
