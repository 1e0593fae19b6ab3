// CSV for people and spreadsheets: UTF-8 with a byte-order mark (which tells Excel the
// encoding, so accents show right), commas, a decimal point and CR LF, a header row. Every
// record and every comment of the input is a row: a refused record says why in its last
// column, a comment goes there whole.

#include "rumbex/core/FileErrors.h"
#include "rumbex/core/OutputFormats.h"
#include "rumbex/core/OutputText.h"

namespace
{
const char kObservation[] = "Observación";

class CCsvWriter final : public CRecordWriter
{
public:
    Fault WriteHeader(CTextFile& output, const CKindInfo& kind, const CRunHeader& header,
                      const CString& /*strInputFile*/) override
    {
        m_names = ValueNamesOf(kind);
        m_nExtras = header.extraColumns.size();
        m_out = "\xEF\xBB\xBF";
        AppendName(kStationName);
        if (m_names.pszZone)
        {
            AppendName(m_names.pszNorth);
            AppendName(m_names.pszEast);
            AppendName(m_names.pszZone);
        }
        AppendName(kLatitudeName);
        AppendName(kLongitudeName);
        if (!m_names.pszZone)
        {
            AppendName(m_names.pszNorth);
            AppendName(m_names.pszEast);
        }
        for (const CString& name : header.extraColumns)
        {
            AppendText(name);
            m_out += ',';
        }
        AppendProgramText(m_out, kObservation);
        return WriteRow(output, kWriteHeaderMessage);
    }

    Fault WriteRecord(CTextFile& output, const CSourceLine& line, const CPointValues& values,
                      double dLatitude, double dLongitude) override
    {
        m_out.clear();
        AppendText(line.strStation);
        m_out += ',';
        if (values.bZone)
        {
            AppendValues(values);
            AppendCsvField(m_out, Unpadded(values.strZone));
            m_out += ',';
        }
        AppendDegrees(m_out, dLatitude, false);
        m_out += ',';
        AppendDegrees(m_out, dLongitude, true);
        m_out += ',';
        if (!values.bZone)
            AppendValues(values);
        AppendExtras(line);
        return WriteRow(output);
    }

    Fault WriteOther(CTextFile& output, const CSourceLine& line) override
    {
        m_out.clear();
        if (line.kind == BodyLine::Record)
            AppendText(line.strStation);
        // The cells of values that a refused record or a comment has none of.
        m_out.append(m_names.pszZone ? 6 : 5, ',');
        AppendExtras(line);
        if (line.kind == BodyLine::Record)
            AppendProgramText(m_out, line.strReason.str());
        else
            AppendText(line.strLine);
        return WriteRow(output);
    }

    Fault WriteEnd(CTextFile& /*output*/) override { return std::nullopt; }

private:
    void AppendName(const char* pszName)
    {
        AppendProgramText(m_out, pszName);
        m_out += ',';
    }

    void AppendText(const CString& text)
    {
        m_utf8.clear();
        AppendInputText(m_utf8, text);
        AppendCsvField(m_out, m_utf8);
    }

    void AppendValues(const CPointValues& values)
    {
        AppendCsvField(m_out, Unpadded(values.strNorth));
        m_out += ',';
        AppendCsvField(m_out, Unpadded(values.strEast));
        m_out += ',';
    }

    // The input's extra columns, each followed by its comma; a line with fewer gets empty
    // cells, so that every row has the header's columns.
    void AppendExtras(const CSourceLine& line)
    {
        for (size_t i = 0; i < m_nExtras; ++i)
        {
            if (i < line.extras.size())
                AppendText(line.extras[i]);
            m_out += ',';
        }
    }

    Fault WriteRow(CTextFile& output, const char* pszMessage = kWriteOutputMessage)
    {
        m_out += "\r\n";
        if (!output.WriteExact(m_out))
            return CString(pszMessage);
        return std::nullopt;
    }

    CValueNames m_names{};
    size_t m_nExtras = 0;
    std::string m_out;  // the row being written
    std::string m_utf8; // a field in UTF-8, before it is quoted
};
} // namespace

std::unique_ptr<CRecordWriter> MakeCsvWriter()
{
    return std::make_unique<CCsvWriter>();
}
