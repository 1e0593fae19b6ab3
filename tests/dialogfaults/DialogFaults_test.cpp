// Bad files, bad places and bad bytes, met through the converter's dialog in file mode as a person
// would meet them: "Convertir" with the names typed into the file fields. Whatever happens: no
// crash, no hang, each message shown once and in order, the closing log line only after a whole
// run, and the input file exactly as it was.

#include "rumbex/core/ConversionKind.h"
#include "tests/support/Scratch.h"
#include "tests/dialog/DriveDialog.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/Platform.h"

#include <vector>
#ifndef _WIN32
#include <csignal>
#include <sys/resource.h>
#endif

int main(int argc, char** argv)
{
    return RunDialogTests(argc, argv);
}

namespace
{
namespace fs = std::filesystem;

const char kOpenInput[] = "Error al abrir el archivo de entrada ...";
const char kOpenOutput[] = "Error al abrir el archivo de salida ...";
const char kWriteOutput[] = "Error al escribir en el archivo de salida";
const char kHeaderWrite[] = "Error al escribir el encabezado en el archivo de salida";
const char kDamaged[] =
    "El archivo de entrada está dañado o el encabezado del archivo no es válido.";
const char kNoProject[] =
    "La primera línea del archivo de entrada debe tener la etiqueta \"Proyecto:\"";
const char kLine2Value[] =
    "Error en la segunda línea, el tipo de proyección debe ser TME, UTM o GEO";
const char kLogBefore[] = "antes\r\n";

// The open message of a file, then the line that names the file and says why.
CString OpenFailed(const char* pszOpenMessage, const std::string& reason)
{
    return CString(pszOpenMessage) + "\n" + reason.c_str();
}

const std::string kUtmHeader = "Proyecto: P\nProyeccion: UTM\nFecha Proceso: F\n";
const std::string kRecord = "2147874.307 486432.821 14 Cerro Alto\n";

// The bytes Windows-1252 leaves without a character.
const char kNoCharacter[] = "\x81\x8D\x8F\x90\x9D";

// Any size with any seed is garbage as good as another.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
std::string Garbage(size_t nSize, unsigned nSeed)
{
    std::string bytes(nSize, '\0');
    for (char& ch : bytes)
    {
        nSeed = nSeed * 1103515245u + 12345u;
        ch = static_cast<char>(nSeed >> 16);
    }
    return bytes;
}

class DialogFaults : public ScratchTest
{
protected:
    void SetUp() override
    {
        ScratchTest::SetUp();
        ASSERT_TRUE(m_dlg.Create());
        m_dlg.m_strLog = kLogBefore;
        m_dlg.UpdateData(FALSE);
        ChooseKind(m_dlg, UtmToGeo);
        Click(m_dlg, IDC_PROCESS_FILE);
    }

    // Types both names and clicks "Convertir"; the messages of earlier runs are forgotten and
    // the log starts again from kLogBefore.
    void Run(const char* input, const char* output)
    {
        m_prompts.m_messages.clear();
        m_dlg.m_strLog = kLogBefore;
        m_dlg.UpdateData(FALSE);
        Type(m_dlg, IDC_INPUT_FILE, input);
        Type(m_dlg, IDC_OUTPUT_FILE, output);
        Click(m_dlg, IDC_CONVERT);
    }

#ifndef _WIN32
    // Run on a disk that fills once nLimit bytes are written: a file may grow no larger, and a
    // write past that fails instead of stopping the process.
    void RunWithFileSizeLimit(rlim_t nLimit, const char* input, const char* output)
    {
        rlimit previous{};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
        const rlimit limit{nLimit, previous.rlim_max};
        auto previousHandler = signal(SIGXFSZ, SIG_IGN);
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
        Run(input, output);
        setrlimit(RLIMIT_FSIZE, &previous);
        signal(SIGXFSZ, previousHandler);
    }
#endif

    // A run that stopped: exactly these messages, in this order, and the log as it was.
    void ExpectStopped(const std::vector<CString>& messages)
    {
        EXPECT_EQ(m_prompts.MessageTexts(), messages);
        EXPECT_EQ(TextOf(m_dlg, IDC_LOG), kLogBefore);
        EXPECT_EQ(m_dlg.m_strLog, kLogBefore);
    }

    // A whole run: no message, and the closing line naming the input as the field shows it,
    // followed by the line of counts.
    void ExpectCompleted()
    {
        EXPECT_EQ(m_prompts.MessageTexts(), std::vector<CString>{});
        const std::string expected = (CString(kLogBefore) + "Se terminó de procesar el archivo " +
                                      TextOf(m_dlg, IDC_INPUT_FILE) + "\r\n")
                                         .str();
        const std::string log = TextOf(m_dlg, IDC_LOG).str();
        ASSERT_EQ(log.substr(0, expected.size()), expected);
        const std::string counts = log.substr(expected.size());
        EXPECT_EQ(counts.rfind("Registros convertidos: ", 0), 0u) << counts;
        EXPECT_EQ(counts.find("\r\n"), counts.size() - 2) << counts;
    }

    CScriptedPrompts m_prompts;
    CConverterDlg m_dlg;
};

TEST_F(DialogFaults, OutputsThatCannotBeWrittenStopTheRun)
{
    const std::string data = kUtmHeader + kRecord;
    Save("utm.dat", data);
    fs::create_directory("carpeta");
    struct Row
    {
        const char* input;
        const char* output;
        CString message;
    } rows[] = {
        {"utm.dat", "falta/salida.dat",
         OpenFailed(kOpenOutput, "La carpeta de \"falta/salida.dat\" no existe.")},
        {"utm.dat", "carpeta",
         OpenFailed(kOpenOutput, "\"carpeta\" es una carpeta, no un archivo.")},
        {"utm.dat", ".", OpenFailed(kOpenOutput, "\".\" es una carpeta, no un archivo.")},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(std::string(row.input) + " -> " + row.output);
        const std::string before = Load(row.input);
        Run(row.input, row.output);
        ExpectStopped({row.message});
        EXPECT_EQ(Load(row.input), before);
    }
    EXPECT_FALSE(fs::exists("falta"));
    EXPECT_TRUE(fs::is_directory("carpeta"));
    SKIP_ON_WINDOWS("no file-size limit to stand in for a full disk");
#ifndef _WIN32
    // The disk is full from the first line.
    RunWithFileSizeLimit(0, "utm.dat", "salida.dat");
    ExpectStopped({kHeaderWrite});
    EXPECT_FALSE(fs::exists("salida.dat"));
    EXPECT_EQ(Load("utm.dat"), data);
#endif
}

// The header goes out, a later record does not: the file-size limit stands in for a disk that
// fills part way. The existing output stays as it was, nothing cut is left behind, and the log
// does not claim the run.
TEST_F(DialogFaults, ADiskThatFillsPartWayStopsTheRun)
{
    SKIP_ON_WINDOWS("no file-size limit to stand in for a disk that fills");
#ifndef _WIN32
    std::string large = kUtmHeader;
    for (int i = 0; i < 20000; ++i)
        large += kRecord;
    Save("grande.dat", large);
    Save("salida.dat", "anterior\n");
    RunWithFileSizeLimit(64 * 1024, "grande.dat", "salida.dat");

    ExpectStopped({kWriteOutput});
    EXPECT_EQ(Load("salida.dat"), "anterior\n");
    EXPECT_EQ(std::distance(fs::directory_iterator("."), {}), 2);
    EXPECT_EQ(Load("grande.dat"), large);
#endif
}

TEST_F(DialogFaults, InputsThatCannotBeOpenedLeaveTheOutputAlone)
{
    fs::create_directory("carpeta");
    const std::pair<const char*, const char*> rows[] = {
        {"no-existe.dat", "El archivo \"no-existe.dat\" no existe."},
        {"carpeta", "\"carpeta\" es una carpeta, no un archivo."},
        {".", "\".\" es una carpeta, no un archivo."},
        {"falta/utm.dat", "El archivo \"falta/utm.dat\" no existe."},
    };
    for (const auto& [input, reason] : rows)
    {
        SCOPED_TRACE(input);
        Save("salida.dat", "anterior\n");
        Run(input, "salida.dat");
        ExpectStopped({OpenFailed(kOpenInput, reason)});
        EXPECT_EQ(Load("salida.dat"), "anterior\n");
    }
}

// The input named again as output would be replaced before it was read whole.
TEST_F(DialogFaults, TheInputIsNeverAlsoTheOutput)
{
    const std::string data = kUtmHeader + kRecord;
    Save("utm.dat", data);
    fs::create_directory("sub");
    if (!kOnWindows) // symbolic links need a privilege there
        fs::create_symlink("utm.dat", "enlace.dat");
    fs::create_hard_link("utm.dat", "duro.dat");
    const std::string absolute = (m_dir / "utm.dat").string();
    struct Row
    {
        const char* input;
        const char* output;
    } rows[] = {
        {"utm.dat", "enlace.dat"},       // a symbolic link to the input
        {"enlace.dat", "utm.dat"},       // read through the link
        {"utm.dat", "duro.dat"},         // a second name of the same file
        {"./sub/../utm.dat", "utm.dat"}, // a relative spelling
        {"utm.dat", "sub/../././utm.dat"},
        {absolute.c_str(), "utm.dat"}, // absolute against relative
    };
    for (const Row& row : rows)
    {
        const bool bLink =
            std::string(row.input) == "enlace.dat" || std::string(row.output) == "enlace.dat";
        if (kOnWindows && bLink)
            continue;
        SCOPED_TRACE(std::string(row.input) + " -> " + row.output);
        Run(row.input, row.output);
        ExpectStopped({OpenFailed(kOpenOutput, std::string("\"") + row.output +
                                                   "\" es el mismo archivo de entrada.")});
        EXPECT_EQ(Load("utm.dat"), data);
        EXPECT_EQ(fs::is_symlink("enlace.dat"), !kOnWindows);
    }
}

TEST_F(DialogFaults, HostileContentsNeverCrashLieOrChangeTheInput)
{
    using namespace std::string_literals;
    struct Row
    {
        const char* name;
        std::string input;
        std::vector<CString> messages; // empty: the run completes
    } rows[] = {
        {"an empty file", "", {kDamaged}},
        {"garbage alone", Garbage(64 * 1024, 11), {kNoProject}},
        {"NUL bytes alone, one line", std::string(4096, '\0'), {kDamaged}},
        {"garbage after a good header", kUtmHeader + Garbage(256 * 1024, 7), {}},
        {"NUL bytes inside lines",
         "Proyecto: Obra\0Norte\nProyeccion: UTM\nFecha Proceso: F\0G\n"s +
             "2147874.307 486432.821 14 Cerro\0Alto\n# nota\0\n\0\n"s,
         {}},
        {"a line of a million characters",
         kUtmHeader + std::string(1000000, '7') + "\n" + kRecord,
         {}},
        // Lines are read whole, header lines too.
        {"a header line of a million characters",
         "Proyecto: " + std::string(1000000, 'x') + "\nProyeccion: UTM\nFecha Proceso: F\n" +
             kRecord,
         {}},
        {"a second line of a million characters",
         "Proyecto: P\nProyeccion: UTM" + std::string(1000000, ' ') + "x\nFecha Proceso: F\n",
         {kLine2Value}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        Save("entrada.dat", row.input);
        Save("salida.dat", "anterior\n");
        Run("entrada.dat", "salida.dat");
        if (row.messages.empty())
        {
            ExpectCompleted();
            EXPECT_NE(FromDisk(Load("salida.dat")).find("Proyeccion: GEO\n"), std::string::npos);
        }
        else
        {
            ExpectStopped(row.messages);
            EXPECT_EQ(Load("salida.dat"), "anterior\n");
        }
        EXPECT_EQ(Load("entrada.dat"), row.input);
    }
}

// The five bytes without a character reach the screen through the code-page border, which shows
// them as it chooses; the dialog neither crashes nor loses the rest of the text. A record's
// station with those bytes goes to the output file byte for byte, as it never meets the screen.
TEST_F(DialogFaults, BytesWithoutACharacterOnTheirWayToTheScreen)
{
    const std::string station = std::string("Pozo ") + kNoCharacter;
    const std::string data =
        kUtmHeader + "2147874.307 486432.821 14 " + station + "\n# " + kNoCharacter + "\n";
    Save("utm.dat", data);
    Run("utm.dat", "geo.dat");
    ExpectCompleted();
    EXPECT_NE(FromDisk(Load("geo.dat")).find("\t" + station + "\n# " + kNoCharacter + "\n"),
              std::string::npos);
    EXPECT_EQ(Load("utm.dat"), data);

    // A station typed in point mode: the values line ends with the station as its field shows it.
    Click(m_dlg, IDC_PROCESS_FILE);
    m_dlg.m_strStation = station.c_str();
    m_dlg.m_strLog = kLogBefore;
    m_dlg.UpdateData(FALSE);
    Type(m_dlg, IDC_INPUT1, "2147874.307");
    Type(m_dlg, IDC_INPUT2, "486432.821");
    Type(m_dlg, IDC_INPUT3, "14");
    m_prompts.m_messages.clear();
    Click(m_dlg, IDC_CONVERT);
    EXPECT_EQ(m_prompts.MessageTexts(), std::vector<CString>{});
    const CString shown = TextOf(m_dlg, IDC_STATION);
    EXPECT_EQ(shown.GetLength(), static_cast<int>(station.size()));
    EXPECT_TRUE(shown.str().starts_with("Pozo "));
    EXPECT_TRUE(m_dlg.m_strLog.str().ends_with("\t" + shown.str() + "\r\n\r\n"))
        << m_dlg.m_strLog.str();
    EXPECT_EQ(TextOf(m_dlg, IDC_LOG), m_dlg.m_strLog);
}

// A file name whose bytes have no character cannot be carried by the field: what comes back
// names another file. The run must not read or empty that other file.
TEST_F(DialogFaults, FileNamesWithoutACharacterNeverNameAnotherFile)
{
    SKIP_ON_WINDOWS("\"?\" cannot be in a file name, so the names it would take are not there");
    const std::string data = kUtmHeader + kRecord;
    Save("utm.dat", data);
    Save("?.dat", "otro\n");
    Save("?????.dat", "otro\n");
    Save(std::string(kNoCharacter) + ".dat", data);
    struct Row
    {
        std::string input;
        std::string output;
        bool bInput; // whether the input is the name without a character
    } rows[] = {
        {"utm.dat", "\x9D.dat", false},
        {std::string(kNoCharacter) + ".dat", "salida.dat", true},
        {"utm.dat", std::string("Obra ") + kNoCharacter + ".dat", false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.output);
        Run(row.input.c_str(), row.output.c_str());
        // The message names the file as the field holds it.
        const CString name = TextOf(m_dlg, row.bInput ? IDC_INPUT_FILE : IDC_OUTPUT_FILE);
        ExpectStopped({OpenFailed(row.bInput ? kOpenInput : kOpenOutput,
                                  "No se pudo abrir \"" + name.str() +
                                      "\" (el nombre tiene caracteres que no existen en "
                                      "Windows-1252).")});
        // The fields show the names through the border, one character for each byte.
        EXPECT_EQ(TextOf(m_dlg, IDC_INPUT_FILE).GetLength(), static_cast<int>(row.input.size()));
        EXPECT_EQ(TextOf(m_dlg, IDC_OUTPUT_FILE).GetLength(), static_cast<int>(row.output.size()));
    }
    EXPECT_EQ(Load("?.dat"), "otro\n");
    EXPECT_EQ(Load("?????.dat"), "otro\n");
    EXPECT_EQ(Load("utm.dat"), data);
    EXPECT_FALSE(fs::exists("salida.dat"));
    EXPECT_FALSE(fs::exists("Obra ?????.dat"));
}
} // namespace
