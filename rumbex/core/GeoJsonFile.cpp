// GeoJSON (RFC 7946) for GIS: a FeatureCollection of Point features at [longitude, latitude]
// in decimal degrees, west negative, with no "crs" member (the format's coordinates are WGS84,
// which the stations' ITRF92 meets to about a metre). Each feature's properties are the
// station, its converted values as the station file writes them and the input's extra columns.
// Comments and refused records are no features.

#include "rumbex/core/OutputFormats.h"
#include "rumbex/core/OutputText.h"

namespace
{
class CGeoJsonWriter final : public CRecordWriter
{
public:
    Fault WriteHeader(CTextFile& output, const CKindInfo& kind, const CRunHeader& header,
                      const CString& /*strInputFile*/) override
    {
        m_names = ValueNamesOf(kind);
        m_extraColumns.clear();
        for (const CString& name : header.extraColumns)
        {
            std::string utf8;
            AppendInputText(utf8, name);
            m_extraColumns.push_back(std::move(utf8));
        }
        m_bFirst = true;
        m_out = "{\"type\": \"FeatureCollection\", \"features\": [";
        return WriteDocumentHeader(output, m_out);
    }

    Fault WriteRecord(CTextFile& output, const CSourceLine& line, const CPointValues& values,
                      double dLatitude, double dLongitude, const CPointGrid& /*at*/) override
    {
        m_out = m_bFirst ? "\n" : ",\n";
        m_bFirst = false;
        m_out += "{\"type\": \"Feature\", \"geometry\": {\"type\": \"Point\", \"coordinates\": [";
        AppendDegrees(m_out, dLongitude, true);
        m_out += ", ";
        AppendDegrees(m_out, dLatitude, false);
        m_out += "]}, \"properties\": {";
        AppendProperty(kStationName, InputUtf8(line.strStation), false);
        AppendProperty(m_names.pszNorth, Unpadded(values.strNorth), true);
        AppendProperty(m_names.pszEast, Unpadded(values.strEast), true);
        if (m_names.pszZone)
            AppendProperty(m_names.pszZone, Unpadded(values.strZone), true);
        for (size_t i = 0; i < m_extraColumns.size() && i < line.extras.size(); ++i)
        {
            m_out += ", ";
            AppendJsonString(m_out, m_extraColumns[i]);
            m_out += ": ";
            AppendJsonString(m_out, InputUtf8(line.extras[i]));
        }
        m_out += "}}";
        return WriteDocumentText(output, m_out);
    }

    Fault WriteOther(CTextFile& /*output*/, const CSourceLine& /*line*/) override
    {
        return std::nullopt;
    }

    Fault WriteEnd(CTextFile& output) override
    {
        m_out = m_bFirst ? "]}\n" : "\n]}\n";
        return WriteDocumentText(output, m_out);
    }

private:
    const std::string& InputUtf8(const CString& text)
    {
        m_utf8.clear();
        AppendInputText(m_utf8, text);
        return m_utf8;
    }

    // "name": "value", the name one of the program's own; after a comma unless it is the first.
    void AppendProperty(const char* pszName, std::string_view utf8, bool bComma)
    {
        if (bComma)
            m_out += ", ";
        std::string name;
        AppendProgramText(name, pszName);
        AppendJsonString(m_out, name);
        m_out += ": ";
        AppendJsonString(m_out, utf8);
    }

    CValueNames m_names{};
    std::vector<std::string> m_extraColumns; // in UTF-8
    bool m_bFirst = true;
    std::string m_out;
    std::string m_utf8;
};
} // namespace

std::unique_ptr<CRecordWriter> MakeGeoJsonWriter()
{
    return std::make_unique<CGeoJsonWriter>();
}
