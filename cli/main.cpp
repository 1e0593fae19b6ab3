// rumbex-cli: the converter's two runs, of a data file or of one point, from a command line.
// Its usage and options are written in cli/usage.txt, from which the build makes kUsage and
// kOptions (CliUsage.h) and the manual's synopsis.
//
// The same validation, messages and output bytes as the dialog. What a person reads (messages on
// standard error, one a line, and the three lines of a point) is UTF-8; data (files, standard
// output of a file run) stays Windows-1252. On Windows the arguments are read from the wide
// command line, a console shows the person's text through the wide console calls, and every
// line ends in CR LF. Exit status: 0 when the run completed, 1 when a message stopped or marred
// it, 2 for a bad command line.

#include "engine/CoordConverter.h"
#include "platform/text/CodePage.h"
#include "platform/text/StandardStreams.h"
#include "platform/text/TextFile.h"
#include "rumbex/core/ConversionKind.h"
#include "rumbex/core/CuadroFile.h"
#include "rumbex/core/DelimitedFile.h"
#include "rumbex/core/FactorLines.h"
#include "rumbex/core/FileRun.h"
#include "rumbex/core/InputValidation.h"
#include "rumbex/core/LogLines.h"
#include "rumbex/core/PointRun.h"
#include "rumbex/core/Records.h"
#include "rumbex/core/Validators.h"

#include "CliUsage.h"
#include "PointValueNames.h"
#include "RumbexVersion.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace
{
const char kHelpIntro[] =
    "\n"
    "Convierte coordenadas sobre el elipsoide GRS80 (marco ITRF92) entre geodésicas, UTM y TME,\n"
    "igual que el botón \"Convertir\" del programa rumbex.\n"
    "\n"
    "TIPO, la conversión (número o nombre), y los valores de un punto: los campos de entrada que\n"
    "el programa muestra para el tipo, en su orden (los que faltan quedan vacíos):\n";

// After the table of each kind's point values and the file run: the point, then the options.
const char kHelpPoint[] =
    "Punto: latitud y longitud en \"g m s.sss\", \"g.gggggg\" o \"g m.mmmm\", con símbolos\n"
    "(19°25'30.5\") y letra N, W u O si se quiere (una longitud con signo menos es oeste), norte\n"
    "y este en metros, meridianos en \"ggg mm\" o \"ggg\"; NOMBRE es el nombre de la estación.\n"
    "También vale la forma de cuatro valores, con vacíos los campos que el tipo no muestra. La\n"
    "salida estándar recibe las tres líneas que el programa agrega a su bitácora.\n"
    "Con --factores les siguen el factor de escala y la convergencia del punto en su cuadrícula\n"
    "(la de salida; la de entrada si la salida es geodésica) y, con --altura, el factor de\n"
    "elevación R/(R+h) y el factor combinado, el de escala por el de elevación.\n"
    "\n";

// After the file run: the formats of its output.
const char kHelpFormats[] =
    "La extensión de SALIDA dice su formato: .csv (UTF-8 con BOM, comas, punto decimal, una\n"
    "fila por registro o comentario; la razón de cada registro no válido, seguida del registro),\n"
    ".kml (Google Earth) o .geojson (QGIS), con latitud y longitud en grados decimales, oeste\n"
    "negativa; cualquier otra es un archivo de datos. Con SALIDA \"-\", --formato csv, kml o\n"
    "geojson lo elige. KML y GeoJSON dan las coordenadas ITRF92 como WGS84: ambos coinciden en\n"
    "cerca de un metro, lo bastante para ver las estaciones, no para replantearlas.\n"
    "\n";

// After kHelpFormats: delimited input.
const char kHelpDelimited[] =
    "Una ENTRADA .csv o .txt es texto delimitado (coma, punto y coma o tabulador; UTF-8 o\n"
    "Windows-1252; las líneas que empiezan con # son comentarios). Un renglón de encabezado\n"
    "nombra las columnas (Estación, Norte, Este, Zona, MC, Latitud, Longitud, Altura,\n"
    "Descripción, en español o en inglés); sin él, las columnas son punto, norte, este,\n"
    "altura y descripción (PNEZD), o punto, latitud, longitud, altura y descripción para los\n"
    "tipos desde geodésicas. Un archivo UTM sin columna Zona lleva --zona; uno TME sin\n"
    "columna MC, --mc. Las demás columnas pasan a la salida.\n"
    "\n";

// After the formats: the cuadro.
const char kHelpCuadro[] =
    "Con cuadro, el cuadro de construcción del polígono de las estaciones válidas de ENTRADA,\n"
    "en su orden y cerrado al primero: EST, PV, RUMBO (desde el norte de la cuadrícula),\n"
    "DISTANCIA, V, Y y X, la superficie, el perímetro y los geodésicos sobre GRS80. Sin SALIDA\n"
    "va a la salida estándar; SALIDA .csv da las mismas columnas y .html una página carta para\n"
    "imprimir, con el croquis a escala. La línea 2 de un archivo de datos dice su cuadrícula;\n"
    "una ENTRADA .csv o .txt lleva --tipo utm, tme o geo, y --zona o --mc sin esa columna.\n"
    "En una cuadrícula con columna de altura (metros sobre el elipsoide) cada lado lleva tras\n"
    "DISTANCIA su DISTANCIA TERRENO, la de la cuadrícula entre el factor combinado del lado\n"
    "(la escala por Simpson en sus extremos y su medio, por la elevación de su altura media),\n"
    "y el resumen el perímetro en el terreno.\n"
    "\n";

// After the options.
const char kHelpEnd[] =
    "\n"
    "Los mensajes van a la salida de errores. Estado de salida: 0 si la conversión terminó,\n"
    "1 si un mensaje la detuvo, 2 si la línea de órdenes no es válida. Los mensajes y las\n"
    "líneas de un punto se escriben en UTF-8; los archivos de datos, también en la salida\n"
    "estándar, en Windows-1252, y los archivos CSV, KML y GeoJSON en UTF-8.\n"
    "\n"
    "Ejemplos:\n"
    "  rumbex-cli utm-geo obra.dat obra-geo.dat\n"
    "  rumbex-cli 7 - - 13 < obra.dat > obra-z13.dat\n"
    "  rumbex-cli geo-utm obra.dat obra13.dat 13\n"
    "  rumbex-cli utm-geo obra.dat obra.kml\n"
    "  rumbex-cli geo-utm obra.dat - --formato csv > obra.csv\n"
    "  rumbex-cli utm-geo puntos.csv puntos.dat --zona 14\n"
    "  rumbex-cli geo-utm --punto \"19 25 30.5\" \"99 7 45.25\" --estacion \"Cerro Alto\"\n"
    "  rumbex-cli geo-utm --punto \"19 25 30.5\" \"99 7 45.25\" --factores --altura 2240\n"
    "  rumbex-cli cuadro parcela.dat parcela.html\n";

const char kZoneOnlyForUtmFiles[] =
    "--zona solo vale para una ENTRADA .csv o .txt de coordenadas UTM.";
const char kMeridianOnlyForTmeFiles[] =
    "--mc solo vale para una ENTRADA .csv o .txt de coordenadas TME.";
const char kInitialGridOnlyForFiles[] = "--zona y --mc no valen con --punto.";

// The program's texts are Windows-1252; the terminal reads UTF-8.
void PrintMessage(const CString& message)
{
    std::string text = Cp1252ToUtf8(message.str());
    text += '\n';
    WriteUtf8Text(2, text);
}

// What is meant for standard output; a write that fails fails the command, and says so.
int WriteOutput(const std::string& text)
{
    if (WriteUtf8Text(1, text))
        return 0;
    PrintMessage("Error al escribir en la salida estándar");
    return 1;
}

int UsageError(const CString& strWhy)
{
    PrintMessage(strWhy);
    PrintMessage(kUsage);
    return 2;
}

// The kind's row, by its number in the table of kinds (one digit) or its name; null for neither.
const CKindInfo* ParseKind(const char* psz)
{
    if (psz[0] >= '0' && psz[0] <= '9' && psz[1] == '\0')
        return FindKind(psz[0] - '0');
    for (const CKindInfo& kind : g_kinds)
        if (std::strcmp(psz, kind.pszCliName) == 0)
            return &kind;
    return nullptr;
}

CString FromArgument(const char* psz)
{
    return CString(Utf8ToCp1252(psz));
}

int PrintHelp()
{
    std::string text = std::string(kUsage) + kHelpIntro;
    // The kinds that take FINAL, and those of them that may go without it, as "1, 2 y 3".
    std::string finals, chosen;
    const auto add = [](std::string& list, int n)
    { list += (list.empty() ? "" : ", ") + std::to_string(n); };
    // The table's columns are as wide as their longest texts, three spaces apart.
    size_t nNameWidth = 0, nSelectorWidth = 0;
    for (const CKindInfo& kind : g_kinds)
    {
        nNameWidth = std::max(nNameWidth, std::strlen(kind.pszCliName) + 3);
        nSelectorWidth = std::max(nSelectorWidth, std::strlen(kind.pszSelectorText) + 3);
    }
    for (int n = 0; n < kKindCount; ++n)
    {
        const CKindInfo& kind = g_kinds[n];
        const std::string name = kind.pszCliName, selector = kind.pszSelectorText;
        text += "  " + std::to_string(n) + " " + name + std::string(nNameWidth - name.size(), ' ') +
                selector + std::string(nSelectorWidth - selector.size(), ' ') +
                PointValueNames(kind) + "\n";
        if (TakesFinalGrid(kind))
            add(finals, n);
        if (kind.fields[kFinalField] == FieldKind::ChosenZone)
            add(chosen, n);
    }
    for (std::string* list : {&finals, &chosen})
        if (const size_t last = list->rfind(", "); last != std::string::npos)
            list->replace(last, 2, " y ");
    text +=
        "\n"
        "Archivo: convierte el archivo de datos ENTRADA en el archivo SALIDA. FINAL es el\n"
        "meridiano central final (\"ggg mm\") o la zona UTM final, para los tipos " +
        finals +
        ".\n"
        "En los tipos " +
        chosen +
        " es optativo: todos los puntos van a esa zona, aun los que quedan fuera de\n"
        "ella; sin él, cada punto va a la zona de su longitud.\n"
        "\"-\" como ENTRADA lee la entrada estándar; como SALIDA escribe en la salida estándar.\n"
        "\n" +
        kHelpFormats + kHelpDelimited + kHelpCuadro;
    return WriteOutput(Cp1252ToUtf8(text + kHelpPoint + kOptions + kHelpEnd));
}

// "-" alone is a standard stream and "-13" a value; "--" or "-" and a letter begin an option.
bool LooksLikeOption(const char* psz)
{
    char c = psz[0] == '-' ? psz[1] : '\0';
    return c == '-' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Puts the values given after --punto into the dialog's four input fields: one value for each
// field the kind shows, in order; fields without a value stay empty. The dialog's own form of four
// values is taken too when the fields the kind hides are empty in it. False when neither fits.
bool PlacePointValues(const std::vector<const char*>& given, const CKindInfo& kind,
                      CString (&fields)[kFieldCount])
{
    auto shown = [&kind](size_t k) { return kind.fields[k] != FieldKind::None; };
    const size_t nShown =
        kFieldCount - static_cast<size_t>(std::count(std::begin(kind.fields), std::end(kind.fields),
                                                     FieldKind::None));
    if (!given.empty() && given.size() <= nShown)
    {
        size_t next = 0;
        for (size_t k = 0; k < kFieldCount && next < given.size(); ++k)
            if (shown(k))
                fields[k] = FromArgument(given[next++]);
        return true;
    }
    if (given.size() != kFieldCount)
        return false;
    for (size_t k = 0; k < kFieldCount; ++k)
    {
        if (!shown(k) && given[k][0] != '\0')
            return false;
        fields[k] = FromArgument(given[k]);
    }
    return true;
}

// Whether an argument comes through the code page unchanged. One that does not (a character
// Windows-1252 lacks, or bytes that are no UTF-8) would reach the program with '?' in its place,
// and a file name would then name some other file.
bool HasWindowsForm(const char* psz)
{
    return Cp1252ToUtf8(Utf8ToCp1252(psz)) == psz;
}

// The prime and double prime (U+2032, U+2033) that some keyboards and documents give for
// minutes and seconds are not in Windows-1252; in a point's value they are the apostrophe and
// the quotation mark the angle reader takes, and nothing else.
std::string WithAsciiPrimes(std::string text)
{
    const std::pair<const char*, char> primes[] = {{"\xE2\x80\xB2", '\''}, {"\xE2\x80\xB3", '"'}};
    for (const auto& [utf8, ascii] : primes)
        for (size_t at = text.find(utf8); at != std::string::npos; at = text.find(utf8, at))
            text.replace(at, 3, 1, ascii);
    return text;
}

// Checks the values as the dialog does before a conversion; shows the message of a fault.
bool Validate(const CInputValues& values, const CCoordConverter& converter, CConverterInputs& in)
{
    CString message = ValidateInput(values, in, converter.m_dDegreesPerRadian);
    if (message.IsEmpty())
        return true;
    PrintMessage(message);
    return false;
}

// pHeight: the height above the ellipsoid of --altura, or null.
int RunPoint(const CInputValues& values, const CString& strStation, bool bFactors,
             const double* pHeight)
{
    CCoordConverter converter;
    CConverterInputs in;
    if (!Validate(values, converter, in))
        return 1;
    CPointResult result;
    ConvertPoint(converter, values.kind, in, values.strInput[kFinalField], strStation, result);
    std::vector<CString> lines = PointLogLines(result);
    if (bFactors)
        for (const CString& line : FactorLines(PointGridOf(values.kind, in, converter), pHeight))
            lines.push_back(line);
    // Lines for a person, like the messages.
    return WriteOutput(Cp1252ToUtf8(JoinLines(lines, "\n").str()));
}

// The input grid of a delimited file without its zone or meridian column, as --zona or --mc gave
// it (empty for neither).
struct CInitialGrid
{
    bool bZone = false;
    CString strText;
};

// Validates --zona's or --mc's value into the input grid's text and central meridian (radians
// west positive); false, the message shown, when it is not valid. Nothing to do without either.
bool ValidateInitialGrid(const CInitialGrid& initial, CString& strInitial, double& meridian)
{
    if (initial.strText.IsEmpty())
        return true;
    const double dpr = CCoordConverter().m_dDegreesPerRadian;
    const CString message =
        initial.bZone
            ? ValidateZone(initial.strText, meridian, GridEnd::Initial, dpr)
            : ValidateTypedCentralMeridian(initial.strText, meridian, GridEnd::Initial, dpr);
    if (!message.IsEmpty())
    {
        PrintMessage(message);
        return false;
    }
    strInitial = initial.strText;
    return true;
}

// --zona or --mc for an input in projection: an empty text when they fit it (none given, or the
// one its grid takes for a delimited file), and initial set; else the usage error.
CString TakeInitialGrid(const char* pszZone, const char* pszMeridian, FileProjection projection,
                        const CString& strInputFile, CInitialGrid& initial)
{
    if (pszZone == nullptr && pszMeridian == nullptr)
        return CString();
    if (pszZone != nullptr && pszMeridian != nullptr)
        return "--zona y --mc no se indican juntas.";
    initial.bZone = pszZone != nullptr;
    const FileProjection grid = initial.bZone ? FileProjection::Utm : FileProjection::Tme;
    if (projection != grid || !IsDelimitedName(strInputFile))
        return initial.bZone ? kZoneOnlyForUtmFiles : kMeridianOnlyForTmeFiles;
    initial.strText = FromArgument(initial.bZone ? pszZone : pszMeridian);
    return CString();
}

// More threads than this would only wait on one another: no machine it runs on has more cores.
constexpr unsigned kMaxThreads = 256;

// --hilos's value: plain digits, from 1 to kMaxThreads.
bool ParseThreads(const char* psz, unsigned& nThreads)
{
    const std::string_view text(psz);
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, nThreads);
    return !text.empty() && text[0] != '-' && ec == std::errc() && ptr == end && nThreads >= 1 &&
           nThreads <= kMaxThreads;
}

// pszFormat is --formato's value, or null; nThreads --hilos's, or 0 for as many as the machine
// has.
int RunFileCommand(const CInputValues& values, const CInitialGrid& initial, const char* pszFormat,
                   unsigned nThreads)
{
    CCoordConverter converter;
    CConverterInputs in;
    if (!Validate(values, converter, in))
        return 1;
    CFileRun run = FileRunOf(values, in);
    if (!ValidateInitialGrid(initial, run.strInitial, run.dInitialMeridian))
        return 1;
    run.bStandardStreams = true;
    run.nThreads = nThreads;
    if (pszFormat != nullptr)
        run.strFormat = pszFormat;
    bool bMarred = false;
    CFileRunCounts counts;
    const bool bCompleted = RunFile(
                                converter, run,
                                [&bMarred](const CString& text)
                                {
                                    PrintMessage(text);
                                    bMarred = true;
                                },
                                &counts) == FileRunEnd::Completed;
    if (bCompleted)
    {
        PrintMessage(ClosingLogLine(values.strInputFile));
        PrintMessage(CountsLogLine(counts));
    }
    return bCompleted && !bMarred ? 0 : 1;
}
// The cuadro de construcción of ENTRADA's valid stations, on standard output or into SALIDA
// (.csv or .html). pszType names the input's grid, which a delimited file does not say; a
// delimited file without its zone or meridian column takes pszZone or pszMeridian as well.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
int RunCuadro(const CString& strInput, const CString& strOutput, const char* pszType,
              const char* pszZone, const char* pszMeridian)
{
    CCuadroRead read;
    read.strInputFile = strInput;
    if (pszType != nullptr)
    {
        const struct
        {
            const char* pszName;
            FileProjection projection;
        } types[] = {{"utm", FileProjection::Utm},
                     {"tme", FileProjection::Tme},
                     {"geo", FileProjection::Geo}};
        for (const auto& type : types)
            if (std::strcmp(pszType, type.pszName) == 0)
                read.pKind = &KindFromProjection(type.projection);
        if (read.pKind == nullptr)
            return UsageError("--tipo debe ser utm, tme o geo.");
    }
    else if (IsDelimitedName(strInput))
        return UsageError("Una ENTRADA .csv o .txt de cuadro lleva --tipo utm, tme o geo.");
    CInitialGrid initial;
    if (const CString why = TakeInitialGrid(
            pszZone, pszMeridian, read.pKind ? read.pKind->inputProjection : FileProjection::Geo,
            strInput, initial);
        !why.IsEmpty())
        return UsageError(why);
    const CuadroFormat format =
        strOutput.IsEmpty() ? CuadroFormat::None : CuadroFormatOf(strOutput);
    if (!strOutput.IsEmpty() && format == CuadroFormat::None)
        return UsageError("La SALIDA de cuadro debe terminar en .csv o .html.");
    if (!ValidateInitialGrid(initial, read.strInitial, read.dInitialMeridian))
        return 1;
    CCuadroSource source;
    if (const Fault fault = ReadCuadroSource(read, source))
    {
        PrintMessage(*fault);
        return 1;
    }
    if (const CString note = InvalidVerticesNote(source); !note.IsEmpty())
        PrintMessage(note);
    CCuadro cuadro;
    if (const CString why = MakeCuadro(source.input, cuadro); !why.IsEmpty())
    {
        PrintMessage(why);
        return 1;
    }
    if (!cuadro.strGroundNote.IsEmpty())
        PrintMessage(cuadro.strGroundNote);
    if (strOutput.IsEmpty())
        return WriteOutput(CuadroText(cuadro));
    const std::string bytes =
        format == CuadroFormat::Csv ? CuadroCsv(cuadro) : CuadroHtml(source, cuadro);
    if (const Fault fault = WriteCuadroFile(strOutput, strInput, bytes))
    {
        PrintMessage(*fault);
        return 1;
    }
    return 0;
}

// An option that takes the argument after it as its value, given once at most.
struct CValueOption
{
    const char* pszName;
    const char* pszWhat; // its value, as the message of a missing one names it
    const char** ppszValue;
};

const CValueOption* ValueOptionNamed(std::span<const CValueOption> options, const char* arg)
{
    for (const CValueOption& option : options)
        if (std::strcmp(arg, option.pszName) == 0)
            return &option;
    return nullptr;
}

int Run(int argc, const char* const* argv)
{
    std::vector<const char*> positional;
    size_t nBeforePoint = 0; // the positional arguments before --punto: the kind alone
    bool bPoint = false;
    const char* pszStation = nullptr;
    bool bFactors = false;
    const char* pszHeight = nullptr;
    const char* pszZone = nullptr;
    const char* pszMeridian = nullptr;
    const char* pszFormat = nullptr;
    const char* pszType = nullptr;
    const char* pszThreads = nullptr;
    const CValueOption valueOptions[] = {
        {"--estacion", "el nombre de la estación", &pszStation},
        {"--altura", "la altura", &pszHeight},
        {"--zona", "la zona", &pszZone},
        {"--mc", "el meridiano", &pszMeridian},
        {"--formato", "el formato", &pszFormat},
        {"--hilos", "el número de hilos", &pszThreads},
        {"--tipo", "la proyección", &pszType},
    };
    for (int i = 1; i < argc; ++i)
    {
        const char* arg = argv[i];
        if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0)
        {
            return PrintHelp();
        }
        if (std::strcmp(arg, "--version") == 0 || std::strcmp(arg, "-V") == 0)
        {
            return WriteOutput("rumbex-cli " RUMBEX_VERSION_SHORT "\n");
        }
        if (std::strcmp(arg, "--punto") == 0)
        {
            if (bPoint)
                return UsageError("--punto se indicó dos veces.");
            bPoint = true;
            nBeforePoint = positional.size();
        }
        else if (std::strcmp(arg, "--factores") == 0)
        {
            if (bFactors)
                return UsageError("--factores se indicó dos veces.");
            bFactors = true;
        }
        else if (const CValueOption* pOption = ValueOptionNamed(valueOptions, arg))
        {
            if (*pOption->ppszValue != nullptr)
                return UsageError(CString(pOption->pszName) + " se indicó dos veces.");
            if (++i == argc)
                return UsageError(CString("Falta ") + pOption->pszWhat + " después de " +
                                  pOption->pszName + ".");
            *pOption->ppszValue = argv[i];
        }
        else if (LooksLikeOption(arg))
        {
            return UsageError("La opción " + FromArgument(arg) + " no existe.");
        }
        else
        {
            positional.push_back(arg);
        }
    }

    if (positional.empty() || (bPoint && nBeforePoint == 0))
        return UsageError("Falta el tipo de conversión.");
    std::vector<std::string> pointValues;
    if (bPoint)
    {
        pointValues.assign(positional.begin() + static_cast<std::ptrdiff_t>(nBeforePoint),
                           positional.end());
        for (size_t k = 0; k < pointValues.size(); ++k)
        {
            pointValues[k] = WithAsciiPrimes(pointValues[k]);
            positional[nBeforePoint + k] = pointValues[k].c_str();
        }
    }
    // Every argument but the options, which are known texts: the values, then the station.
    std::vector<const char*> checked(positional);
    for (const char* psz : {pszStation, pszZone, pszMeridian})
        if (psz != nullptr)
            checked.push_back(psz);
    for (const char* arg : checked)
        if (!HasWindowsForm(arg))
            return UsageError("Un argumento tiene caracteres que no existen en Windows-1252.");
    const bool bCuadro = std::strcmp(positional[0], "cuadro") == 0;
    if (pszType != nullptr && !bCuadro)
        return UsageError("--tipo solo vale con cuadro.");
    if (bCuadro)
    {
        if (bPoint || bFactors || pszHeight || pszFormat || pszStation || pszThreads)
            return UsageError("cuadro solo lleva ENTRADA, SALIDA, --tipo, --zona y --mc.");
        if (positional.size() < 2 || positional.size() > 3)
            return UsageError("cuadro espera ENTRADA y quizá SALIDA.");
        return RunCuadro(FromArgument(positional[1]),
                         positional.size() == 3 ? FromArgument(positional[2]) : CString(), pszType,
                         pszZone, pszMeridian);
    }
    if (bFactors && !bPoint)
        return UsageError("--factores solo vale con --punto.");
    if (pszHeight != nullptr && !bFactors)
        return UsageError("--altura solo vale con --factores.");
    double height = 0.0;
    if (pszHeight != nullptr)
        if (const CString why = ValidateHeight(FromArgument(pszHeight), height); !why.IsEmpty())
            return UsageError(why + ".");
    const CKindInfo* pKind = ParseKind(positional[0]);
    if (pKind == nullptr)
    {
        CString why;
        why.Format("El tipo de conversión debe ser de 0 a %d o uno de sus nombres.",
                   kKindCount - 1);
        return UsageError(why);
    }

    const CKindInfo& kind = *pKind;
    CInputValues values{kind};
    if (bPoint)
    {
        if (nBeforePoint > 1)
            return UsageError("Antes de --punto solo va el tipo de conversión.");
        if (!PlacePointValues({positional.begin() + 1, positional.end()}, kind, values.strInput))
            return UsageError(CString("Los valores de --punto para ") + kind.pszCliName + " son " +
                              PointValueNames(kind).c_str() + ".");
        if (pszZone != nullptr || pszMeridian != nullptr)
            return UsageError(kInitialGridOnlyForFiles);
        if (pszFormat != nullptr)
            return UsageError("--formato solo vale con un archivo.");
        if (pszThreads != nullptr)
            return UsageError("--hilos solo vale con un archivo.");
        return RunPoint(values, pszStation ? FromArgument(pszStation) : CString(), bFactors,
                        pszHeight ? &height : nullptr);
    }

    if (pszStation != nullptr)
        return UsageError("--estacion solo vale con --punto.");
    if (positional.size() < 3 || positional.size() > 4)
        return UsageError("Se esperaban ENTRADA y SALIDA, y quizá FINAL.");
    // A final meridian or zone that the kind would not read is a mistake, not a value to drop;
    // an empty one is none, as an empty field the kind hides is in a point.
    if (positional.size() == 4 && positional[3][0] != '\0' && !TakesFinalGrid(kind))
        return UsageError(CString("El tipo ") + kind.pszCliName + " no lleva FINAL.");
    values.bProcessFile = 1;
    values.strInputFile = FromArgument(positional[1]);
    values.strOutputFile = FromArgument(positional[2]);
    if (positional.size() == 4)
        values.strFinal = FromArgument(positional[3]);
    // A station file says its zone or meridian in every record, and a geodetic file has none.
    CInitialGrid initial;
    if (const CString why = TakeInitialGrid(pszZone, pszMeridian, kind.inputProjection,
                                            values.strInputFile, initial);
        !why.IsEmpty())
        return UsageError(why);
    OutputFormat format = OutputFormat::Station;
    if (pszFormat != nullptr && !FormatNamed(pszFormat, format))
        return UsageError("El formato debe ser csv, kml o geojson.");
    // A named output's format is its extension's: a --formato that says otherwise would write
    // a file whose name misleads every program that opens it.
    if (pszFormat != nullptr && values.strOutputFile != "-" &&
        OutputFormatOf(values.strOutputFile) != format)
        return UsageError("--formato no coincide con la extensión de SALIDA.");
    unsigned nThreads = 0;
    if (pszThreads != nullptr && !ParseThreads(pszThreads, nThreads))
    {
        CString why;
        why.Format("El número de hilos debe ser un entero de 1 a %u.", kMaxThreads);
        return UsageError(why);
    }
    return RunFileCommand(values, initial, pszFormat, nThreads);
}
} // namespace

int main(int argc, char** argv)
{
    OpenClosedStandardStreams();
    CTextFile::RemoveTemporaryFilesWhenInterrupted();
    const std::vector<std::string> arguments = GetUtf8Arguments(argc, argv);
    std::vector<const char*> pointers;
    pointers.reserve(arguments.size());
    for (const std::string& argument : arguments)
        pointers.push_back(argument.c_str());
    return Run(static_cast<int>(pointers.size()), pointers.data());
}
