// The web page's way into the core: a point conversion and a file run, as the dialog's
// "Convertir" and rumbex-cli do them, behind a few C functions the page's JavaScript calls.
//
// Texts cross this border in UTF-8 (the browser's) and are Windows-1252 inside, as in
// rumbex-cli. An answer is one UTF-8 text of parts separated by kSeparator (no message, label or
// value of the program holds that byte); the text stays valid until the next call.
//
// A file run reads and writes the module's own memory file system: the page puts the input
// there by its bare name, in the current folder, and takes the output from there, so that the
// names in the output's header and in the messages are those the user chose.

#include "engine/CoordConverter.h"
#include "platform/text/CodePage.h"
#include "rumbex/core/FileRun.h"
#include "rumbex/core/LogLines.h"
#include "rumbex/core/PointRun.h"

#include <emscripten.h>
#include <sys/stat.h>

#include <string>
#include <vector>

namespace
{
constexpr char kSeparator = '\x1F';
constexpr char kKindSeparator = '\x1E';

std::string g_strAnswer;

const char* Answer(const std::vector<std::string>& parts)
{
    g_strAnswer.clear();
    for (size_t i = 0; i < parts.size(); ++i)
    {
        if (i > 0)
            g_strAnswer += kSeparator;
        g_strAnswer += parts[i];
    }
    return g_strAnswer.c_str();
}

CString FromPage(const char* psz)
{
    return CString(Utf8ToCp1252(psz ? psz : ""));
}

std::string ToPage(const CString& text)
{
    return Cp1252ToUtf8(text.str());
}

// Tells the page how far the run has come and lets it answer "Cancelar": the run waits here
// (the module is built with Asyncify) while the worker takes the messages that came meanwhile.
// Nonzero to go on.
// clang-format off
EM_ASYNC_JS(int, ReportProgress, (double dRead, double dTotal), {
    return await Module.onProgress(dRead, dTotal) ? 1 : 0;
});
// clang-format on
} // namespace

extern "C"
{
    // The kinds as the dialog's selector lists them and lays itself out for each: one group of
    // parts a kind, the groups separated by kKindSeparator. A group holds the selector's item,
    // rumbex-cli's name of the kind, the labels of the four point fields and of the three results,
    // in dialog order; an empty label is a field or result the kind hides.
    EMSCRIPTEN_KEEPALIVE const char* rumbex_kinds()
    {
        std::string strKinds;
        for (const CKindInfo& kind : g_kinds)
        {
            std::vector<std::string> parts{kind.pszSelectorText, kind.pszCliName};
            for (int i = 0; i < kFieldCount; ++i)
            {
                const char* pszLabel = FieldLabel(kind.fields[i], i);
                parts.push_back(pszLabel ? pszLabel : "");
            }
            const bool bAngles = kind.output == OutputKind::Angles;
            parts.push_back(bAngles ? kLabelLatitude : kLabelNorth);
            parts.push_back(bAngles ? kLabelLongitude : kLabelEast);
            parts.push_back(kind.output == OutputKind::Zone       ? kLabelZone
                            : kind.output == OutputKind::Meridian ? kLabelMeridian
                                                                  : "");
            for (std::string& part : parts)
                part = Cp1252ToUtf8(part);
            if (!strKinds.empty())
                strKinds += kKindSeparator;
            strKinds += Answer(parts);
        }
        g_strAnswer = strKinds;
        return g_strAnswer.c_str();
    }

    // Converts one typed point of kind nKind (0 to 7, the selector's order) from the four point
    // fields and the station's name. The three result texts come in as the page shows them (the
    // geodetic kinds leave the zone as it was). Answers, when a field is refused, the message and
    // the index (0 to 3) of the field at fault; else an empty message, the index -1, the three
    // result texts and the three log lines.
    EMSCRIPTEN_KEEPALIVE const char* rumbex_point(int nKind, const char* pszField0,
                                                  const char* pszField1, const char* pszField2,
                                                  const char* pszField3, const char* pszStation,
                                                  const char* pszNorth, const char* pszEast,
                                                  const char* pszZone)
    {
        const CKindInfo* kind = FindKind(nKind);
        if (!kind)
            return Answer({});
        CInputValues values{*kind};
        const char* fields[kFieldCount] = {pszField0, pszField1, pszField2, pszField3};
        for (int i = 0; i < kFieldCount; ++i)
            values.strInput[i] = FromPage(fields[i]);
        CCoordConverter converter;
        CConverterInputs in;
        int nField = -1;
        const CString message = ValidateInput(values, in, converter.m_dDegreesPerRadian, &nField);
        if (!message.IsEmpty())
            return Answer({ToPage(message), std::to_string(nField)});
        CPointResult result{FromPage(pszNorth), FromPage(pszEast), FromPage(pszZone), {}, {}, {}};
        ConvertPoint(converter, *kind, in, values.strInput[kFinalField], FromPage(pszStation),
                     result);
        return Answer({"", "-1", ToPage(result.strOutNorth), ToPage(result.strOutEast),
                       ToPage(result.strOutZone), ToPage(result.strTitle),
                       ToPage(result.strHeading), ToPage(result.strValues)});
    }

    // Converts the data file pszInput into pszOutput, both in the current folder of the module's
    // file system, for kind nKind with the final meridian or zone pszFinal. Answers how the run
    // ended ("completed", "stopped" or "cancelled"), the index of the field at fault (3 for the
    // final meridian or zone, else -1), the log lines it adds (the closing line and the counts,
    // joined by "\n"; none for a stopped run), then each message in the order it arose. Runs
    // asynchronously: the page awaits the answer.
    EMSCRIPTEN_KEEPALIVE const char* rumbex_file(int nKind, const char* pszFinal,
                                                 const char* pszInput, const char* pszOutput)
    {
        const CKindInfo* kind = FindKind(nKind);
        if (!kind)
            return Answer({});
        CInputValues values{*kind};
        values.bProcessFile = 1;
        values.strFinal = FromPage(pszFinal);
        values.strInputFile = FromPage(pszInput);
        values.strOutputFile = FromPage(pszOutput);
        CCoordConverter converter;
        CConverterInputs in;
        int nField = -1;
        const CString message = ValidateInput(values, in, converter.m_dDegreesPerRadian, &nField);
        if (!message.IsEmpty())
            return Answer({"stopped", std::to_string(nField), "", ToPage(message)});

        // emscripten's C library starts with a umask of 0777: the output would be made with no
    // permission at all, and the page could not read it back.
    ::umask(022);
    CFileRun run = FileRunOf(values, in);
        run.onProgress = [](unsigned long long nRead, unsigned long long nTotal)
        { return ReportProgress(static_cast<double>(nRead), static_cast<double>(nTotal)) != 0; };
        std::vector<std::string> messages;
        CFileRunCounts counts;
        const FileRunEnd end = RunFile(
            converter, run, [&](const CString& text) { messages.push_back(ToPage(text)); },
            &counts);
        std::vector<std::string> parts{"stopped", "-1", ""};
        if (end == FileRunEnd::Completed)
        {
            parts[0] = "completed";
            parts[2] = ToPage(
                JoinLines({ClosingLogLine(values.strInputFile), CountsLogLine(counts)}, "\n"));
        }
        else if (end == FileRunEnd::Cancelled)
        {
            parts[0] = "cancelled";
            parts[2] = ToPage(
                JoinLines({CancelledLogLine(values.strInputFile), CountsLogLine(counts)}, "\n"));
        }
        parts.insert(parts.end(), messages.begin(), messages.end());
        return Answer(parts);
    }
}
