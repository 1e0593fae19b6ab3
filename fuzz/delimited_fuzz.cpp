// A delimited file run into CSV, KML or GeoJSON: the first byte picks the kind (and, by its
// fourth bit, whether the user typed the input grid's zone or meridian), the second the output
// format, the rest is the input file, saved as entrada.csv. The input never changes, every
// message is one the run can give, a run that does not complete leaves the existing output as it
// was, and a completed run writes a document its format's readers take whole: a CSV of equal
// rows (RFC 4180), a header row and one row for each record or comment of the input; a KML that
// is well-formed XML with one Placemark, and a GeoJSON that is valid JSON with one Feature, for
// each converted record. Each output is parsed here, by its standard's rules, not by the
// program's.

#include "engine/CoordConverter.h"
#include "fuzz/FuzzSupport.h"
#include "rumbex/core/ConversionKind.h"
#include "rumbex/core/FileRun.h"
#include "tests/support/TextModeLines.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace
{
const std::set<std::string> kRunMessages = []
{
    std::set<std::string> messages = {
        "Error al leer el archivo de entrada",
        "Error al escribir en el archivo de salida",
        "Error al escribir el encabezado en el archivo de salida",
        "El archivo de entrada no tiene columna Zona: falta indicar la zona UTM inicial",
        "El archivo de entrada no tiene columna MC: falta indicar el Meridiano Central inicial",
    };
    const char* const columns[][3] = {
        {"geodésicas", "Latitud", "Longitud"}, {"UTM", "Norte", "Este"}, {"TME", "Norte", "Este"}};
    const std::string start = "Se eligió la opción de convertir coordenadas ";
    const std::string middle = ", pero el encabezado del archivo de entrada no tiene ";
    for (const auto& names : columns)
    {
        messages.insert(start + names[0] + middle + "las columnas " + names[1] + " y " + names[2]);
        messages.insert(start + names[0] + middle + "la columna " + names[1]);
        messages.insert(start + names[0] + middle + "la columna " + names[2]);
    }
    return messages;
}();

// The files of a run on disk, in memory where there is such a folder: the reader goes by the
// input's extension, the writer by the output's, and the run replaces its output through a
// temporary file beside it.
class CRunFolder
{
public:
    CRunFolder()
    {
        char folder[] = "/dev/shm/rumbex-fuzz-XXXXXX";
        char fallback[] = "/tmp/rumbex-fuzz-XXXXXX";
        m_strFolder = mkdtemp(folder) ? folder : mkdtemp(fallback) ? fallback : "";
        FUZZ_REQUIRE(!m_strFolder.empty());
    }
    ~CRunFolder()
    {
        for (const char* pszName : kNames)
            std::remove((m_strFolder + "/" + pszName).c_str());
        rmdir(m_strFolder.c_str());
    }
    std::string Path(const char* pszName) const { return m_strFolder + "/" + pszName; }
    static void Store(const std::string& path, const std::string& bytes)
    {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string Load(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    static constexpr const char* kNames[] = {"entrada.csv", "salida.csv", "salida.kml",
                                             "salida.geojson"};

private:
    std::string m_strFolder;
};

// Whether text is UTF-8 of scalar values only (no overlong forms, no surrogates).
bool IsUtf8(std::string_view text)
{
    for (size_t i = 0; i < text.size();)
    {
        const auto lead = static_cast<unsigned char>(text[i]);
        size_t n = 0;
        unsigned long code = 0;
        if (lead < 0x80)
            n = 0, code = lead;
        else if (lead >= 0xC2 && lead <= 0xDF)
            n = 1, code = lead & 0x1F;
        else if (lead >= 0xE0 && lead <= 0xEF)
            n = 2, code = lead & 0x0F;
        else if (lead >= 0xF0 && lead <= 0xF4)
            n = 3, code = lead & 0x07;
        else
            return false;
        if (i + n >= text.size() && n > 0)
            return false;
        for (size_t k = 1; k <= n; ++k)
        {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            code = code << 6 | (next & 0x3F);
        }
        if ((n == 2 && (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF))) ||
            (n == 3 && (code < 0x10000 || code > 0x10FFFF)))
            return false;
        i += n + 1;
    }
    return true;
}

// The rows of a CSV by RFC 4180: CR LF ends a row outside quotes; a quoted field may hold
// anything, its quotes doubled. False for a document the RFC refuses (a quote inside an
// unquoted field, text after a closing quote, an open quote, a bare CR or LF, no final CR LF).
bool ParseCsv(std::string_view text, std::vector<std::vector<std::string>>& rows)
{
    std::vector<std::string> row;
    std::string field;
    size_t i = 0;
    while (i < text.size())
    {
        if (text[i] == '"')
        {
            for (++i;; ++i)
            {
                if (i >= text.size())
                    return false;
                if (text[i] == '"')
                {
                    if (i + 1 < text.size() && text[i + 1] == '"')
                        field += text[++i];
                    else
                        break;
                }
                else
                    field += text[i];
            }
            ++i;
        }
        else
            for (; i < text.size() && text[i] != ',' && text[i] != '\r' && text[i] != '\n'; ++i)
            {
                if (text[i] == '"')
                    return false;
                field += text[i];
            }
        row.push_back(std::move(field));
        field.clear();
        if (i < text.size() && text[i] == ',')
            ++i;
        else if (text.substr(i, 2) == "\r\n")
        {
            i += 2;
            rows.push_back(std::move(row));
            row.clear();
        }
        else
            return false;
    }
    return row.empty();
}

// A well-formedness check of XML 1.0 as the KML writer uses it: one declaration, one root,
// elements nested and closed, attribute values quoted, text free of '<' and of '&' but in the
// five entities and character references, and no character XML forbids. Counts the elements
// named strCount.
class CXmlChecker
{
public:
    explicit CXmlChecker(std::string_view text) : m_text(text) {}

    bool Check(std::string_view count, size_t& nCount)
    {
        if (!IsUtf8(m_text) || !AllowedChars())
            return false;
        if (m_text.starts_with("<?xml"))
        {
            const size_t end = m_text.find("?>");
            if (end == std::string_view::npos)
                return false;
            m_at = end + 2;
        }
        std::vector<std::string_view> open;
        bool bRoot = false;
        nCount = 0;
        while (m_at < m_text.size())
        {
            if (m_text[m_at] != '<')
            {
                if (open.empty() && !IsSpace(m_text[m_at]))
                    return false;
                if (!Text())
                    return false;
                continue;
            }
            ++m_at;
            const bool bClose = m_at < m_text.size() && m_text[m_at] == '/';
            m_at += bClose;
            const std::string_view name = Name();
            if (name.empty())
                return false;
            if (bClose)
            {
                SkipSpace();
                if (open.empty() || open.back() != name || !Take('>'))
                    return false;
                open.pop_back();
                continue;
            }
            if (open.empty() && bRoot)
                return false;
            bRoot = true;
            nCount += name == count;
            for (;;)
            {
                const bool bSpace = SkipSpace();
                if (Take('>'))
                {
                    open.push_back(name);
                    break;
                }
                if (Take('/'))
                {
                    if (!Take('>'))
                        return false;
                    break;
                }
                if (!bSpace || Name().empty())
                    return false;
                SkipSpace();
                if (!Take('=') || (SkipSpace(), !AttributeValue()))
                    return false;
            }
        }
        return bRoot && open.empty();
    }

private:
    static bool IsSpace(char ch) { return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r'; }
    bool SkipSpace()
    {
        const size_t from = m_at;
        while (m_at < m_text.size() && IsSpace(m_text[m_at]))
            ++m_at;
        return m_at > from;
    }
    bool Take(char ch)
    {
        if (m_at >= m_text.size() || m_text[m_at] != ch)
            return false;
        ++m_at;
        return true;
    }
    std::string_view Name()
    {
        const size_t from = m_at;
        while (m_at < m_text.size() &&
               (std::isalnum(static_cast<unsigned char>(m_text[m_at])) || m_text[m_at] == ':' ||
                m_text[m_at] == '_' || m_text[m_at] == '-' || m_text[m_at] == '.'))
            ++m_at;
        return m_text.substr(from, m_at - from);
    }
    // An entity or character reference after '&'.
    bool Reference()
    {
        const size_t end = m_text.find(';', m_at);
        if (end == std::string_view::npos)
            return false;
        const std::string_view name = m_text.substr(m_at, end - m_at);
        m_at = end + 1;
        static const std::set<std::string_view> entities = {"amp", "lt", "gt", "quot", "apos"};
        if (entities.count(name))
            return true;
        if (name.size() < 2 || name[0] != '#')
            return false;
        const bool bHex = name[1] == 'x';
        const std::string_view digits = name.substr(bHex ? 2 : 1);
        return !digits.empty() &&
               digits.find_first_not_of(bHex ? "0123456789abcdefABCDEF" : "0123456789") ==
                   std::string_view::npos;
    }
    // Character data up to the next '<'.
    bool Text()
    {
        while (m_at < m_text.size() && m_text[m_at] != '<')
        {
            if (m_text[m_at] == '>' && m_text.substr(m_at >= 2 ? m_at - 2 : 0, 3) == "]]>")
                return false;
            if (m_text[m_at++] == '&' && !Reference())
                return false;
        }
        return true;
    }
    bool AttributeValue()
    {
        if (m_at >= m_text.size() || (m_text[m_at] != '"' && m_text[m_at] != '\''))
            return false;
        const char quote = m_text[m_at++];
        while (m_at < m_text.size() && m_text[m_at] != quote)
        {
            if (m_text[m_at] == '<')
                return false;
            if (m_text[m_at++] == '&' && !Reference())
                return false;
        }
        return Take(quote);
    }
    // No control character but tab, LF and CR, and no U+FFFE or U+FFFF (EF BF BE, EF BF BF).
    bool AllowedChars() const
    {
        for (size_t i = 0; i < m_text.size(); ++i)
        {
            const auto ch = static_cast<unsigned char>(m_text[i]);
            if (ch < 0x20 && ch != '\t' && ch != '\n' && ch != '\r')
                return false;
            if (ch == 0xEF && m_text.substr(i + 1, 1) == "\xBF" && i + 2 < m_text.size() &&
                (m_text[i + 2] == '\xBE' || m_text[i + 2] == '\xBF'))
                return false;
        }
        return true;
    }

    std::string_view m_text;
    size_t m_at = 0;
};

// A JSON value (RFC 8259), as much of one as the check needs.
struct CJson
{
    char type = 0; // '{', '[', '"', or 'v' for a number, true, false or null
    std::string text;
    std::vector<std::string> keys; // an object's, in order; its values are the items
    std::vector<CJson> items;

    const CJson* Member(std::string_view name) const
    {
        for (size_t i = 0; i < keys.size(); ++i)
            if (keys[i] == name)
                return &items[i];
        return nullptr;
    }
};

class CJsonParser
{
public:
    explicit CJsonParser(std::string_view text) : m_text(text) {}

    bool Parse(CJson& value)
    {
        if (!IsUtf8(m_text) || !Value(value, 0))
            return false;
        Space();
        return m_at == m_text.size();
    }

private:
    void Space()
    {
        while (m_at < m_text.size() && (m_text[m_at] == ' ' || m_text[m_at] == '\t' ||
                                        m_text[m_at] == '\n' || m_text[m_at] == '\r'))
            ++m_at;
    }
    bool Take(char ch)
    {
        Space();
        if (m_at >= m_text.size() || m_text[m_at] != ch)
            return false;
        ++m_at;
        return true;
    }
    bool String(std::string& out)
    {
        if (!Take('"'))
            return false;
        while (m_at < m_text.size())
        {
            const auto ch = static_cast<unsigned char>(m_text[m_at++]);
            if (ch == '"')
                return true;
            if (ch < 0x20)
                return false;
            if (ch != '\\')
            {
                out += static_cast<char>(ch);
                continue;
            }
            if (m_at >= m_text.size())
                return false;
            const char escape = m_text[m_at++];
            if (escape == 'u')
            {
                const std::string_view hex = m_text.substr(m_at, 4);
                if (hex.size() != 4 ||
                    hex.find_first_not_of("0123456789abcdefABCDEF") != std::string_view::npos)
                    return false;
                m_at += 4;
                out += '?';
            }
            else if (std::string_view("\"\\/bfnrt").find(escape) == std::string_view::npos)
                return false;
            else
                out += escape;
        }
        return false;
    }
    bool Number()
    {
        const size_t from = m_at;
        m_at += m_at < m_text.size() && m_text[m_at] == '-';
        const size_t digits = m_at;
        while (m_at < m_text.size() && std::isdigit(static_cast<unsigned char>(m_text[m_at])))
            ++m_at;
        if (m_at == digits || (m_text[digits] == '0' && m_at - digits > 1))
            return false;
        if (m_at < m_text.size() && m_text[m_at] == '.')
        {
            const size_t fraction = ++m_at;
            while (m_at < m_text.size() && std::isdigit(static_cast<unsigned char>(m_text[m_at])))
                ++m_at;
            if (m_at == fraction)
                return false;
        }
        return m_at > from;
    }
    bool Value(CJson& value, int nDepth)
    {
        if (nDepth > 64)
            return false;
        Space();
        if (m_at >= m_text.size())
            return false;
        const char ch = m_text[m_at];
        value.type = ch == '{' || ch == '[' || ch == '"' ? ch : 'v';
        if (ch == '"')
            return String(value.text);
        if (ch == '{' || ch == '[')
        {
            ++m_at;
            const char close = ch == '{' ? '}' : ']';
            if (Take(close))
                return true;
            do
            {
                if (ch == '{')
                {
                    value.keys.emplace_back();
                    if (!String(value.keys.back()) || !Take(':'))
                        return false;
                }
                value.items.emplace_back();
                if (!Value(value.items.back(), nDepth + 1))
                    return false;
            } while (Take(','));
            return Take(close);
        }
        for (const std::string_view word : {"true", "false", "null"})
            if (m_text.substr(m_at).starts_with(word))
            {
                m_at += word.size();
                return true;
            }
        return Number();
    }

    std::string_view m_text;
    size_t m_at = 0;
};

// Whether a line has no text in any field when it is split at delimiter: each field, without
// the blanks before it, is empty or an empty quoted field ("") and nothing after it.
bool IsBlankAt(std::string_view line, char delimiter)
{
    size_t from = 0;
    for (;;)
    {
        const size_t end = std::min(line.find(delimiter, from), line.size());
        std::string_view field = line.substr(from, end - from);
        while (!field.empty() && (field[0] == ' ' || field[0] == '\t'))
            field.remove_prefix(1);
        if (!field.empty() && field != "\"\"")
            return false;
        if (end == line.size())
            return true;
        from = end + 1;
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    static CRunFolder folder;
    const std::string inputPath = folder.Path("entrada.csv");
    const std::string outputPath = folder.Path(CRunFolder::kNames[1 + data[1] % 3]);
    const std::string bytes(reinterpret_cast<const char*>(data + 2), size - 2);
    CRunFolder::Store(inputPath, bytes);
    CRunFolder::Store(outputPath, "anterior\n");

    CCoordConverter converter;
    CFileRun run{g_kinds[data[0] % kKindCount]};
    run.strInputFile = CString(inputPath);
    run.strOutputFile = CString(outputPath);
    const bool bFinalZone = run.kind.fields[kFinalField] == FieldKind::Zone ||
                            run.kind.fields[kFinalField] == FieldKind::ChosenZone;
    run.strFinal = bFinalZone ? "13" : "99 30";
    run.dFinalMeridian =
        bFinalZone ? 105.0 / converter.m_dDegreesPerRadian : 99.5 / converter.m_dDegreesPerRadian;
    if (run.kind.fields[kFinalField] == FieldKind::ChosenZone)
        run.dChosenZone = 13.0;
    if ((data[0] & 8) != 0 && run.kind.fields[2] != FieldKind::None)
    {
        const bool bZone = run.kind.fields[2] == FieldKind::Zone;
        run.strInitial = bZone ? "14" : "102 0";
        run.dInitialMeridian = 99.0 / converter.m_dDegreesPerRadian;
    }
    std::vector<std::string> messages;
    CFileRunCounts counts;
    const bool bCompleted =
        RunFile(
            converter, run, [&](const CString& text) { messages.push_back(text.str()); },
            &counts) == FileRunEnd::Completed;

    FUZZ_REQUIRE(CRunFolder::Load(inputPath) == bytes);
    for (const std::string& message : messages)
        if (kRunMessages.count(message) != 1)
        {
            std::fprintf(stderr, "message: %s\n", message.c_str());
            FUZZ_REQUIRE(kRunMessages.count(message) == 1);
        }
    const std::string written = CRunFolder::Load(outputPath);
    if (!bCompleted)
    {
        FUZZ_REQUIRE(messages.size() == 1 && written == "anterior\n");
        return 0;
    }
    FUZZ_REQUIRE(messages.empty());
    const long long nLines = counts.nConverted + counts.nCopied + counts.nInvalid;

    switch (data[1] % 3)
    {
    case 0:
    {
        FUZZ_REQUIRE(written.starts_with("\xEF\xBB\xBF"));
        std::vector<std::vector<std::string>> rows;
        FUZZ_REQUIRE(IsUtf8(written) && ParseCsv(std::string_view(written).substr(3), rows));
        FUZZ_REQUIRE(!rows.empty() && static_cast<long long>(rows.size()) == 1 + nLines);
        for (const std::vector<std::string>& row : rows)
            FUZZ_REQUIRE(row.size() == rows[0].size());
        // One row for each line that is a record or a comment: every line but the blank ones
        // and, maybe, a header row. Which lines are blank depends on the delimiter the reader
        // found; one of the three must give the count.
        std::vector<std::string> lines = TextModeLines(bytes);
        if (!lines.empty() && lines[0].starts_with("\xEF\xBB\xBF"))
            lines[0].erase(0, 3);
        bool bMatched = false;
        for (const char delimiter : {'\t', ';', ','})
        {
            long long nBody = 0;
            for (std::string& line : lines)
            {
                const std::string_view text(line.data(), line.size() - line.ends_with('\n'));
                nBody += text.starts_with("#") || !IsBlankAt(text, delimiter);
            }
            bMatched = bMatched || nLines == nBody || nLines == nBody - 1;
        }
        FUZZ_REQUIRE(bMatched);
        break;
    }
    case 1:
    {
        size_t nPlacemarks = 0;
        FUZZ_REQUIRE(CXmlChecker(written).Check("Placemark", nPlacemarks));
        FUZZ_REQUIRE(static_cast<long long>(nPlacemarks) == counts.nConverted);
        break;
    }
    default:
    {
        CJson document;
        FUZZ_REQUIRE(CJsonParser(written).Parse(document));
        const CJson* features = document.Member("features");
        FUZZ_REQUIRE(document.type == '{' && features != nullptr && features->type == '[');
        FUZZ_REQUIRE(static_cast<long long>(features->items.size()) == counts.nConverted);
        for (const CJson& feature : features->items)
        {
            const CJson* type = feature.Member("type");
            FUZZ_REQUIRE(type != nullptr && type->text == "Feature");
        }
        break;
    }
    }
    return 0;
}
