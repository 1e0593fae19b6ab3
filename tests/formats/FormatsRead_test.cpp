// The KML, the GeoJSON and the cuadro's page read back by parsers that are not ours (Qt's XML
// stream reader and JSON document): well-formed, one placemark or feature for each converted
// station, named as the station file names it, at the latitude and longitude the station file
// holds.

#include "engine/CoordConverter.h"
#include "rumbex/core/CuadroFile.h"
#include "rumbex/core/FileRun.h"

#include "tests/support/Scratch.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QXmlStreamReader>

#include <sstream>
#include <string>
#include <vector>

namespace
{
const std::string kFormats = std::string(RUMBEX_FIXTURES) + "/formats/";

struct CStation
{
    std::string name; // UTF-8
    double dLatitude = 0.0;
    double dLongitude = 0.0; // degrees, west negative
};

// The valid records of a GEO station file, as the station file writes or reads them: six
// numbers, then the name after one delimiter. Comments, headings and refused records are left
// out, as the maps leave them.
std::vector<CStation> GeoStations(const std::string& text)
{
    std::vector<CStation> stations;
    std::istringstream in(text);
    std::string line;
    for (int i = 0; i < 3; ++i)
        std::getline(in, line);
    while (std::getline(in, line))
    {
        if (line.empty() || line[0] == '#' || line[0] == 'h')
            continue;
        std::istringstream fields(line);
        double v[6];
        for (double& value : v)
            fields >> value;
        if (v[2] >= 60.0)
            continue; // the refused record
        fields.get();
        CStation station;
        std::getline(fields, station.name);
        station.dLatitude = v[0] + v[1] / 60 + v[2] / 3600;
        station.dLongitude = -(v[3] + v[4] / 60 + v[5] / 3600);
        stations.push_back(station);
    }
    return stations;
}

std::vector<CStation> KmlStations(const std::string& bytes)
{
    std::vector<CStation> stations;
    QXmlStreamReader xml(QByteArray::fromStdString(bytes));
    while (!xml.atEnd())
    {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"Placemark")
            stations.emplace_back();
        else if (xml.name() == u"name" && !stations.empty())
            stations.back().name = xml.readElementText().toStdString();
        else if (xml.name() == u"coordinates")
        {
            const QStringList parts = xml.readElementText().split(u',');
            EXPECT_EQ(parts.size(), 2);
            stations.back().dLongitude = parts.value(0).toDouble();
            stations.back().dLatitude = parts.value(1).toDouble();
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return stations;
}

std::vector<CStation> GeoJsonStations(const std::string& bytes)
{
    QJsonParseError error{};
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray::fromStdString(bytes), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    EXPECT_EQ(document.object().value("type").toString(), "FeatureCollection");
    EXPECT_FALSE(document.object().contains("crs"));
    std::vector<CStation> stations;
    for (const QJsonValue feature : document.object().value("features").toArray())
    {
        const QJsonObject geometry = feature.toObject().value("geometry").toObject();
        EXPECT_EQ(geometry.value("type").toString(), "Point");
        const QJsonArray coordinates = geometry.value("coordinates").toArray();
        EXPECT_EQ(coordinates.size(), 2);
        CStation station;
        station.name =
            feature.toObject()
                .value("properties")
                .toObject()
                .value(QString::fromUtf8("Estaci\xC3\xB3n")) // sources are compiled to Windows-1252
                .toString()
                .toStdString();
        station.dLongitude = coordinates.at(0).toDouble();
        station.dLatitude = coordinates.at(1).toDouble();
        stations.push_back(station);
    }
    return stations;
}

// The station file's names are Windows-1252 or UTF-8, as typed; the maps' are UTF-8, with the
// control characters XML forbids left out of the KML.
std::string Utf8Name(const std::string& name, bool bXml)
{
    std::string utf8 = name == "Pe\xF1"
                               "a, Cerro"
                           ? "Pe\xC3\xB1"
                             "a, Cerro"
                           : name;
    if (bXml)
        std::erase_if(utf8, [](char ch) { return ch == '\x01' || ch == '\x1F'; });
    return utf8;
}

void ExpectSameStations(const std::vector<CStation>& read, const std::vector<CStation>& expected,
                        double dTolerance, bool bXml, const char* what)
{
    ASSERT_EQ(read.size(), expected.size()) << what;
    for (size_t i = 0; i < read.size(); ++i)
    {
        EXPECT_EQ(read[i].name, Utf8Name(expected[i].name, bXml)) << what << " " << i;
        EXPECT_NEAR(read[i].dLatitude, expected[i].dLatitude, dTolerance) << what << " " << i;
        EXPECT_NEAR(read[i].dLongitude, expected[i].dLongitude, dTolerance) << what << " " << i;
    }
}

using FormatsReadTest = ScratchTest;

// Nine decimals of a degree are kept to half their last digit; the station file's seconds to
// half of their fifth decimal (1.4e-9 degrees).
TEST_F(FormatsReadTest, MapsHoldTheStationFilesPoints)
{
    // Geodetic input: the maps' points are the input's.
    const std::vector<CStation> input = GeoStations(Load(kFormats + "geo.dat"));
    ASSERT_EQ(input.size(), 4u);
    ExpectSameStations(KmlStations(Load(kFormats + "geo-utm.kml")), input, 6e-10, true,
                       "geo-utm.kml");
    ExpectSameStations(GeoJsonStations(Load(kFormats + "geo-utm.geojson")), input, 6e-10, false,
                       "geo-utm.geojson");

    // Grid input: the maps' points are those the station file of the same run holds.
    CCoordConverter converter;
    CFileRun run{g_kinds[UtmToGeo]};
    run.strInputFile = kFormats + "utm.dat";
    run.strOutputFile = "utm-geo.dat";
    ASSERT_EQ(RunFile(converter, run, [](const CString&) {}), FileRunEnd::Completed);
    const std::vector<CStation> converted = GeoStations(Load("utm-geo.dat"));
    ExpectSameStations(KmlStations(Load(kFormats + "utm-geo.kml")), converted, 2e-9, true,
                       "utm-geo.kml");
    ExpectSameStations(GeoJsonStations(Load(kFormats + "utm-geo.geojson")), converted, 2e-9, false,
                       "utm-geo.geojson");
}
} // namespace

namespace
{
// The cuadro's page of a real parcel read by Qt's XML reader: the whole page is well-formed, its
// drawing is an SVG polygon of the eight vertices, and each vertex is named once beside it.
TEST(CuadroPageRead, APageOfEightVerticesIsWellFormedWithItsDrawing)
{
    CCuadroRead read;
    read.strInputFile = std::string(RUMBEX_FIXTURES) + "/parcela-tme.dat";
    CCuadroSource source;
    ASSERT_FALSE(ReadCuadroSource(read, source));
    CCuadro cuadro;
    ASSERT_TRUE(MakeCuadro(source.input, cuadro).IsEmpty());
    QXmlStreamReader xml(QByteArray::fromStdString(CuadroHtml(source, cuadro)));
    int nPolygonPoints = 0;
    std::vector<std::string> names;
    bool bInSvg = false;
    while (!xml.atEnd())
    {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"svg")
            bInSvg = true;
        else if (bInSvg && xml.name() == u"polygon" && xml.attributes().value("fill") == u"#eef3ee")
            nPolygonPoints =
                static_cast<int>(xml.attributes().value("points").toString().split(' ').size());
        else if (bInSvg && xml.name() == u"text" && xml.attributes().value("class") == u"v")
            names.push_back(xml.readElementText().toStdString());
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_TRUE(bInSvg);
    EXPECT_EQ(nPolygonPoints, 8);
    EXPECT_EQ(names, (std::vector<std::string>{"V1", "V2", "V3", "V4", "V5", "V6", "V7", "V8"}));
}
} // namespace
