// Bad files, bad places and bad bytes, through the built rumbex-cli as a user or a script would
// meet them. Whatever happens: no crash, no hang, a message and a failing exit status whenever
// the run did not complete, and the input file exactly as it was.

#include "platform/text/CodePage.h"
#include "tests/support/Scratch.h"
#include "tests/support/RunCli.h"
#include "tests/support/TextModeLines.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <thread>
#include <vector>
#ifdef _WIN32
#include <io.h>
#else
#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace
{
// Messages as the program writes them to standard error: UTF-8 (the literals are Windows-1252).
const std::string kOpenInput = Cp1252ToUtf8("Error al abrir el archivo de entrada ...");
const std::string kOpenOutput = Cp1252ToUtf8("Error al abrir el archivo de salida ...");
const std::string kReadInput = Cp1252ToUtf8("Error al leer el archivo de entrada");
const std::string kHeaderWrite =
    Cp1252ToUtf8("Error al escribir el encabezado en el archivo de salida");
const std::string kDamaged =
    Cp1252ToUtf8("El archivo de entrada está dañado o el encabezado del archivo no es válido.");
const std::string kClosing = Cp1252ToUtf8("Se terminó de procesar el archivo");
const std::string kNotGeo = Cp1252ToUtf8("Se eligió la opción de convertir coordenadas geodésicas");

const std::string kUtmHeader = "Proyecto: P\nProyeccion: UTM\nFecha Proceso: F\n";
const std::string kRecord = "2147874.307 486432.821 14 Cerro Alto\n";

// Well-formed UTF-8, as a terminal needs it.
bool IsUtf8(const std::string& text)
{
    for (size_t i = 0; i < text.size();)
    {
        auto lead = static_cast<unsigned char>(text[i]);
        size_t len = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : 0;
        if (len == 0 || lead == 0xC0 || lead == 0xC1 || i + len > text.size())
            return false;
        for (size_t k = 1; k < len; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return false;
        i += len;
    }
    return true;
}

using Outcome = CCliOutcome;
using Stream = CCliStream;

class RobustnessTest : public ScratchTest
{
protected:
    // Runs rumbex-cli in the scratch folder; standard error is captured, or closed when
    // m_bErrorClosed.
    Outcome Cli(const std::vector<std::string>& args, const Stream& in = {"/dev/null"},
                const Stream& out = {"salida-estandar", O_WRONLY | O_CREAT | O_TRUNC})
    {
        return RunCli(fs::current_path(), args, in, out, m_bErrorClosed);
    }

    // A run that did not complete: it failed, said why, and did not claim the closing line.
    static void ExpectRefused(const Outcome& outcome, const std::string& message)
    {
        EXPECT_TRUE(outcome.bExited) << "signal " << -outcome.status;
        EXPECT_EQ(outcome.status, 1);
        EXPECT_NE(outcome.err.find(message), std::string::npos) << outcome.err;
        EXPECT_EQ(outcome.err.find(kClosing), std::string::npos) << outcome.err;
    }

#ifndef _WIN32
    // Whether this process may create files in folder despite its permissions (root may).
    static bool CanWriteIn(const fs::path& folder)
    {
        return access(folder.c_str(), W_OK) == 0;
    }
#endif

    // The names in the scratch folder: a run leaves no temporary file behind.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(m_dir))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // Whether the child starts with standard error closed.
    bool m_bErrorClosed = false;
};

TEST_F(RobustnessTest, OutputsThatCannotBeWrittenFailAndSaySo)
{
    const std::string data = kUtmHeader + kRecord;
    Save("utm.dat", data);
    struct Row
    {
        const char* output;
        const std::string& message;
    } rows[] = {
        {"falta/salida.dat", kOpenOutput}, // a folder that does not exist
        {".", kOpenOutput},                // a folder, not a file
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.output);
        ExpectRefused(Cli({"utm-geo", "utm.dat", row.output}), row.message);
        EXPECT_EQ(Load("utm.dat"), data);
    }
    SKIP_ON_WINDOWS("no full device (/dev/full), /proc or POSIX folder permissions");
#ifndef _WIN32
    fs::create_directory("solo-lectura");
    fs::permissions("solo-lectura", fs::perms::owner_read | fs::perms::owner_exec);
    const Row posixRows[] = {
        {"/dev/full", kOpenOutput},               // a device; a full disk is the row below
        {"/proc/salida.dat", kOpenOutput},        // a folder nobody may write in
        {"solo-lectura/salida.dat", kOpenOutput}, // a read-only folder
    };
    for (const Row& row : posixRows)
    {
        if (row.output == std::string("solo-lectura/salida.dat") && CanWriteIn("solo-lectura"))
            continue; // permissions do not bind root
        SCOPED_TRACE(row.output);
        ExpectRefused(Cli({"utm-geo", "utm.dat", row.output}), row.message);
        EXPECT_EQ(Load("utm.dat"), data);
    }
    // Standard output on a full disk.
    ExpectRefused(Cli({"utm-geo", "utm.dat", "-"}, {"/dev/null"}, {"/dev/full", O_WRONLY}),
                  kHeaderWrite);
    fs::permissions("solo-lectura", fs::perms::owner_all);
#endif
}

TEST_F(RobustnessTest, InputsThatCannotBeReadFailAndLeaveTheOutputAlone)
{
    struct Row
    {
        const char* input;
        const std::string& message;
    } rows[] = {
        {"no-existe.dat", kOpenInput},
        {".", kOpenInput}, // a folder
#ifndef _WIN32
        {"cerrado.dat", kOpenInput},  // no permission to read
        {"/proc/self/mem", kDamaged}, // opens, but its first read fails
#endif
    };
#ifndef _WIN32
    Save("cerrado.dat", kUtmHeader + kRecord);
    fs::permissions("cerrado.dat", fs::perms::none);
#endif
    for (const Row& row : rows)
    {
#ifndef _WIN32
        if (row.input == std::string("cerrado.dat") && access("cerrado.dat", R_OK) == 0)
            continue; // permissions do not bind root
#endif
        SCOPED_TRACE(row.input);
        Save("salida.dat", "anterior\n");
        ExpectRefused(Cli({"utm-geo", row.input, "salida.dat"}), row.message);
        EXPECT_EQ(Load("salida.dat"), "anterior\n");
    }
    SKIP_ON_WINDOWS("no POSIX read permission or /proc/self/mem");
}

// A connection reset by its peer: the data sent before it can be read, then reading fails.
TEST_F(RobustnessTest, AReadFailurePartWayIsNoCompletedRun)
{
#ifdef _WIN32
    SKIP_ON_WINDOWS("a socket is no C runtime descriptor to hand a program as standard input");
#else
    int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), length), 0);
    ASSERT_EQ(listen(listener, 1), 0);
    ASSERT_EQ(getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
    int writer = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_EQ(connect(writer, reinterpret_cast<sockaddr*>(&address), length), 0);
    int reader = accept(listener, nullptr, nullptr);
    ASSERT_GE(reader, 0);
    const std::string data = kUtmHeader + kRecord + kRecord;
    ASSERT_EQ(write(writer, data.data(), data.size()), static_cast<ssize_t>(data.size()));
    // Unread data and no linger make the close a reset rather than an end of file.
    ASSERT_EQ(write(reader, "x", 1), 1);
    linger abort{1, 0};
    setsockopt(writer, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
    close(writer);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));

    Stream in;
    in.fd = reader;
    ExpectRefused(Cli({"utm-geo", "-", "geo.dat"}, in), kReadInput);
    close(reader);
    close(listener);
#endif
}

TEST_F(RobustnessTest, TheInputIsNeverAlsoTheOutput)
{
    const std::string data = kUtmHeader + kRecord;
    Save("utm.dat", data);
    fs::create_directory("sub");
#ifdef _WIN32
    fs::create_hard_link("utm.dat", "enlace.dat"); // mingw-w64's library makes no symbolic link
#else
    fs::create_symlink("utm.dat", "enlace.dat");
#endif
    struct Row
    {
        const char* name;
        std::vector<std::string> args;
        Stream in;
        Stream out;
    } rows[] = {
        {"through a link",
         {"utm-geo", "utm.dat", "enlace.dat"},
         {"/dev/null"},
         {"/dev/null", O_WRONLY}},
        {"through a relative spelling",
         {"utm-geo", "./sub/../utm.dat", "utm.dat"},
         {"/dev/null"},
         {"/dev/null", O_WRONLY}},
        {"read on standard input",
         {"utm-geo", "-", "enlace.dat"},
         {"utm.dat"},
         {"/dev/null", O_WRONLY}},
        {"appended to on standard output",
         {"utm-geo", "utm.dat", "-"},
         {"/dev/null"},
         {"utm.dat", O_WRONLY | O_APPEND}},
        {"written over on standard output",
         {"utm-geo", "enlace.dat", "-"},
         {"/dev/null"},
         {"utm.dat", O_RDWR}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        ExpectRefused(Cli(row.args, row.in, row.out), kOpenOutput);
        EXPECT_EQ(Load("utm.dat"), data);
    }
    // Standard input and output on one terminal or pipe are no data file: a filter still runs.
    int pipeIn[2];
#ifdef _WIN32
    ASSERT_EQ(_pipe(pipeIn, 65536, _O_BINARY), 0);
#else
    ASSERT_EQ(pipe(pipeIn), 0);
#endif
    ASSERT_EQ(write(pipeIn[1], data.data(), data.size()), static_cast<ssize_t>(data.size()));
    close(pipeIn[1]);
    Stream in;
    in.fd = pipeIn[0];
    Outcome outcome = Cli({"utm-geo", "-", "-"}, in);
    close(pipeIn[0]);
    EXPECT_EQ(outcome.status, 0) << outcome.err;
}

// A name the code page cannot carry would reach the program as '?' and name another file.
TEST_F(RobustnessTest, NamesWithoutAWindows1252FormAreRefusedUntouched)
{
    const std::string data = kUtmHeader + kRecord;
    Save("utm.dat", data);
#ifndef _WIN32
    Save("?.dat", data); // no name on Windows
#endif
    Save("\x81.dat", data); // a byte that is no UTF-8, as an old file system may hold it
    for (std::vector<std::string> args : {
             std::vector<std::string>{"utm-geo", "utm.dat", "\xC2\x81.dat"}, // U+0081
             std::vector<std::string>{"utm-geo", "utm.dat", "\xE2\x82\xAC\xE2\x84\x96.dat"},
             std::vector<std::string>{"utm-geo", "\x81.dat", "salida.dat"},
             std::vector<std::string>{"utm-geo", "--punto", "1", "2", "14", "--estacion", "\x9D"},
         })
    {
        SCOPED_TRACE(args[2]);
        Outcome outcome = Cli(args);
        EXPECT_EQ(outcome.status, 2);
        EXPECT_TRUE(IsUtf8(outcome.err)) << outcome.err;
        EXPECT_FALSE(fs::exists("salida.dat"));
    }
#ifndef _WIN32
    EXPECT_EQ(Load("?.dat"), data);
#endif
    EXPECT_EQ(Load("\x81.dat"), data);
    // A name that has its form, accents and the euro sign included, is taken as it is.
    Save(u8"Obra_\u00F3\u20AC.dat", data);
    EXPECT_EQ(Cli({"utm-geo", "Obra_\xC3\xB3\xE2\x82\xAC.dat", "salida.dat"}).status, 0);
}

// The lines a text-mode read hands out, and how many of the body's are heading lines.
size_t CountLines(const std::string& bytes, size_t& nHeadings)
{
    const std::vector<std::string> lines = TextModeLines(bytes);
    nHeadings = static_cast<size_t>(
        std::count_if(lines.begin() + std::min<size_t>(3, lines.size()), lines.end(),
                      [](const std::string& line) { return line[0] == 'h'; }));
    return lines.size();
}

size_t CountNewlines(const std::string& bytes)
{
    return static_cast<size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
}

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

TEST_F(RobustnessTest, HostileContentsNeverCrashLieOrChangeTheInput)
{
    using namespace std::string_literals;
    // A long name whose tail would make a record of its own, or a heading line, if the line were
    // read in pieces.
    const std::string longName = std::string(223, 'N') + "2147874.307 486432.821 14 fantasma" +
                                 std::string(215, 'N') + "h " + std::string(126, 'N');
    const std::string longDate = std::string(300, '1') + "#" + std::string(299, '2');
    struct Row
    {
        const char* name;
        std::string input;
        bool bCompletes;
        std::string expectedInOutput; // bytes that must come through whole
    } rows[] = {
        {"an empty file", "", false, ""},
        {"a header alone", kUtmHeader, true, "Proyeccion: GEO\n"},
        {"a header without its last newline", "Proyecto: P\nProyeccion: UTM\nFecha Proceso: 1/2/3",
         true, "Fecha Proceso: 1/2/3\n"},
        {"NUL bytes inside lines",
         "Proyecto: Obra\0Norte\nProyeccion: UTM\nFecha Proceso: F\0G\n"s +
             "2147874.307 486432.821 14 Cerro\0Alto\n# nota\0\n\0\n"s,
         true, "Proyecto: Obra\0Norte\nProyeccion: GEO\nFecha Proceso: F\0G\n"s},
        {"a line of a million characters", kUtmHeader + std::string(1000000, '7') + "\n" + kRecord,
         true, "\n#" + std::string(1000000, '7') + "\n"},
        {"a station name of 600 characters",
         kUtmHeader + "2147874.307 486432.821 14 " + longName + "\r\n" + kRecord, true,
         "\t" + longName + "\n"},
        {"a date of 600 characters",
         "Proyecto: P\nProyeccion: UTM\nFecha Proceso: " + longDate + "\n" + kRecord, true,
         "\nFecha Proceso: " + longDate + "\nh "},
        {"a header of another projection",
         "Proyecto: P\nProyeccion: GEO\nFecha Proceso: F\n19 25 30.5 99 7 45.25\n", false, ""},
        {"bytes with no character",
         "Proyecto: \x81\x8D\x8F\x90\x9D\nProyeccion: UTM\nFecha Proceso: F\n" +
             "2147874.307 486432.821 14 \x81\x8D\x8F\x90\x9D\n# \x9D\n"s,
         true, "\t\x81\x8D\x8F\x90\x9D\n# \x9D\n"},
        {"garbage after a good header", kUtmHeader + Garbage(256 * 1024, 7), true, ""},
        {"garbage alone", Garbage(64 * 1024, 11), false, ""},
        {"CR alone as line end", "Proyecto: P\rProyeccion: UTM\rFecha Proceso: F\r", true,
         "Proyeccion: GEO\n"},
        {"an old Mac file, CR alone after each line",
         "Proyecto: P\rProyeccion: UTM\rFecha Proceso: F\r"
         "2147874.307 486432.821 14 Cerro Alto\r# nota\r2147874.307\r",
         true, "\tCerro Alto\n# nota\n#2147874.307\n"},
        {"a line of 1 MiB", kUtmHeader + std::string(1024 * 1024, '7') + "\n" + kRecord, true,
         "\n#" + std::string(1024 * 1024, '7') + "\n"},
        {"a line of 1 MiB and one character",
         kUtmHeader + std::string(1024 * 1024 + 1, '7') + "\n" + kRecord, false, ""},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        Save("entrada.dat", row.input);
        Save("salida.dat", "anterior\n");
        Outcome outcome = Cli({"utm-geo", "entrada.dat", "salida.dat"});
        ASSERT_TRUE(outcome.bExited) << "signal " << -outcome.status;
        EXPECT_EQ(Load("entrada.dat"), row.input);
        EXPECT_TRUE(IsUtf8(outcome.err)) << outcome.err;
        if (!row.bCompletes)
        {
            EXPECT_EQ(outcome.status, 1);
            EXPECT_EQ(outcome.err.find(kClosing), std::string::npos);
            EXPECT_EQ(Load("salida.dat"), "anterior\n");
            continue;
        }
        const std::string output = FromDisk(Load("salida.dat"));
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        size_t nHeadings = 0;
        size_t nLines = CountLines(row.input, nHeadings);
        EXPECT_EQ(CountNewlines(output), 7 + nLines - 3 - nHeadings);
        EXPECT_NE(output.find(row.expectedInOutput), std::string::npos);
    }
    EXPECT_EQ(Names(), (std::vector<std::string>{"entrada.dat", "errores", "salida-estandar",
                                                 "salida.dat"}));
}
// A file of one endless line (a device, a file that is no data file) stops the run at that line
// without ever holding it whole: the run's peak memory is a small part of the line.
TEST_F(RobustnessTest, AHugeLineStopsTheRunInLittleMemory)
{
#ifdef _WIN32
    SKIP_ON_WINDOWS("no sparse file to make a huge line of, nor the children's peak memory");
#else
    const std::string header = "Proyecto: P\nProyeccion: UTM\nFecha Proceso: F\n";
    Save("enorme.dat", header);
    const uintmax_t nLine = 512u << 20; // NUL bytes, and no disk taken by them
    fs::resize_file("enorme.dat", header.size() + nLine);
    Save("salida.dat", "anterior\n");
    ExpectRefused(Cli({"utm-geo", "enorme.dat", "salida.dat"}),
                  Cp1252ToUtf8("La línea 4 del archivo de entrada es demasiado larga: tiene más "
                               "de 1048576 caracteres\n"));
    EXPECT_EQ(Load("salida.dat"), "anterior\n");
    rusage usage{};
    ASSERT_EQ(getrusage(RUSAGE_CHILDREN, &usage), 0);
    EXPECT_LT(static_cast<uintmax_t>(usage.ru_maxrss) * 1024, nLine / 4); // kilobytes
#endif
}

// An existing output is replaced by a run that completes, never emptied or cut by one that does
// not, and no temporary file stays behind.
TEST_F(RobustnessTest, AnOutputIsReplacedOnlyByARunThatCompletes)
{
#ifdef _WIN32
    SKIP_ON_WINDOWS("no file size limits, /proc or POSIX permissions; the datafile suite's "
                    "WindowsFileCases replaces outputs");
#else
    const std::string kWriteOutput = Cp1252ToUtf8("Error al escribir en el archivo de salida");
    std::string big = kUtmHeader;
    for (int i = 0; i < 2000; ++i)
        big += kRecord;
    Save("utm.dat", big);
    Save("geo.dat", "Proyecto: P\nProyeccion: GEO\nFecha Proceso: F\n");
    fs::create_symlink("salida.dat", "enlace.dat");
    struct Row
    {
        const char* name;
        std::vector<std::string> args;
        const std::string& message;
        rlim_t nFileLimit = RLIM_INFINITY;
    } rows[] = {
        {"a header of another projection", {"geo-utm", "utm.dat", "salida.dat"}, kNotGeo},
        {"the same through a link", {"geo-utm", "utm.dat", "enlace.dat"}, kNotGeo},
        {"an input that cannot be read", {"utm-geo", "/proc/self/mem", "salida.dat"}, kDamaged},
        {"a disk that fills part way", {"utm-geo", "utm.dat", "salida.dat"}, kWriteOutput, 20000},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        Save("salida.dat", "anterior\n");
        fs::permissions("salida.dat", fs::perms(0604));
        // Limits pass to the child; an ignored SIGXFSZ makes the write fail instead of killing.
        rlimit previous;
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
        rlimit limited = previous;
        limited.rlim_cur = row.nFileLimit;
        auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
        Outcome outcome = Cli(row.args);
        setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, previousHandler);
        ExpectRefused(outcome, row.message);
        EXPECT_EQ(Load("salida.dat"), "anterior\n");
        EXPECT_EQ(Names(), (std::vector<std::string>{"enlace.dat", "errores", "geo.dat",
                                                     "salida-estandar", "salida.dat", "utm.dat"}));
    }
    // A completed run replaces it, through the link too, and keeps its permissions.
    EXPECT_EQ(Cli({"utm-geo", "utm.dat", "enlace.dat"}).status, 0);
    EXPECT_TRUE(fs::is_symlink("enlace.dat"));
    EXPECT_EQ(Load("salida.dat").substr(0, 31), "Proyecto: P\nProyeccion: GEO\nFec");
    EXPECT_EQ(fs::status("salida.dat").permissions(), fs::perms(0604));
#endif
}

// A run stopped by a signal part way ends as the signal ends a program, and leaves the old
// output as it was with no temporary file beside it. The input is a FIFO that the test feeds,
// so the run is caught in the middle.
TEST_F(RobustnessTest, AnInterruptedRunLeavesNoTemporaryFile)
{
#ifdef _WIN32
    SKIP_ON_WINDOWS("no POSIX signals; the console's Ctrl+C is not sent from here");
#else
    ASSERT_EQ(mkfifo("lento.fifo", 0600), 0);
    for (int nSignal : {SIGINT, SIGTERM, SIGHUP})
    {
        SCOPED_TRACE(strsignal(nSignal));
        Save("salida.dat", "anterior\n");
        // Started with the default actions, whatever this process was started with (a shell's
        // background job ignores SIGINT).
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        sigset_t defaults;
        sigemptyset(&defaults);
        for (int n : {SIGINT, SIGTERM, SIGHUP})
            sigaddset(&defaults, n);
        posix_spawnattr_setsigdefault(&attributes, &defaults);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
        const char* argv[] = {RUMBEX_CLI, "utm-geo", "lento.fifo", "salida.dat", nullptr};
        pid_t pid = -1;
        ASSERT_EQ(
            posix_spawn(&pid, RUMBEX_CLI, nullptr, &attributes, const_cast<char**>(argv), environ),
            0);
        posix_spawnattr_destroy(&attributes);
        const int fifo = open("lento.fifo", O_WRONLY); // waits for the run to open it
        ASSERT_GE(fifo, 0);
        std::string part = kUtmHeader;
        for (int i = 0; i < 3000; ++i) // more than a buffer load: the temporary file has data
            part += kRecord;
        ASSERT_EQ(write(fifo, part.data(), part.size()), static_cast<ssize_t>(part.size()));
        // The run is under way once its temporary file is there; then it is stopped.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        auto temporary = [this]
        {
            std::vector<std::string> names = Names();
            return std::count_if(names.begin(), names.end(),
                                 [](const std::string& name)
                                 { return name.rfind(".rumbex-", 0) == 0; });
        };
        while (temporary() == 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        EXPECT_EQ(temporary(), 1);
        kill(pid, nSignal);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        close(fifo);
        EXPECT_TRUE(WIFSIGNALED(status));
        EXPECT_EQ(WIFSIGNALED(status) ? WTERMSIG(status) : 0, nSignal);
        EXPECT_EQ(Load("salida.dat"), "anterior\n");
        EXPECT_EQ(Names(), (std::vector<std::string>{"lento.fifo", "salida.dat"}));
    }
#endif
}

// Two runs into one output at once: each writes a whole file of its own, and the output ends as
// one of the two, never a mix.
TEST_F(RobustnessTest, TwoRunsIntoOneOutputLeaveOneWholeResult)
{
    SKIP_ON_WINDOWS("the two runs are started at once by a POSIX shell");
    std::string utm = kUtmHeader, geo = "Proyecto: G\nProyeccion: GEO\nFecha Proceso: F\n";
    for (int i = 0; i < 100000; ++i)
    {
        utm += kRecord;
        geo += "19 25 30.5 99 7 45.25 Cerro Alto\n";
    }
    Save("utm.dat", utm);
    Save("geo.dat", geo);
    ASSERT_EQ(Cli({"utm-geo", "utm.dat", "uno.dat"}).status, 0);
    ASSERT_EQ(Cli({"geo-utm", "geo.dat", "dos.dat"}).status, 0);
    const std::string command = std::string("cd '") + m_dir.string() +
                                "' && { '" RUMBEX_CLI
                                "' utm-geo utm.dat salida.dat 2>/dev/null & '" RUMBEX_CLI
                                "' geo-utm geo.dat salida.dat 2>/dev/null; b=$?; wait $!; "
                                "a=$?; exit $((a + b)); }";
    for (int round = 0; round < 3; ++round)
    {
        EXPECT_EQ(std::system(command.c_str()), 0);
        const std::string output = Load("salida.dat");
        EXPECT_TRUE(output == Load("uno.dat") || output == Load("dos.dat"))
            << output.size() << " bytes";
    }
    EXPECT_EQ(Names(), (std::vector<std::string>{"dos.dat", "errores", "geo.dat", "salida-estandar",
                                                 "salida.dat", "uno.dat", "utm.dat"}));
}

// A file saved with a UTF-8 byte order mark reads as one saved without it.
TEST_F(RobustnessTest, AByteOrderMarkIsSkipped)
{
    const std::string data = "Proyecto: P\r\nProyeccion: UTM\r\nFecha Proceso: F\r\n" + kRecord;
    Save("sin.dat", data);
    Save("bom.dat", "\xEF\xBB\xBF" + data); // not "con.dat": CON is the console on Windows
    ASSERT_EQ(Cli({"utm-geo", "sin.dat", "sin-geo.dat"}).status, 0);
    ASSERT_EQ(Cli({"utm-geo", "bom.dat", "bom-geo.dat"}).status, 0);
    std::string expected = Load("sin-geo.dat");
    expected.replace(expected.find("sin.dat"), 7, "bom.dat"); // the source line names its file
    EXPECT_EQ(Load("bom-geo.dat"), expected);
}

// Closed standard streams are opened on /dev/null, so no file takes their numbers: a message
// never lands in a data file, and standard output is never mistaken for the input.
TEST_F(RobustnessTest, ClosedStandardStreamsTakeNoFilesNumber)
{
    const std::string data = kUtmHeader + kRecord;
    Save("utm.dat", data);
    ASSERT_EQ(Cli({"utm-geo", "utm.dat", "esperado.dat"}).status, 0);
    m_bErrorClosed = true;
    // The output would be descriptor 2, the one messages are written to.
    EXPECT_EQ(Cli({"utm-geo", "-", "salida.dat"}, {"utm.dat"}).status, 0);
    std::string expected = Load("esperado.dat");
    expected.replace(expected.find("utm.dat"), 7, "-");
    EXPECT_EQ(Load("salida.dat"), expected);
    Save("salida.dat", "anterior\n");
    EXPECT_EQ(Cli({"utm-geo", "-", "salida.dat"}, {"/dev/null"}).status, 1);
    EXPECT_EQ(Load("salida.dat"), "anterior\n");
#ifndef _WIN32 // Windows has no /dev/stdout to name standard output by
    // A failed run throws that file away, message and all; a stream that outlives the run keeps
    // what was written into it. An output named /dev/stdout, standard output being a pipe read
    // here, would be descriptor 2 too: the header's message must not reach the pipe.
    int fds[2];
    ASSERT_EQ(pipe2(fds, O_CLOEXEC), 0);
    Stream pipeOut;
    pipeOut.fd = fds[1];
    const Outcome outcome = Cli({"utm-geo", "-", "/dev/stdout"}, {"/dev/null"}, pipeOut);
    close(fds[1]);
    std::string piped;
    char chunk[4096];
    for (ssize_t n; (n = read(fds[0], chunk, sizeof chunk)) > 0;)
        piped.append(chunk, static_cast<size_t>(n));
    close(fds[0]);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(piped, "");
#endif
    m_bErrorClosed = false;
    // With standard output closed, the input would be descriptor 1 and so the output too. The
    // null device that keeps the number taken is no output: what was meant for the closed
    // stream is refused, a file run's data as a point's lines, and so is a closed input.
    Stream closed;
    closed.fd = kCliClosed;
    ExpectRefused(Cli({"utm-geo", "utm.dat", "-"}, {"/dev/null"}, closed),
                  Cp1252ToUtf8("La salida estándar está cerrada."));
    ExpectRefused(
        Cli({"utm-geo", "--punto", "2147874.307", "486432.821", "14"}, {"/dev/null"}, closed),
        Cp1252ToUtf8("Error al escribir en la salida estándar"));
    ExpectRefused(Cli({"utm-geo", "-", "salida.dat"}, closed),
                  Cp1252ToUtf8("La entrada estándar está cerrada."));
    EXPECT_EQ(Load("utm.dat"), data);
    EXPECT_EQ(Load("salida.dat"), "anterior\n");
}

// What is meant for standard output and cannot be written there fails the command, and says so.
TEST_F(RobustnessTest, StandardOutputThatCannotBeWrittenFails)
{
    SKIP_ON_WINDOWS("no full device (/dev/full)");
    const std::string kWriteStandard = Cp1252ToUtf8("Error al escribir en la salida estándar");
    const Stream full{"/dev/full", O_WRONLY};
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--help"},
          std::vector<std::string>{"utm-geo", "--punto", "2147874.307", "486432.821", "14"}})
    {
        SCOPED_TRACE(args[0]);
        Outcome outcome = Cli(args, {"/dev/null"}, full);
        EXPECT_EQ(outcome.status, 1);
        EXPECT_EQ(outcome.err, kWriteStandard + "\n");
    }
}

// "-" names standard output only as itself: a file of that name read as "./-" is no conflict.
TEST_F(RobustnessTest, AFileNamedDashIsNotStandardOutput)
{
    const std::string data = kUtmHeader + kRecord;
    Save("-", data);
    Outcome outcome = Cli({"utm-geo", "./-", "-"});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_NE(FromDisk(Load("salida-estandar")).find("\tCerro Alto\n"), std::string::npos);
    EXPECT_EQ(Load("-"), data);
}

// Two file systems may give their files the same inode numbers: only the device and the inode
// together name one file. Two fresh memory file systems, mounted in a namespace of the test's
// own, give their first files the same number.
TEST_F(RobustnessTest, TheSameInodeOnTwoDevicesIsTwoFiles)
{
#ifdef _WIN32
    SKIP_ON_WINDOWS("no mount namespaces; a volume serial number and file index name a file");
#else
    Save("utm.dat", kUtmHeader + kRecord);
    Save("montajes.sh", "mkdir a b && mount -t tmpfs t a && mount -t tmpfs t b || exit 77\n"
                        "cp utm.dat a/utm.dat && echo anterior > b/salida.dat\n"
                        "[ $(stat -c %i a/utm.dat) = $(stat -c %i b/salida.dat) ] || exit 77\n"
                        "'" RUMBEX_CLI "' utm-geo a/utm.dat b/salida.dat 2>/dev/null &&\n"
                        "grep -q 'Cerro Alto' b/salida.dat\n");
    const int status = std::system("unshare -rm sh montajes.sh 2>/dev/null");
    if (std::system("unshare -rm true 2>/dev/null") != 0 ||
        (WIFEXITED(status) && WEXITSTATUS(status) == 77))
        GTEST_SKIP() << "no mount namespace with two memory file systems here";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
#endif
}
} // namespace
