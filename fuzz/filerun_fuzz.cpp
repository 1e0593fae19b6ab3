// A whole file run: the first byte picks the kind and the chunks' length, the rest is the input
// file (in memory). The input never changes, every message is one the run can give, a run that
// does not complete leaves the existing output as it was, and a completed run writes the seven
// header lines and one line for each body line that is not a heading. The run on three threads,
// its body cut into chunks of a few lines, writes the same bytes with the same messages and
// counts as the run on one.

#include "engine/CoordConverter.h"
#include "fuzz/FuzzSupport.h"
#include "platform/text/TextFile.h"
#include "rumbex/core/ConversionKind.h"
#include "rumbex/core/FileRun.h"
#include "tests/support/TextModeLines.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <vector>

namespace
{
const std::set<std::string> kRunMessages = []
{
    std::set<std::string> messages = {
        "Error al abrir el archivo de entrada ...",
        "Error al abrir el archivo de salida ...",
        "Error al leer el archivo de entrada",
        "Error al escribir en el archivo de salida",
        "Error al escribir el encabezado en el archivo de salida",
        "El archivo de entrada no pudo cerrarse",
        "El archivo de salida no pudo cerrarse",
    };
    messages.insert(HeaderMessages().begin(), HeaderMessages().end());
    return messages;
}();

// The output is a file on disk, as the run replaces it through a temporary file beside it.
class CDiskFile
{
public:
    CDiskFile()
    {
        // In memory where there is such a folder: a run creates and renames a file each time.
        char folder[] = "/dev/shm/rumbex-fuzz-XXXXXX";
        char fallback[] = "/tmp/rumbex-fuzz-XXXXXX";
        m_strFolder = mkdtemp(folder) ? folder : mkdtemp(fallback) ? fallback : "";
        FUZZ_REQUIRE(!m_strFolder.empty());
        m_strPath = m_strFolder + "/salida.dat";
    }
    ~CDiskFile()
    {
        std::remove(m_strPath.c_str());
        rmdir(m_strFolder.c_str());
    }
    CString Path() const { return CString(m_strPath); }
    void Store(const std::string& bytes) { std::ofstream(m_strPath, std::ios::binary) << bytes; }
    std::string Load() const
    {
        std::ifstream in(m_strPath, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    std::string m_strFolder;
    std::string m_strPath;
};

size_t CountLines(const std::string& bytes)
{
    size_t n = 0;
    for (char ch : bytes)
        n += ch == '\n';
    return n;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    static CMemFile input("run-in");
    static CDiskFile output;
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    input.Store(bytes);
    output.Store("anterior\n");

    CCoordConverter converter;
    CFileRun run{g_kinds[data[0] % kKindCount]};
    run.strInputFile = input.Path();
    run.strOutputFile = output.Path();
    const bool bFinalZone = run.kind.fields[kFinalField] == FieldKind::Zone ||
                            run.kind.fields[kFinalField] == FieldKind::ChosenZone;
    run.strFinal = bFinalZone ? "13" : "99 30";
    run.dFinalMeridian =
        bFinalZone ? 105.0 / converter.m_dDegreesPerRadian : 99.5 / converter.m_dDegreesPerRadian;
    if (run.kind.fields[kFinalField] == FieldKind::ChosenZone)
        run.dChosenZone = 13.0;
    run.nThreads = 1;
    std::vector<std::string> messages;
    CFileRunCounts counts;
    const auto onMessage = [&](const CString& text) { messages.push_back(text.str()); };
    const bool bCompleted = RunFile(converter, run, onMessage, &counts) == FileRunEnd::Completed;
    const std::string written = output.Load();

    output.Store("anterior\n");
    const std::vector<std::string> oneThread = std::move(messages);
    messages.clear();
    run.nThreads = 3;
    run.nChunkLines = 1 + data[0] / kKindCount % 4;
    CFileRunCounts manyCounts;
    const bool bManyCompleted =
        RunFile(converter, run, onMessage, &manyCounts) == FileRunEnd::Completed;
    FUZZ_REQUIRE(bManyCompleted == bCompleted && messages == oneThread);
    FUZZ_REQUIRE(output.Load() == written);
    FUZZ_REQUIRE(manyCounts.nConverted == counts.nConverted &&
                 manyCounts.nCopied == counts.nCopied && manyCounts.nInvalid == counts.nInvalid);

    FUZZ_REQUIRE(input.Load() == bytes);
    // A file that does not open adds a second line, which names it; the first is the run's.
    for (const std::string& message : messages)
        FUZZ_REQUIRE(kRunMessages.count(message.substr(0, message.find('\n'))) == 1);
    if (!bCompleted)
    {
        // A bad header leaves the existing output as it was.
        FUZZ_REQUIRE(messages.size() == 1 && written == "anterior\n");
        return 0;
    }
    FUZZ_REQUIRE(messages.empty());

    std::vector<std::string> lines = TextModeLines(bytes);
    size_t nBody = 0;
    for (size_t i = 3; i < lines.size(); ++i)
        nBody += lines[i][0] != 'h';
    FUZZ_REQUIRE(CountLines(written) == 7 + nBody);
    return 0;
}
