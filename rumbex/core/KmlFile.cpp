// KML 2.2 for Google Earth: one Placemark for each converted station, at its decimal latitude
// and longitude (west negative), with a small table of its converted values. Comments and
// refused records have no place on a map; the run's counts still tell of them.

#include "rumbex/core/OutputFormats.h"
#include "rumbex/core/OutputText.h"

namespace
{
// KML's coordinates are WGS84; the stations' ITRF92 is written as it is.
const char kDatumNote[] = "Coordenadas ITRF92 escritas como WGS84: ambos marcos coinciden en "
                          "cerca de un metro, lo bastante para ver las estaciones, no para "
                          "replantearlas.";

class CKmlWriter final : public CRecordWriter
{
public:
    Fault WriteHeader(CTextFile& output, const CKindInfo& kind, const CRunHeader& header,
                      const CString& strInputFile) override
    {
        m_names = ValueNamesOf(kind);
        m_extraColumns.clear();
        for (const CString& name : header.extraColumns)
            m_extraColumns.push_back(Utf8Of(name));
        m_out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                "<kml xmlns=\"http://www.opengis.net/kml/2.2\">\n<Document>\n<name>";
        AppendXmlText(m_out, Utf8Of(FileNameOf(strInputFile)));
        m_out += "</name>\n<description>";
        m_utf8.clear();
        AppendProgramText(m_utf8, kDatumNote);
        AppendXmlText(m_out, m_utf8);
        m_out += "</description>\n";
        return WriteDocumentHeader(output, m_out);
    }

    Fault WriteRecord(CTextFile& output, const CSourceLine& line, const CPointValues& values,
                      double dLatitude, double dLongitude, const CPointGrid& /*at*/) override
    {
        m_out = "<Placemark>\n<name>";
        AppendXmlText(m_out, Utf8Of(line.strStation));
        m_out += "</name>\n<description>";
        // The table is HTML inside the XML text: escaped once for HTML, once more for XML.
        m_html = "<table>";
        AppendRow(m_names.pszNorth, Unpadded(values.strNorth));
        AppendRow(m_names.pszEast, Unpadded(values.strEast));
        if (m_names.pszZone)
            AppendRow(m_names.pszZone, Unpadded(values.strZone));
        for (size_t i = 0; i < m_extraColumns.size() && i < line.extras.size(); ++i)
            AppendRow(m_extraColumns[i], Utf8Of(line.extras[i]));
        m_html += "</table>";
        AppendXmlText(m_out, m_html);
        m_out += "</description>\n<Point><coordinates>";
        AppendDegrees(m_out, dLongitude, true);
        m_out += ',';
        AppendDegrees(m_out, dLatitude, false);
        m_out += "</coordinates></Point>\n</Placemark>\n";
        return WriteDocumentText(output, m_out);
    }

    Fault WriteOther(CTextFile& /*output*/, const CSourceLine& /*line*/) override
    {
        return std::nullopt;
    }

    Fault WriteEnd(CTextFile& output) override
    {
        m_out = "</Document>\n</kml>\n";
        return WriteDocumentText(output, m_out);
    }

private:
    // A text of the input or of the program, in UTF-8.
    const std::string& Utf8Of(const CString& text)
    {
        m_utf8.clear();
        AppendInputText(m_utf8, text);
        return m_utf8;
    }

    // A row is its label and its value, in the order the table shows them.
    // NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
    void AppendRow(std::string_view name, std::string_view utf8)
    {
        m_html += "<tr><td>";
        AppendXmlText(m_html, name);
        m_html += "</td><td>";
        AppendXmlText(m_html, utf8);
        m_html += "</td></tr>";
    }

    void AppendRow(const char* pszName, std::string_view value)
    {
        std::string name;
        AppendProgramText(name, pszName);
        AppendRow(name, value);
    }

    CValueNames m_names{};
    std::vector<std::string> m_extraColumns; // in UTF-8
    std::string m_out;
    std::string m_html;
    std::string m_utf8;
};
} // namespace

std::unique_ptr<CRecordWriter> MakeKmlWriter()
{
    return std::make_unique<CKmlWriter>();
}
