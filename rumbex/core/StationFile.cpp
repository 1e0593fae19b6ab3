#include "rumbex/core/StationFile.h"

#include "engine/CoordConverter.h"
#include "rumbex/core/FileErrors.h"
#include "rumbex/core/FileRun.h"
#include "rumbex/core/RunConversion.h"
#include "rumbex/core/StationRecord.h"

namespace
{
class CStationReader final : public CRecordReader
{
public:
    explicit CStationReader(double degreesPerRadian) : m_dDegreesPerRadian(degreesPerRadian) {}

    Fault ReadHeader(CTextFile& input, const CKindInfo& kind, CRunHeader& header) override
    {
        Fault fault = FaultOf(
            ::ReadHeader(input, kind, header.strProject, header.strDate, header.projection));
        m_projection = header.projection;
        return fault;
    }

    bool ReadLine(CTextFile& input, CSourceLine& line, CConverterInputs& in) override
    {
        // Headings are the station file's own and go nowhere.
        do
        {
            if (!input.ReadLine(line.strLine))
                return false;
            RemoveNewline(line.strLine);
            line.kind = ClassifyBodyLine(line.strLine);
        } while (line.kind == BodyLine::Heading);
        ReadBodyLine(line, in);
        return true;
    }

    FileProjection Projection() const { return m_projection; }

    // A record or comment of the body, without its newline, in line.strLine and classified:
    // a record's values into in, its station's name into line.strStation.
    void ReadBodyLine(CSourceLine& line, CConverterInputs& in) const
    {
        line.strReason.Empty();
        if (line.kind == BodyLine::Comment)
        {
            line.bValid = false;
            line.strStation.Empty();
            return;
        }
        line.bValid = ReadStationRecord(line.strLine, m_projection, line.strStation, in.dNorthing,
                                        in.dEasting, in.dInitialMeridian, in.dLatitude,
                                        in.dLongitude, m_dDegreesPerRadian, &line.strReason) != 0;
    }

    void SetProjection(FileProjection projection) { m_projection = projection; }

private:
    double m_dDegreesPerRadian;
    FileProjection m_projection = FileProjection::Geo;
};

class CStationWriter final : public CRecordWriter
{
public:
    Fault WriteHeader(CTextFile& output, const CKindInfo& kind, const CRunHeader& header,
                      const CString& strInputFile) override
    {
        return FaultOf(
            ::WriteHeader(output, kind, header.strProject, header.strDate, strInputFile));
    }

    Fault WriteRecord(CTextFile& output, const CSourceLine& line, const CPointValues& values,
                      double /*dLatitude*/, double /*dLongitude*/,
                      const CPointGrid& /*at*/) override
    {
        ComposeRecordLine(m_strOut, values, line.strStation);
        return WriteOut(output);
    }

    Fault WriteConverted(CTextFile& output, const CSourceLine& line, const CFileRun& run,
                         const CConverterInputs& /*in*/, const CCoordConverter& converter) override
    {
        // Straight into the file's buffer while it has room for the longest such line.
        if (char* first = output.BeginWrite(
                ConvertedTextRoom(run.kind, converter, run.strFinal, line.strStation)))
        {
            output.EndWrite(ComposeConvertedText(first, run.kind, converter, run.strFinal,
                                                 line.strStation, CTextFile::kLineEnd));
            return std::nullopt;
        }
        ComposeConvertedLine(m_strOut.str(), run.kind, converter, run.strFinal, line.strStation);
        if (!output.Write(m_strOut))
            return CString(kWriteOutputMessage);
        return std::nullopt;
    }

    Fault WriteOther(CTextFile& output, const CSourceLine& line) override
    {
        ComposeCommentLine(m_strOut, line.strLine);
        return WriteOut(output);
    }

    Fault WriteEnd(CTextFile& /*output*/) override { return std::nullopt; }

private:
    Fault WriteOut(CTextFile& output)
    {
        m_strOut.str() += '\n';
        if (!output.Write(m_strOut))
            return CString(kWriteOutputMessage);
        return std::nullopt;
    }

    // The line being written, which keeps its storage from one line to the next.
    CString m_strOut;
};
} // namespace

CStationChunkConverter::CStationChunkConverter(const CRecordReader& reader, const CFileRun& run,
                                               double degreesPerRadian)
    : m_run(run), m_dDegreesPerRadian(degreesPerRadian),
      m_projection(dynamic_cast<const CStationReader&>(reader).Projection())
{
}

void CStationChunkConverter::Convert(CCoordConverter& converter, std::string_view lines,
                                     std::string& strOut, CFileRunCounts& counts)
{
    // The reader's and the writer's own steps, on lines already read: one station reader, with
    // the projection of the run's header, and the writer's composing of each line.
    CStationReader reader(m_dDegreesPerRadian);
    reader.SetProjection(m_projection);
    // The angle texts go straight into the lines; the chunk's converter is its own.
    converter.m_bAngleTexts = false;
    CConverterInputs in;
    in.dFinalMeridian = m_run.dFinalMeridian;
    in.dChosenZone = m_run.dChosenZone;
    while (!lines.empty())
    {
        const size_t nEnd = lines.find('\n');
        const size_t nLength = nEnd == std::string_view::npos ? lines.size() : nEnd;
        m_line.strLine.str().assign(lines.data(), nLength);
        lines.remove_prefix(nEnd == std::string_view::npos ? nLength : nLength + 1);
        m_line.kind = ClassifyBodyLine(m_line.strLine);
        reader.ReadBodyLine(m_line, in);
        if (m_line.bValid)
        {
            RunConversion(converter, m_run.kind, in);
            // Straight onto the chunk's output; its "\n" becomes the file's line end when the
            // chunk is written.
            const size_t nAt = strOut.size();
            strOut.resize(
                nAt + ConvertedTextRoom(m_run.kind, converter, m_run.strFinal, m_line.strStation));
            const char* end = ComposeConvertedText(strOut.data() + nAt, m_run.kind, converter,
                                                   m_run.strFinal, m_line.strStation, "\n");
            strOut.resize(static_cast<size_t>(end - strOut.data()));
            ++counts.nConverted;
        }
        else
        {
            ComposeCommentLine(m_strOut, m_line.strLine);
            strOut += m_strOut.str();
            strOut += '\n';
            ++(m_line.kind == BodyLine::Comment ? counts.nCopied : counts.nInvalid);
        }
    }
}

bool IsStationPair(const CRecordReader& reader, const CRecordWriter& writer)
{
    return dynamic_cast<const CStationReader*>(&reader) != nullptr &&
           dynamic_cast<const CStationWriter*>(&writer) != nullptr;
}

std::unique_ptr<CRecordReader> MakeStationReader(double degreesPerRadian)
{
    return std::make_unique<CStationReader>(degreesPerRadian);
}

std::unique_ptr<CRecordWriter> MakeStationWriter()
{
    return std::make_unique<CStationWriter>();
}
