#include "rumbex/core/StationFile.h"

#include "engine/CoordConverter.h"
#include "rumbex/core/FileErrors.h"
#include "rumbex/core/FileRun.h"
#include "rumbex/core/RunConversion.h"
#include "rumbex/core/StationRecord.h"

#include <algorithm>
#include <cstring>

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

void CStationChunkConverter::Convert(CCoordConverter& converter, std::string& lines,
                                     CGrowingText& out, CFileRunCounts& counts)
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
    char* next = lines.data();
    char* const last = next + lines.size();
    while (next != last)
    {
        // The line in place, ended by a NUL where its newline was (the string's own NUL follows
        // a last line without one), as the one pass reads a line.
        char* const first = next;
        auto* end = static_cast<char*>(std::memchr(first, '\n', static_cast<size_t>(last - first)));
        next = end ? end + 1 : last;
        if (!end)
            end = last;
        *end = '\0';
        const std::string_view text(first, static_cast<size_t>(end - first));
        std::string_view name;
        const bool bPlain =
            !text.empty() && text.front() != '#' &&
            ReadPlainRecord(text, m_projection, name, in.dNorthing, in.dEasting,
                            in.dInitialMeridian, in.dLatitude, in.dLongitude, m_dDegreesPerRadian);
        if (bPlain)
            m_line.strStation.str().assign(name);
        else
        {
            // A comment, or a record only the whole reader settles: read from a copy, as a line
            // of the file on one thread is.
            m_line.strLine.str().assign(text);
            m_line.kind = ClassifyBodyLine(m_line.strLine);
            reader.ReadBodyLine(m_line, in);
        }
        if (bPlain || m_line.bValid)
        {
            RunConversion(converter, m_run.kind, in);
            // Straight onto the chunk's output; its "\n" becomes the file's line end when the
            // chunk is written.
            out.Extend(ComposeConvertedText(
                out.Room(
                    ConvertedTextRoom(m_run.kind, converter, m_run.strFinal, m_line.strStation)),
                m_run.kind, converter, m_run.strFinal, m_line.strStation, "\n"));
            ++counts.nConverted;
        }
        else
        {
            ComposeCommentLine(m_strOut, m_line.strLine);
            m_strOut.str() += '\n';
            out.Append(m_strOut.str());
            ++(m_line.kind == BodyLine::Comment ? counts.nCopied : counts.nInvalid);
        }
    }
}

void CGrowingText::Append(std::string_view text)
{
    char* first = Room(text.size());
    std::memcpy(first, text.data(), text.size());
    m_nSize += text.size();
}

void CGrowingText::Grow(size_t nMost)
{
    // Doubling, so that a chunk's output is copied a few times at most as it first grows; a
    // chunk's storage is kept for the next one.
    const size_t nCapacity = std::max({2 * m_nCapacity, m_nSize + nMost, size_t{4096}});
    // Left as it comes: the bytes are written before they are read.
    std::unique_ptr<char[]> pText(new char[nCapacity]);
    if (m_nSize != 0)
        std::memcpy(pText.get(), m_pText.get(), m_nSize);
    m_pText = std::move(pText);
    m_nCapacity = nCapacity;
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
