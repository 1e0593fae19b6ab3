// A whole file run over in-memory files: the first byte picks the kind, the rest is the input
// file. The input never changes, every message is one the run can give, and a completed run
// writes the seven header lines and one line for each body line that is not a heading.

#include "engine/CoordConverter.h"
#include "fuzz/FuzzSupport.h"
#include "platform/text/TextFile.h"
#include "rumbex/core/ConversionKind.h"
#include "rumbex/core/ConvertRun.h"

#include <cstdint>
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

// The lines a text-mode reader hands out: CR LF is one newline, and a line is cut into pieces
// of at most 249 characters, its newline included.
std::vector<std::string> Pieces(const std::string& bytes)
{
    std::vector<std::string> pieces;
    std::string piece;
    for (size_t i = 0; i < bytes.size(); ++i)
    {
        char ch = bytes[i];
        if (ch == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ch = bytes[++i];
        piece += ch;
        if (ch == '\n' || piece.size() == static_cast<size_t>(CTextFile::kLineBudget))
        {
            pieces.push_back(piece);
            piece.clear();
        }
    }
    if (!piece.empty())
        pieces.push_back(piece);
    return pieces;
}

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
    static CMemFile input("run-in"), output("run-out");
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    input.Store(bytes);
    output.Store("anterior\n");

    CCoordConverter converter;
    CFileRun run;
    run.nKind = data[0] % kKindCount;
    run.strInputFile = input.Path();
    run.strOutputFile = output.Path();
    const bool bFinalZone = g_kinds[run.nKind].fields[kFinalField] == FieldKind::Zone;
    run.strFinalZone = bFinalZone ? "13" : "99 30";
    run.dFinalMeridian =
        bFinalZone ? 105.0 / converter.m_dDegreesPerRadian : 99.5 / converter.m_dDegreesPerRadian;
    std::vector<std::string> messages;
    bool bCompleted =
        RunFile(converter, run, [&](const CString& text) { messages.push_back(text.str()); });

    FUZZ_REQUIRE(input.Load() == bytes);
    for (const std::string& message : messages)
        FUZZ_REQUIRE(kRunMessages.count(message) == 1);
    const std::string written = output.Load();
    if (!bCompleted)
    {
        // A bad header leaves the output empty.
        FUZZ_REQUIRE(messages.size() == 1 && written.empty());
        return 0;
    }
    FUZZ_REQUIRE(messages.empty());

    std::vector<std::string> pieces = Pieces(bytes);
    size_t nBody = 0;
    for (size_t i = 3; i < pieces.size(); ++i)
        nBody += pieces[i][0] != 'h';
    FUZZ_REQUIRE(CountLines(written) == 7 + nBody);
    return 0;
}
