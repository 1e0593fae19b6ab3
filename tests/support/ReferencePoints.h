#pragma once
// The shared table of reference points, tests/fixtures/points.tsv: one conversion a row, with
// the four point fields as typed and the results as the program shows them. A suite that uses
// it defines RUMBEX_FIXTURES, the fixtures folder.

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

struct CReferencePoint
{
    int nKind = -1;       // ConversionKind
    std::string input[4]; // V1 to V4, the point fields in dialog order
    std::string north;    // northing, or the latitude text
    std::string east;     // easting, or the longitude text
    std::string zone;     // the zone or meridian shown; empty for the kinds into geodetic
    std::string source;   // where the values come from
};

// Every row, in file order; comment lines begin with '#'. A table that cannot be read fails the
// test rather than leaving it nothing to check.
inline std::vector<CReferencePoint> ReferencePoints()
{
    std::vector<CReferencePoint> points;
    std::ifstream file(RUMBEX_FIXTURES "/points.tsv");
    std::string line;
    while (std::getline(file, line))
    {
        if (line.empty() || line[0] == '#')
            continue;
        std::vector<std::string> fields;
        std::istringstream row(line);
        for (std::string field; std::getline(row, field, '\t');)
            fields.push_back(field);
        EXPECT_EQ(fields.size(), 9u) << "a row of points.tsv: " << line;
        fields.resize(9);
        CReferencePoint point;
        point.nKind = std::stoi(fields[0]);
        for (int i = 0; i < 4; ++i)
            point.input[i] = fields[1 + i];
        point.north = fields[5];
        point.east = fields[6];
        point.zone = fields[7];
        point.source = fields[8];
        points.push_back(point);
    }
    EXPECT_FALSE(points.empty()) << "no rows in " RUMBEX_FIXTURES "/points.tsv";
    return points;
}
