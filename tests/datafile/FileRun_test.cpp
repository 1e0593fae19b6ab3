#include "rumbex/core/FileRun.h"

#include "engine/CoordConverter.h"
#include "rumbex/core/ConversionKind.h"
#include "rumbex/core/InputValidation.h"

#include "tests/support/Scratch.h"
#include "tests/support/FileSizeLimit.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <system_error>
#include <thread>
#include <vector>
#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

#ifndef _WIN32
namespace
{
// While not negative, the closes of files open for writing that close() below made fail.
std::atomic<int> g_nFailedWritingCloses{-1};
} // namespace

// No file at hand fails its close the way a network or full disk can at the last flush, so
// this binary's own close() stands in for the C library's (the code under test, linked in
// statically, calls it): it always closes the descriptor, and while g_nFailedWritingCloses is
// not negative it reports EIO for one that was open for writing.
extern "C" int close(int fd)
{
    const int flags = fcntl(fd, F_GETFL);
    const int result = static_cast<int>(syscall(SYS_close, fd));
    if (result != 0 || g_nFailedWritingCloses < 0 || flags < 0 || (flags & O_ACCMODE) == O_RDONLY)
        return result;
    ++g_nFailedWritingCloses;
    errno = EIO;
    return -1;
}
#endif

namespace
{
const char kOpenInput[] = "Error al abrir el archivo de entrada ...";
const char kOpenOutput[] = "Error al abrir el archivo de salida ...";
const char kWriteOutput[] = "Error al escribir en el archivo de salida";
const char kCloseOutput[] = "El archivo de salida no pudo cerrarse";
const std::string kFixtures = RUMBEX_FIXTURES;

class FileRunTest : public ScratchTest
{
protected:
    // Runs the file command as the dialog would after validating finalZone.
    bool Run(int nKind, const char* input, const char* output, const char* finalZone = "")
    {
        CInputValues values{g_kinds[nKind]};
        values.bProcessFile = 1;
        values.strInputFile = input;
        values.strOutputFile = output;
        values.strFinal = finalZone;
        CCoordConverter& converter = m_converter;
        CConverterInputs in;
        EXPECT_EQ(ValidateInput(values, in, converter.m_dDegreesPerRadian), "");
        CFileRun run = FileRunOf(values, in);
        run.onProgress = m_onProgress;
        run.nThreads = m_nThreads;
        run.nChunkLines = m_nChunkLines;
        m_messages.clear();
        m_counts = CFileRunCounts{};
        m_end = RunFile(
            converter, run, [this](const CString& message) { m_messages.push_back(message.str()); },
            &m_counts);
        return m_end == FileRunEnd::Completed;
    }

    // The caller's converter, kept from one run to the next as the dialog keeps its own.
    CCoordConverter m_converter;
    std::vector<std::string> m_messages;
    CFileRunCounts m_counts;
    FileRunEnd m_end = FileRunEnd::Stopped;
    ProgressSink m_onProgress;
    unsigned m_nThreads = 0;
    unsigned m_nChunkLines = 0;
};

TEST_F(FileRunTest, ConvertsTheWorksFileByteForByte)
{
    Save("obra.dat", Load(kFixtures + "/obra.dat")); // CR LF lines, as written on Windows
    EXPECT_TRUE(Run(UtmToGeo, "obra.dat", "obra-geo.dat"));
    EXPECT_TRUE(m_messages.empty());
    EXPECT_EQ(Load("obra-geo.dat"), OnDisk(Load(kFixtures + "/obra-geo.dat")));
    EXPECT_EQ(ClosingLogLine("obra.dat"), "Se terminó de procesar el archivo obra.dat");
}

// A run writes the angle texts straight into its lines, leaving the converter's own out; the
// converter has them again for the point converted after it. One thread: the calling thread's
// loop is the one that converts with the caller's converter.
TEST_F(FileRunTest, TheConverterHasItsAngleTextsAgainAfterARun)
{
    Save("obra.dat", Load(kFixtures + "/obra.dat"));
    m_nThreads = 1;
    EXPECT_TRUE(Run(UtmToGeo, "obra.dat", "obra-geo.dat"));
    EXPECT_EQ(Load("obra-geo.dat"), OnDisk(Load(kFixtures + "/obra-geo.dat")));
    m_converter.UtmToGeo(2147874.307, 486432.821, m_converter.ZoneMeridian(14));
    // The first record's texts, as obra-geo.dat has them.
    EXPECT_STREQ(m_converter.GetLatitudeText(), " 19  25 30.50000");
    EXPECT_STREQ(m_converter.GetLongitudeText(), " 99  7 45.25001");
}

TEST_F(FileRunTest, WritesOneLinePerBodyLineThatIsNoHeading)
{
    const std::string header = "Proyecto: P\r\nProyeccion: UTM\r\nFecha Proceso: F\r\n";
    const std::string longLine(260, '9');
    Save("in.dat", header +
                       "h skipped\r\n"
                       "H not a heading\r\n"
                       "# kept\r\n"
                       "#\r\n"
                       "\r\n"
                       "  2147874.307 \t 486432.821\t\t14  Cerro Alto\r\n"
                       "2147874.307 486432.821\r\n" +
                       longLine + "\r\n");
    EXPECT_TRUE(Run(UtmZoneChange, "in.dat", "out.dat", "13"));
    EXPECT_TRUE(m_messages.empty());
    std::string out = Load("out.dat");
    size_t body = 0;
    for (int i = 0; i < 7; ++i)
        body = out.find('\n', body) + 1; // the same on both platforms: LF ends CR LF too
    EXPECT_EQ(out.substr(body), OnDisk("#H not a heading\n"
                                       "# kept\n"
                                       "#\n"
                                       "#\n"
                                       "2158410.662\t1117157.983\t13\t Cerro Alto\n"
                                       "#2147874.307 486432.821\n"
                                       "#" +
                                       longLine + "\n"));

    // Every line written is counted once, the heading line not at all; the log says so.
    EXPECT_EQ(m_counts.nConverted, 1);
    EXPECT_EQ(m_counts.nCopied, 2);
    EXPECT_EQ(m_counts.nInvalid, 4);
    EXPECT_EQ(CountsLogLine(m_counts), "Registros convertidos: 1; comentarios copiados: 2; "
                                       "registros no válidos escritos como comentario: 4");
}

// Files from Windows, Linux and old Macs convert to the same bytes: a lone CR ends a line as LF
// and CR LF do, in the header and in the body, comments included.
TEST_F(FileRunTest, EveryLineEndConvertsAlike)
{
    const std::string lines[] = {"Proyecto: Obra Norte",
                                 "Proyeccion: UTM",
                                 "Fecha Proceso: 12/03/2002",
                                 "h columnas",
                                 "2147874.307 486432.821 14 Cerro Alto",
                                 "# nota",
                                 "2147874.307 486432.821"};
    const std::pair<const char*, std::vector<const char*>> rows[] = {
        {"LF", {"\n"}},
        {"CR LF", {"\r\n"}},
        {"CR", {"\r"}},
        {"mixed", {"\r", "\n", "\r\n", "\r", "\r", "\n", "\r\n"}},
        {"CR, the last line without one", {"\r", "\r", "\r", "\r", "\r", "\r", ""}},
    };
    const std::string expected = OnDisk(Load(kFixtures + "/obra-geo.dat"));
    for (const auto& [name, ends] : rows)
    {
        SCOPED_TRACE(name);
        std::string data;
        for (size_t i = 0; i < std::size(lines); ++i)
            data += lines[i] + ends[i % ends.size()];
        Save("obra.dat", data);
        EXPECT_TRUE(Run(UtmToGeo, "obra.dat", "obra-geo.dat"));
        EXPECT_TRUE(m_messages.empty());
        EXPECT_EQ(Load("obra-geo.dat"), expected);
        EXPECT_EQ(CountsLogLine(m_counts), "Registros convertidos: 1; comentarios copiados: 1; "
                                           "registros no válidos escritos como comentario: 1");
    }
}

// A line past CTextFile's limit is no station record: the run stops at it with its number,
// and an existing output stays as it was. A line at the limit is a line like any other.
TEST_F(FileRunTest, ALineOverTheLimitStopsTheRunAndReplacesNothing)
{
    const std::string header = "Proyecto: P\nProyeccion: UTM\nFecha Proceso: F\n";
    const std::string record = "2147874.307 486432.821 14 Cerro\n";
    const std::string full(CTextFile::kMaxLineLength, '7');
    const std::string tooLong =
        " del archivo de entrada es demasiado larga: tiene más de 1048576 caracteres";
    struct Row
    {
        const char* name;
        std::string input;
        std::string message; // empty: the run completes
        long long nConverted;
    } rows[] = {
        {"a body line at the limit", header + record + full + "\n" + record, "", 2},
        {"a body line over it", header + record + record + full + "7\r" + record,
         "La línea 6" + tooLong, 2},
        {"the last line over it, without a line end", header + "h\n" + full + "7",
         "La línea 5" + tooLong, 0},
        {"a header line over it", "Proyecto: P\r" + full + "7\r", "La línea 2" + tooLong, 0},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        Save("in.dat", row.input);
        Save("salida.dat", "anterior\n");
        EXPECT_EQ(Run(UtmToGeo, "in.dat", "salida.dat"), row.message.empty());
        EXPECT_EQ(m_counts.nConverted, row.nConverted);
        if (row.message.empty())
        {
            EXPECT_TRUE(m_messages.empty());
            EXPECT_EQ(m_counts.nInvalid, 1);
            continue;
        }
        EXPECT_EQ(m_messages, std::vector<std::string>{row.message});
        EXPECT_EQ(Load("salida.dat"), "anterior\n");
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 2);
    }
}

// A run told of its progress reports the bytes read, growing, against the file's size, and
// writes the same bytes as one that is not.
TEST_F(FileRunTest, ReportsProgressWithoutChangingTheOutput)
{
    std::string data = "Proyecto: P\nProyeccion: UTM\nFecha Proceso: F\n";
    for (int i = 0; i < 10000; ++i)
        data += i % 3 ? "2147874.307 486432.821 14 Cerro Alto\n" : "# nota\n";
    Save("in.dat", data);
    ASSERT_TRUE(Run(UtmToGeo, "in.dat", "plain.dat"));

    std::vector<std::pair<unsigned long long, unsigned long long>> reports;
    m_onProgress = [&reports](unsigned long long nRead, unsigned long long nTotal)
    {
        reports.emplace_back(nRead, nTotal);
        return true;
    };
    ASSERT_TRUE(Run(UtmToGeo, "in.dat", "watched.dat"));
    EXPECT_EQ(Load("watched.dat"), Load("plain.dat"));
    EXPECT_EQ(m_counts.nConverted, 6666);
    EXPECT_EQ(m_counts.nCopied, 3334);

    ASSERT_EQ(reports.size(), 2u); // every 4096 lines
    for (size_t i = 0; i < reports.size(); ++i)
    {
        EXPECT_EQ(reports[i].second, data.size());
        EXPECT_GT(reports[i].first, i ? reports[i - 1].first : 0u);
        EXPECT_LT(reports[i].first, data.size());
    }
}

// A sink that answers "stop" ends the run at that report, with no message: an existing output
// stays as it was, a new one is never made, no temporary file is left, and the counts are those
// of the lines before the report. Its closing line is the cancel's.
TEST_F(FileRunTest, ASinkThatAnswersStopCancelsTheRun)
{
    std::string data = "Proyecto: P\nProyeccion: UTM\nFecha Proceso: F\n";
    for (int i = 0; i < 10000; ++i)
        data += i % 3 ? "2147874.307 486432.821 14 Cerro Alto\n" : "# nota\n";
    Save("in.dat", data);
    Save("anterior.dat", "anterior\n");
    int nReports = 0;
    m_onProgress = [&nReports](unsigned long long, unsigned long long) { return ++nReports < 2; };
    for (const char* output : {"anterior.dat", "nueva.dat"})
    {
        nReports = 0;
        EXPECT_FALSE(Run(UtmToGeo, "in.dat", output)) << output;
        EXPECT_EQ(m_end, FileRunEnd::Cancelled) << output;
        EXPECT_TRUE(m_messages.empty()) << output;
        EXPECT_EQ(nReports, 2) << output;
        // The second report comes as the 8192nd body line is read, before it is converted.
        EXPECT_EQ(m_counts.nConverted + m_counts.nCopied + m_counts.nInvalid, 8191) << output;
        EXPECT_EQ(m_counts.nCopied, 2731) << output;
    }
    EXPECT_EQ(Load("anterior.dat"), "anterior\n");
    EXPECT_FALSE(std::filesystem::exists("nueva.dat"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 2);
    EXPECT_EQ(CancelledLogLine("in.dat"), "Se canceló el procesamiento del archivo in.dat");
}

// A run on many threads, its body cut into chunks of a few lines, writes what the run on one
// thread writes, in the input's order, and ends as it ends: the same messages (a line too long
// names the same line), the same counts, the same reports of progress, and at a cancel or a
// fault the same bytes already written. The output is a FIFO, written as the run goes, so the
// bytes that a stopped run wrote are seen too (on Windows, a file: a completed run's bytes).
TEST_F(FileRunTest, ManyThreadsWriteWhatOneThreadWrites)
{
    const std::string header = "Proyecto: P\nProyeccion: UTM\nFecha Proceso: F\n";
    std::string mixed = header;
    for (int i = 0; i < 40; ++i)
        mixed += std::to_string(2147000 + i) + ".307 486432.821 14 E" + std::to_string(i) +
                 (i % 3 ? "\r\n" : "\n") + (i % 4 ? "" : "h titulo\r") + (i % 5 ? "" : "# nota\n") +
                 (i % 6 ? "" : "2147874.307 48x 14 Mal\n") + (i % 7 ? "" : "\n") +
                 (i % 8 ? "" : "2147874.307 486432.821 +14 Con signo\n");
    mixed += "2147874.307 486432.821 14 Sin fin de linea";
    std::string tooLong = mixed.substr(0, mixed.rfind('\n') + 1);
    tooLong.insert(tooLong.find('\n', header.size() + 400) + 1,
                   std::string(CTextFile::kMaxLineLength + 1, '7') + "\n");
    std::string many = header;
    for (int i = 0; i < 10000; ++i)
        many += i % 7 == 3 ? "h titulo\n"
                : i % 3    ? "2147874.307 486432.821 14 Cerro\n"
                           : "# nota\n";

    struct Outcome
    {
        std::string bytes;
        std::vector<std::string> messages;
        long long counts[3];
        FileRunEnd end;
        std::vector<unsigned long long> reports;
    };
    const auto RunOnce = [this](const std::string& input, int nStopAt)
    {
        Save("in.dat", input);
        Outcome outcome{};
        m_onProgress = nullptr;
        if (nStopAt >= 0)
            m_onProgress = [&outcome, nStopAt](unsigned long long nRead, unsigned long long)
            {
                outcome.reports.push_back(nRead);
                return static_cast<int>(outcome.reports.size()) != nStopAt;
            };
#ifdef _WIN32
        Run(UtmToGeo, "in.dat", "out.dat");
        if (std::filesystem::exists("out.dat"))
            outcome.bytes = Load("out.dat");
#else
        std::filesystem::remove("out.fifo");
        EXPECT_EQ(mkfifo("out.fifo", 0600), 0);
        std::thread reader(
            [&outcome]
            {
                std::ifstream fifo("out.fifo", std::ios::binary);
                outcome.bytes.assign(std::istreambuf_iterator<char>(fifo), {});
            });
        Run(UtmToGeo, "in.dat", "out.fifo");
        reader.join();
#endif
        outcome.messages = m_messages;
        outcome.counts[0] = m_counts.nConverted;
        outcome.counts[1] = m_counts.nCopied;
        outcome.counts[2] = m_counts.nInvalid;
        outcome.end = m_end;
        return outcome;
    };

    struct Case
    {
        const char* name;
        const std::string& input;
        int nStopAt; // the report whose answer is "stop"; 0 for none, -1 for no progress sink
        FileRunEnd end;
    } cases[] = {
        {"every kind of line and line end", mixed, -1, FileRunEnd::Completed},
        {"a line too long", tooLong, -1, FileRunEnd::Stopped},
        {"progress told to the end", many, 0, FileRunEnd::Completed},
        {"cancelled at the second report", many, 2, FileRunEnd::Cancelled},
    };
    const std::pair<unsigned, unsigned> runs[] = {{2, 1}, {3, 2}, {7, 5}, {4, 0}, {16, 3}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_nThreads = 1;
        m_nChunkLines = 0;
        const Outcome one = RunOnce(c.input, c.nStopAt);
        EXPECT_EQ(one.end, c.end);
        for (const auto& [nThreads, nChunkLines] : runs)
        {
            SCOPED_TRACE(testing::Message() << nThreads << " threads, chunks of " << nChunkLines);
            m_nThreads = nThreads;
            m_nChunkLines = nChunkLines;
            const Outcome many = RunOnce(c.input, c.nStopAt);
            EXPECT_EQ(many.bytes, one.bytes);
            EXPECT_EQ(many.messages, one.messages);
            EXPECT_EQ(std::vector<long long>(many.counts, many.counts + 3),
                      std::vector<long long>(one.counts, one.counts + 3));
            EXPECT_EQ(many.end, one.end);
            EXPECT_EQ(many.reports, one.reports);
        }
    }
    m_onProgress = nullptr;
}

#ifdef __GLIBC__
// A system that gives no thread leaves the run on the calling thread, which writes what one
// thread writes. Threads are refused here by a default stack no address space can hold.
TEST_F(FileRunTest, ARunThatGetsNoThreadConvertsOnTheCallingThread)
{
    std::string input = "Proyecto: P\nProyeccion: UTM\nFecha Proceso: F\n";
    for (int i = 0; i < 5000; ++i)
        input += i % 4 ? "2147874.307 486432.821 14 Cerro\n" : "# nota\n";
    Save("in.dat", input);
    m_nThreads = 1;
    ASSERT_TRUE(Run(UtmToGeo, "in.dat", "uno.dat"));
    const std::vector<std::string> messages = m_messages;

    pthread_attr_t defaults, huge;
    ASSERT_EQ(pthread_getattr_default_np(&defaults), 0);
    ASSERT_EQ(pthread_attr_init(&huge), 0);
    ASSERT_EQ(pthread_attr_setstacksize(&huge, size_t{1} << 62), 0);
    ASSERT_EQ(pthread_setattr_default_np(&huge), 0);
    ASSERT_THROW(std::thread([] {}).join(), std::system_error);
    m_nThreads = 4;
    m_nChunkLines = 100;
    const bool bConverted = Run(UtmToGeo, "in.dat", "varios.dat");
    EXPECT_EQ(pthread_setattr_default_np(&defaults), 0);
    pthread_attr_destroy(&huge);
    pthread_attr_destroy(&defaults);
    EXPECT_TRUE(bConverted);
    EXPECT_EQ(m_messages, messages);
    EXPECT_EQ(Load("varios.dat"), Load("uno.dat"));
}
#endif

TEST_F(FileRunTest, LongStationNamesAreWrittenWhole)
{
    // 226: the record line is 248 characters, its output 252. 600: the line's tail would be a
    // record or a heading of its own if the line were read in pieces.
    for (const std::string& name :
         {std::string(226, 'N'), std::string(227, 'N') + "19 25 30.5 99 7 45.25 fantasma" +
                                     std::string(219, 'N') + "h " + std::string(122, 'N')})
    {
        Save("in.dat", "Proyecto: P\nProyeccion: GEO\nFecha Proceso: F\n19 25 30.5 99 7 45.25 " +
                           name + "\n");
        EXPECT_TRUE(Run(GeoToUtm, "in.dat", "out.dat"));
        std::string out = Load("out.dat");
        EXPECT_EQ(out.substr(out.find("h 9999999.999")),
                  OnDisk("h 9999999.999   999999.999   99    AAAAAAAAAAAAAAAAAAAAAAAAAAAAAA\n"
                         "2147874.307\t486432.821\t14\t" +
                         name + "\n"))
            << name.size();
    }
}

TEST_F(FileRunTest, AnOutputFileReadsBackAsInput)
{
    Save("geo.dat", "Proyecto: P\nProyeccion: GEO\nFecha Proceso: F\n"
                    "19 25 30.5 99 7 45.25 Cerro Alto\n# nota\n");
    ASSERT_TRUE(Run(GeoToTme, "geo.dat", "tme.dat", "99 0"));
    ASSERT_TRUE(Run(TmeToGeo, "tme.dat", "back.dat"));
    EXPECT_EQ(Load("back.dat"),
              OnDisk("Proyecto: P\nProyeccion: GEO\nFecha Proceso: F\n"
                     "h Archivo convertido con el programa rumbex\n"
                     "h El archivo fuente para este archivo fue: tme.dat\n"
                     "h Lag Lam Las    Log Lom Los          Nombre_de_la_Estacion\n"
                     "h  gg mm ss.sss  ggg mm ss.sss     " +
                     std::string(33, 'A') +
                     "\n"
                     " 19  25 30.50002\t 99  7 45.25001\tCerro Alto\n"
                     "# nota\n"));
}

TEST_F(FileRunTest, FailuresShowTheirMessagesAndEndTheRun)
{
    Save("utm.dat", "Proyecto: P\nProyeccion: UTM\nFecha Proceso: F\n1 2 14\n");
    Save("salida.dat", "anterior\n");
    EXPECT_FALSE(Run(UtmToGeo, "no-existe.dat", "salida.dat"));
    EXPECT_EQ(m_messages, std::vector<std::string>{std::string(kOpenInput) +
                                                   "\nEl archivo \"no-existe.dat\" no existe."});
    EXPECT_EQ(Load("salida.dat"), "anterior\n");

    EXPECT_FALSE(Run(UtmToGeo, "utm.dat", "falta/salida.dat"));
    EXPECT_EQ(m_messages,
              std::vector<std::string>{std::string(kOpenOutput) +
                                       "\nLa carpeta de \"falta/salida.dat\" no existe."});

    EXPECT_FALSE(Run(GeoToUtm, "utm.dat", "salida.dat"));
    EXPECT_EQ(m_messages, std::vector<std::string>{
                              "Se eligió la opción de convertir coordenadas geodésicas, pero el "
                              "archivo de entrada tiene datos de otra proyección"});
    // Refused before a line was written: the existing output stays, and nothing else appears.
    EXPECT_EQ(Load("salida.dat"), "anterior\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 2);
}

TEST_F(FileRunTest, RefusesToWriteOverItsOwnInput)
{
    const std::string data = "Proyecto: P\nProyeccion: UTM\nFecha Proceso: F\n1 2 14\n";
    Save("utm.dat", data);
    std::filesystem::create_directory("sub");
    std::filesystem::create_hard_link("utm.dat", "enlace.dat");
    std::vector<const char*> outputs{"utm.dat", "./sub/../utm.dat", "enlace.dat"};
#ifndef _WIN32
    // mingw-w64's C++ library makes no symbolic links (and Windows makes them only for a
    // privileged user); they are a POSIX case.
    std::filesystem::create_symlink("utm.dat", "simbolico.dat");
    outputs.push_back("simbolico.dat");
#endif
    for (const char* output : outputs)
    {
        EXPECT_FALSE(Run(UtmToGeo, "utm.dat", output)) << output;
        EXPECT_EQ(m_messages, std::vector<std::string>{std::string(kOpenOutput) + "\n\"" + output +
                                                       "\" es el mismo archivo de entrada."})
            << output;
        EXPECT_EQ(Load("utm.dat"), data) << output;
    }
}

TEST_F(FileRunTest, AFailedBodyWriteStopsTheRunWithoutTheClosingLine)
{
    // Records and comments in turn, far more than one load of the file's buffer.
    std::string input = "Proyecto: P\nProyeccion: UTM\nFecha Proceso: F\n";
    const int nLines = 6000;
    for (int i = 0; i < nLines; ++i)
        input += i % 2 ? "# nota\n" : "2147874.307 486432.821 14 Cerro Alto\n";
    Save("utm.dat", input);
    Save("geo.dat", "anterior\n");
#ifdef _WIN32
    SKIP_ON_WINDOWS("no file size limit (RLIMIT_FSIZE) to stop a write part way");
#else
    // A file size limit lets the header through and stops the body part way.
    rlimit previous;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    rlimit limited = previous;
    limited.rlim_cur = 2000;
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    bool bCompleted = Run(UtmToGeo, "utm.dat", "geo.dat");
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_FALSE(bCompleted);
    EXPECT_EQ(m_messages, std::vector<std::string>{kWriteOutput});
    // The counts are those of the lines up to the failed write: some of each kind, and the
    // lines after it were never read.
    EXPECT_GT(m_counts.nConverted, 0);
    EXPECT_LT(m_counts.nConverted + m_counts.nCopied, nLines);
    EXPECT_LE(m_counts.nConverted - m_counts.nCopied, 1);
    EXPECT_GE(m_counts.nConverted - m_counts.nCopied, 0);
    EXPECT_EQ(m_counts.nInvalid, 0);
    // The output is not cut part way: it stays as it was, and the unfinished one is gone.
    EXPECT_EQ(Load("geo.dat"), "anterior\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 2);
#endif
}

// A write error at the run's last flush, with every body byte still in the buffer until then,
// is a write error like any other, not a failure to close.
TEST_F(FileRunTest, AFailedLastFlushIsAWriteError)
{
    SKIP_ON_WINDOWS("no file size limit (RLIMIT_FSIZE) to stop a write");
#ifndef _WIN32
    std::string input = "Proyecto: P\nProyeccion: UTM\nFecha Proceso: F\n";
    for (int i = 0; i < 10; ++i)
        input += "2147874.307 486432.821 14 Cerro Alto\n";
    Save("utm.dat", input);
    Save("geo.dat", "anterior\n");
    EXPECT_TRUE(InChild(
        [this]
        {
            return !Run(UtmToGeo, "utm.dat", "geo.dat") &&
                   m_messages == std::vector<std::string>{kWriteOutput};
        },
        400)); // the header's own flush passes, the body's last one does not
    EXPECT_EQ(Load("geo.dat"), "anterior\n");
    EXPECT_EQ(TemporaryFiles(), std::vector<std::string>{});
#endif
}

// An input that another program changes while the run reads it gives an output of two files,
// or of part of one: the run fails and the existing output stays.
TEST_F(FileRunTest, AnInputThatChangesUnderTheRunFailsIt)
{
    const char kChanged[] = "El archivo de entrada cambió mientras se procesaba; el archivo de "
                            "salida se dejó como estaba";
    std::string input = "Proyecto: P\nProyeccion: UTM\nFecha Proceso: F\n";
    for (int i = 0; i < 20000; ++i) // far beyond a buffer load, so the change comes mid-read
        input += "2147874.307 486432.821 14 Cerro Alto\n";
    struct Case
    {
        const char* name;
        std::function<void()> change;
    } cases[] = {
        {"cut to half", [&] { std::filesystem::resize_file("utm.dat", input.size() / 2); }},
        {"emptied", [] { std::filesystem::resize_file("utm.dat", 0); }},
        {"grown", [] { std::ofstream("utm.dat", std::ios::app) << "# otra\n"; }},
        {"written over, the same size",
         [&]
         {
             std::fstream file("utm.dat", std::ios::in | std::ios::out | std::ios::binary);
             file.seekp(input.size() - 3);
             file << "Xy\n";
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Save("utm.dat", input);
        Save("geo.dat", "anterior\n");
        bool bChanged = false;
        m_onProgress = [&](unsigned long long, unsigned long long)
        {
            if (!bChanged)
                c.change();
            bChanged = true;
            return true;
        };
        EXPECT_FALSE(Run(UtmToGeo, "utm.dat", "geo.dat"));
        EXPECT_EQ(m_messages, std::vector<std::string>{kChanged});
        EXPECT_EQ(Load("geo.dat"), "anterior\n");
        EXPECT_EQ(TemporaryFiles(), std::vector<std::string>{});
    }
    // Unchanged, the same input converts.
    m_onProgress = nullptr;
    Save("utm.dat", input);
    EXPECT_TRUE(Run(UtmToGeo, "utm.dat", "geo.dat")) << (m_messages.empty() ? "" : m_messages[0]);
}

#ifdef _WIN32
// What another program holds open without sharing it, as a spreadsheet holds the file it shows,
// and a name the system refuses: found before a record is converted, and said as it is.
TEST_F(FileRunTest, HeldFilesAndRefusedNamesAreFoundBeforeTheRun)
{
    std::string input = "Proyecto: P\nProyeccion: UTM\nFecha Proceso: F\n";
    for (int i = 0; i < 5000; ++i)
        input += "2147874.307 486432.821 14 Cerro Alto\n";
    Save("utm.dat", input);
    Save("retenido.dat", input);
    Save("salida.dat", "anterior\n");
    struct Case
    {
        const char* what;
        const wchar_t* held; // opened by the test with the sharing below
        DWORD nShare;
        const char* input;
        const char* output;
        std::string message;
    } cases[] = {
        {"an output shared for reading only", L"salida.dat", FILE_SHARE_READ, "utm.dat",
         "salida.dat",
         std::string(kOpenOutput) + "\n\"salida.dat\" está abierto en otro programa."},
        {"an output shared for all but removing", L"salida.dat", FILE_SHARE_READ | FILE_SHARE_WRITE,
         "utm.dat", "salida.dat",
         std::string(kOpenOutput) + "\n\"salida.dat\" está abierto en otro programa."},
        {"an input shared with no one", L"retenido.dat", 0, "retenido.dat", "salida.dat",
         std::string(kOpenInput) + "\n\"retenido.dat\" está abierto en otro programa."},
        {"a name with |", nullptr, 0, "utm.dat", "sal|ida.dat",
         std::string(kOpenOutput) + "\nEl nombre \"sal|ida.dat\" tiene caracteres que Windows no "
                                    "admite en un archivo (< > : \" | ? *)."},
        {"a name with a stream's colon", nullptr, 0, "utm.dat", "salida.dat:otro",
         std::string(kOpenOutput) + "\nEl nombre \"salida.dat:otro\" tiene caracteres que "
                                    "Windows no admite en un archivo (< > : \" | ? *)."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        HANDLE hHeld = c.held ? CreateFileW(c.held, GENERIC_READ, c.nShare, nullptr, OPEN_EXISTING,
                                            FILE_ATTRIBUTE_NORMAL, nullptr)
                              : INVALID_HANDLE_VALUE;
        ASSERT_TRUE(!c.held || hHeld != INVALID_HANDLE_VALUE);
        bool bProgress = false;
        m_onProgress = [&bProgress](unsigned long long, unsigned long long)
        {
            bProgress = true;
            return true;
        };
        EXPECT_FALSE(Run(UtmToGeo, c.input, c.output));
        if (hHeld != INVALID_HANDLE_VALUE)
            CloseHandle(hHeld);
        EXPECT_EQ(m_messages, std::vector<std::string>{c.message});
        EXPECT_FALSE(bProgress);
        EXPECT_EQ(m_counts.nConverted, 0);
        EXPECT_EQ(Load("salida.dat"), "anterior\n");
        EXPECT_EQ(TemporaryFiles(), std::vector<std::string>{});
    }
}
#endif

// A whole run whose output cannot be put in place is no completed run, and says so: here a
// folder appears under the output's name while the run goes on.
TEST_F(FileRunTest, AnOutputThatCannotBeRenamedIntoPlaceIsNoCompletedRun)
{
    std::string input = "Proyecto: P\nProyeccion: UTM\nFecha Proceso: F\n";
    for (int i = 0; i < 5000; ++i) // long enough to be told of its progress
        input += "2147874.307 486432.821 14 Cerro Alto\n";
    Save("utm.dat", input);
    Save("geo.dat", "anterior\n");
    m_onProgress = [](unsigned long long, unsigned long long)
    {
        if (std::filesystem::is_directory("geo.dat"))
            return true;
        std::filesystem::remove("geo.dat");
        std::filesystem::create_directory("geo.dat");
        Save("geo.dat/dentro.dat", "ocupado\n");
        return true;
    };
    EXPECT_FALSE(Run(UtmToGeo, "utm.dat", "geo.dat"));
    EXPECT_EQ(m_messages, std::vector<std::string>{std::string(kCloseOutput) +
                                                   "\n\"geo.dat\" es una carpeta, no un archivo."});
    EXPECT_EQ(Load("geo.dat/dentro.dat"), "ocupado\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 2);
}

// Nor is one whose written file fails to close: what the close met may never have reached the
// disk, so the existing output stays.
TEST_F(FileRunTest, AnOutputThatFailsToCloseIsNoCompletedRun)
{
#ifdef _WIN32
    SKIP_ON_WINDOWS("the system's close cannot be stood in for by one of the test's own");
#else
    Save("utm.dat", "Proyecto: P\nProyeccion: UTM\nFecha Proceso: F\n1 2 14\n");
    Save("geo.dat", "anterior\n");
    g_nFailedWritingCloses = 0;
    const bool bCompleted = Run(UtmToGeo, "utm.dat", "geo.dat");
    const int nFailedCloses = g_nFailedWritingCloses.exchange(-1);
    ASSERT_EQ(nFailedCloses, 1) << "the output's close was not the one that failed";
    EXPECT_FALSE(bCompleted);
    EXPECT_EQ(m_messages, std::vector<std::string>{
                              std::string(kCloseOutput) +
                              "\nNo se pudo guardar \"geo.dat\" (falló la lectura o la escritura "
                              "en el disco)."});
    EXPECT_EQ(Load("geo.dat"), "anterior\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 2);
#endif
}

TEST_F(FileRunTest, AFullDiskFailsTheHeader)
{
    SKIP_ON_WINDOWS("no file-size limit to stand in for a full disk");
#ifndef _WIN32
    Save("utm.dat", "Proyecto: P\nProyeccion: UTM\nFecha Proceso: F\n1 2 14\n");
    const std::string failure = InChildWithFileSizeLimit(
        0,
        [this]() -> std::string
        {
            if (Run(UtmToGeo, "utm.dat", "geo.dat"))
                return "the run completed";
            const std::vector<std::string> expected{
                "Error al escribir el encabezado en el archivo de salida"};
            return m_messages == expected ? "" : "the messages were others";
        });
    EXPECT_EQ(failure, "");
    EXPECT_FALSE(std::filesystem::exists("geo.dat"));
#endif
}
} // namespace

namespace
{
// The input grid's zone or meridian typed in the dialog's third field reaches a run of delimited
// text, validated, as a station file writes it; a station file's run, or a kind whose input is no
// grid, takes none.
TEST(FileRunOf, DelimitedGridInputTakesTheTypedZoneOrMeridian)
{
    struct Case
    {
        int nKind;
        const char* input;
        const char* typed;
        const char* initial; // run.strInitial
        double dDegrees;     // run.dInitialMeridian, in degrees west
    };
    const Case cases[] = {
        {TmeToGeo, "obra.csv", "99", "99 0", 99.0},
        {TmeToTme, "obra.txt", "102 30", "102 30", 102.5},
        {UtmToGeo, "PUNTOS.TXT", "14", "14", 99.0}, // zone 14's meridian is 183 - 6 * 14
        {UtmZoneChange, "obra.csv", "13", "13", 105.0},
        {UtmToGeo, "obra.csv", "", "", 0.0},
        {UtmToGeo, "obra.dat", "14", "", 0.0},
        {GeoToUtm, "obra.csv", "14", "", 0.0},
    };
    for (const Case& c : cases)
    {
        CInputValues values{g_kinds[c.nKind]};
        values.bProcessFile = 1;
        values.strInputFile = c.input;
        values.strOutputFile = "salida.dat";
        values.strInput[2] = c.typed;
        const FieldKind final = g_kinds[c.nKind].fields[kFinalField];
        values.strFinal = final == FieldKind::Meridian ? "99 0"
                          : final == FieldKind::None   ? ""
                                                       : "14";
        CConverterInputs in;
        ASSERT_EQ(ValidateInput(values, in, CCoordConverter().m_dDegreesPerRadian), "")
            << c.input << " " << c.typed;
        const CFileRun run = FileRunOf(values, in);
        EXPECT_EQ(run.strInitial, c.initial) << c.input << " " << c.typed;
        EXPECT_NEAR(run.dInitialMeridian, c.dDegrees * 3.14159265358979323846 / 180.0, 1e-15)
            << c.input << " " << c.typed;
    }
}
} // namespace
