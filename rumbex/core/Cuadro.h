#pragma once
// The cuadro de construcción of a polygon of stations: a row per side (EST, PV, RUMBO,
// DISTANCIA, and the vertex PV with its coordinates Y and X), the superficie and the perímetro.
// The polygon runs through the vertices in order and closes back to the first.
//
// On a grid (UTM in one zone, or TME) the rumbos are grid bearings, the distances grid distances
// and the superficie the shoelace sum of the grid coordinates; the geodesic superficie and
// perímetro of the same vertices on GRS80 follow. For geodetic vertices the rumbos are the
// geodesics' azimuths at EST, the distances theirs, and the superficie only the geodesic one.
// Nothing is refused that can be computed: a polygon whose sides cross is computed and flagged.
//
//   CCuadroInput input{CuadroGrid::Tme, vertices};
//   CCuadro cuadro;
//   const CString message = MakeCuadro(input, cuadro);   // empty: made
//   lines = CuadroLines(cuadro);

#include "engine/TmSeries.h"
#include "platform/text/CString.h"

#include <vector>

enum class CuadroGrid
{
    Utm, // northings and eastings of one zone
    Tme, // northings and eastings on one central meridian
    Geo  // latitudes and longitudes
};

struct CCuadroVertex
{
    CString strName;      // the station's name, possibly empty
    CGridPoint grid;      // metres; read on a grid only
    CGeoPoint geo;        // radians, longitude west positive
    double dGridMeridian; // the grid's central meridian, radians west: one for all vertices
    bool bHeight = false; // a height above the ellipsoid was read for the vertex
    double dHeight = 0.0; // metres
};

struct CCuadroInput
{
    CuadroGrid kind;
    std::vector<CCuadroVertex> vertices;
    // The input has a height column: on a grid, each side then gains its ground distance.
    bool bHeights = false;
};

// A side from EST to PV, and PV's coordinates, all as shown.
struct CCuadroSide
{
    CString strFrom;     // EST
    CString strTo;       // PV, also the V of the row
    CString strRumbo;    // "N 45°30'12.34\" E"
    CString strDistance; // metres, 3 decimals
    CString strY;        // the northing, or the latitude "g m s.sssss"
    CString strX;        // the easting, or the longitude
    double dAzimuth;     // radians clockwise from (grid or true) north, 0 to 2 pi
    double dDistance;    // metres
    // On a grid with heights: the grid distance over the side's combined factor, and its text.
    double dGroundDistance = 0.0;
    CString strGroundDistance;
};

struct CCuadro
{
    CuadroGrid kind = CuadroGrid::Tme;
    std::vector<CCuadroSide> sides;
    double dArea = 0.0;      // grid, m², always positive; none for geodetic vertices
    double dPerimeter = 0.0; // grid, m
    double dGeodesicArea = 0.0;
    double dGeodesicPerimeter = 0.0;
    bool bCrossing = false; // two sides that are not neighbours meet
    // Ground distances: a grid input with a height column whose every vertex has a height. A
    // vertex without one leaves them out, and the note says which.
    bool bGround = false;
    double dGroundPerimeter = 0.0;
    CString strGroundNote;
};

// An empty text when the cuadro is made, else the message of what stops it: fewer than three
// vertices, a vertex that repeats the one before it, vertices of several zones or meridians. A
// last vertex that repeats the first only closes the polygon, and is taken as closing it.
// On a grid with heights each side's combined factor is the Transverse Mercator scale factor by
// Simpson's rule over its ends and midpoint, (k1 + 4 km + k2) / 6, times the elevation factor
// R / (R + h) of the ends' mean height at their mean latitude.
CString MakeCuadro(const CCuadroInput& input, CCuadro& cuadro);

// The table as text lines without line ends: the heading, a row per side (tab-separated), then
// the superficie and perímetro lines and, for a crossing polygon, its warning. With ground
// distances the column DISTANCIA TERRENO follows DISTANCIA, and the ground perímetro the grid's.
std::vector<CString> CuadroLines(const CCuadro& cuadro);

// "N 45°30'12.34\" E" of an azimuth in radians clockwise from north; "NORTE", "ESTE", "SUR" and
// "OESTE" for the azimuths that round to those directions.
CString RumboText(double azimuth);
// "1234567.890 m² (123-45-67.890 ha)": an area in square metres and in hectáreas, áreas and
// centiáreas, both from the one rounding to 0.001 m².
CString AreaText(double area);
// The grid of the vertices as a title names it: "TME, meridiano central 102 30", "UTM, zona 14"
// or "Geodésicas (GRS80)".
CString CuadroGridText(const CCuadroInput& input);
