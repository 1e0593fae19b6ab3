// CSV for people and spreadsheets: UTF-8 with a byte-order mark (which tells Excel the
// encoding, so accents show right), commas, a decimal point and CR LF, a header row. Every
// record and every comment of the input is a row: a refused record says why in its last
// column, a comment goes there whole.

#include "engine/PointFactors.h"
#include "rumbex/core/DelimitedFile.h"
#include "rumbex/core/FileErrors.h"
#include "rumbex/core/OutputFormats.h"
#include "rumbex/core/OutputText.h"

namespace
{
const char kObservation[] = "Observación";
const char kRecordAfterReason[] = "; registro: ";
const char kScaleName[] = "Factor de escala";
const char kConvergenceName[] = "Convergencia";
const char kCombinedName[] = "Factor combinado";

class CCsvWriter final : public CRecordWriter
{
public:
    Fault WriteHeader(CTextFile& output, const CKindInfo& kind, const CRunHeader& header,
                      const CString& /*strInputFile*/) override
    {
        m_names = ValueNamesOf(kind);
        m_nExtras = header.extraColumns.size();
        m_nHeight = header.extraColumns.size();
        for (size_t i = 0; i < header.extraColumns.size() && m_nHeight == m_nExtras; ++i)
            if (IsHeightName(header.extraColumns[i]))
                m_nHeight = i;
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
        // The factors follow the values and come before the input's own columns.
        AppendName(kScaleName);
        AppendName(kConvergenceName);
        if (m_nHeight < m_nExtras)
            AppendName(kCombinedName);
        for (const CString& name : header.extraColumns)
        {
            AppendText(name);
            m_out += ',';
        }
        AppendProgramText(m_out, kObservation);
        if (Fault fault = WriteRow(output, kWriteHeaderMessage))
            return fault;
        return FlushHeader(output);
    }

    Fault WriteRecord(CTextFile& output, const CSourceLine& line, const CPointValues& values,
                      double dLatitude, double dLongitude, const CPointGrid& at) override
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
        AppendFactors(line, at);
        AppendExtras(line);
        return WriteRow(output);
    }

    Fault WriteOther(CTextFile& output, const CSourceLine& line) override
    {
        m_out.clear();
        if (line.kind == BodyLine::Record)
            AppendText(line.strStation);
        // The cells of values that a refused record or a comment has none of.
        m_out.append((m_names.pszZone ? 6 : 5) + (m_nHeight < m_nExtras ? 3 : 2), ',');
        AppendExtras(line);
        if (line.kind == BodyLine::Record)
        {
            // A reason may hold a comma ("letras, solo números"): it is a field like any other.
            // The record follows it as it was read, so that its values, which have no cells of
            // their own here, are not lost.
            m_utf8.clear();
            AppendProgramText(m_utf8, line.strReason.str());
            AppendProgramText(m_utf8, kRecordAfterReason);
            AppendInputText(m_utf8, line.strLine);
            AppendCsvField(m_out, m_utf8);
        }
        else
            AppendText(line.strLine);
        return WriteRow(output);
    }

    Fault WriteEnd(CTextFile& /*output*/) override { return std::nullopt; }

    bool TakesFactors() const override { return true; }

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

    // The scale factor and the convergence in decimal degrees and, for a record whose height is
    // a number, the combined factor; a record without one has that cell empty.
    void AppendFactors(const CSourceLine& line, const CPointGrid& at)
    {
        const CPointFactors factors = GridFactors(at.grid, at.point);
        m_out += FactorText(factors.dScale).str();
        m_out += ',';
        AppendDegrees(m_out, factors.dConvergence, false);
        m_out += ',';
        if (m_nHeight == m_nExtras)
            return;
        double height = 0.0;
        if (m_nHeight < line.extras.size() && ReadHeightCell(line.extras[m_nHeight], height))
            m_out += FactorText(factors.dScale * ElevationFactor(at.point.dLatitude, height)).str();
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
    size_t m_nHeight = 0; // the height column among the extras; m_nExtras when there is none
    std::string m_out;    // the row being written
    std::string m_utf8;   // a field in UTF-8, before it is quoted
};
} // namespace

std::unique_ptr<CRecordWriter> MakeCsvWriter()
{
    return std::make_unique<CCsvWriter>();
}
