// rumbex-cli: the converter's two runs from a command line.
//
//   rumbex-cli TIPO ENTRADA SALIDA [FINAL]                          a data file
//   rumbex-cli TIPO --punto V1 [V2 [V3 [V4]]] [--estacion NOMBRE]   one point
//
// The same validation, messages and output bytes as the dialog. Messages go to standard error in
// UTF-8, one a line; data (files, standard output) stays Windows-1252. Exit status: 0 when the
// run completed, 1 when a message stopped or marred it, 2 for a bad command line.

#include "engine/CoordConverter.h"
#include "platform/text/CodePage.h"
#include "platform/text/StandardStreams.h"
#include "rumbex/core/ConvertRun.h"
#include "rumbex/core/InputValidation.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace
{
const char kUsage[] = "Uso:\n"
                      "  rumbex-cli TIPO ENTRADA SALIDA [FINAL]\n"
                      "  rumbex-cli TIPO --punto V1 [V2 [V3 [V4]]] [--estacion NOMBRE]\n"
                      "  rumbex-cli --help\n";

const char kHelp[] =
    "\n"
    "Convierte coordenadas sobre el elipsoide GRS80 (marco ITRF92) entre geodésicas, UTM y TME,\n"
    "igual que el botón \"Convertir\" del programa rumbex.\n"
    "\n"
    "TIPO, la conversión (número o nombre):\n"
    "  0 geo-utm    Geodésicas a UTM            4 tme-tme    TME a TME\n"
    "  1 geo-tme    Geodésicas a TME            5 utm-geo    UTM a Geodésicas\n"
    "  2 tme-geo    TME a Geodésicas            6 utm-tme    UTM a TME\n"
    "  3 tme-utm    TME a UTM                   7 utm-zona   Cambio de zona UTM\n"
    "\n"
    "Archivo: convierte el archivo de datos ENTRADA en el archivo SALIDA. FINAL es el meridiano\n"
    "central final (\"ggg mm\") o la zona UTM final, para los tipos 1, 4, 6 y 7. \"-\" como\n"
    "ENTRADA lee la entrada estándar; como SALIDA escribe en la salida estándar.\n"
    "\n"
    "Punto: V1 a V4 son los cuatro campos de entrada del programa, en orden: latitud y longitud\n"
    "(\"g m s.sss\") o norte y este (metros), luego el meridiano central (\"ggg mm\") o la zona\n"
    "inicial, y el meridiano o la zona final. NOMBRE es el nombre de la estación. La salida\n"
    "estándar recibe las tres líneas que el programa agrega a su bitácora.\n"
    "\n"
    "Los mensajes van a la salida de errores. Estado de salida: 0 si la conversión terminó,\n"
    "1 si un mensaje la detuvo, 2 si la línea de órdenes no es válida.\n"
    "\n"
    "Ejemplos:\n"
    "  rumbex-cli utm-geo obra.dat obra-geo.dat\n"
    "  rumbex-cli 7 - - 13 < obra.dat > obra-z13.dat\n"
    "  rumbex-cli geo-utm --punto \"19 25 30.5\" \"99 7 45.25\" --estacion \"Cerro Alto\"\n";

const char* const kKindNames[] = {"geo-utm", "geo-tme", "tme-geo", "tme-utm",
                                  "tme-tme", "utm-geo", "utm-tme", "utm-zona"};

// The program's texts are Windows-1252; the terminal reads UTF-8.
void PrintMessage(const CString& message)
{
    std::string text = Cp1252ToUtf8(message.str());
    text += '\n';
    std::fwrite(text.data(), 1, text.size(), stderr);
}

// What is meant for standard output; a write that fails fails the command, and says so.
int WriteOutput(const std::string& text)
{
    if (WriteStandardOutput(text))
        return 0;
    PrintMessage("Error al escribir en la salida estándar");
    return 1;
}

int UsageError(const char* pszWhy)
{
    PrintMessage(pszWhy);
    PrintMessage(kUsage);
    return 2;
}

int ParseKind(const char* psz)
{
    if (psz[0] >= '0' && psz[0] <= '7' && psz[1] == '\0')
        return psz[0] - '0';
    for (int kind = 0; kind < 8; ++kind)
        if (std::strcmp(psz, kKindNames[kind]) == 0)
            return kind;
    return -1;
}

CString FromArgument(const char* psz)
{
    return CString(Utf8ToCp1252(psz));
}

// Whether an argument comes through the code page unchanged. One that does not (a character
// Windows-1252 lacks, or bytes that are no UTF-8) would reach the program with '?' in its place,
// and a file name would then name some other file.
bool HasWindowsForm(const char* psz)
{
    return Cp1252ToUtf8(Utf8ToCp1252(psz)) == psz;
}

// Checks the values as the dialog does before a conversion; shows the message of a fault.
bool Validate(const CInputValues& values, const CCoordConverter& converter, CConverterInputs& in)
{
    CString message =
        ValidateInput(values, in.dNorthing, in.dEasting, in.dInitialMeridian, in.dFinalMeridian,
                      in.dLatitude, in.dLongitude, converter.m_dDegreesPerRadian);
    if (message.IsEmpty())
        return true;
    PrintMessage(message);
    return false;
}

int RunPoint(const CInputValues& values, const CString& strStation)
{
    CCoordConverter converter;
    CConverterInputs in;
    if (!Validate(values, converter, in))
        return 1;
    CPointResult result;
    ConvertPoint(converter, values.nKind, in, values.strInput[3], strStation, result);
    CString lines = result.strTitle + "\n" + result.strHeading + "\n" + result.strValues + "\n";
    return WriteOutput(lines.str());
}

int RunFileCommand(const CInputValues& values)
{
    CCoordConverter converter;
    CConverterInputs in;
    if (!Validate(values, converter, in))
        return 1;
    CFileRun run;
    run.nKind = values.nKind;
    run.strInputFile = values.strInputFile;
    run.strOutputFile = values.strOutputFile;
    run.strFinalZone = values.strFinalZone;
    run.dFinalMeridian = in.dFinalMeridian;
    run.bStandardStreams = true;
    bool bMarred = false;
    bool bCompleted = RunFile(converter, run,
                              [&bMarred](const CString& text)
                              {
                                  PrintMessage(text);
                                  bMarred = true;
                              });
    if (bCompleted)
    {
        CString closing = ClosingLogLine(values.strInputFile);
        closing.str().resize(closing.str().size() - 2); // the log's "\r\n"
        PrintMessage(closing);
    }
    return bCompleted && !bMarred ? 0 : 1;
}
} // namespace

int main(int argc, char** argv)
{
    OpenClosedStandardStreams();
    std::vector<const char*> positional;
    bool bPoint = false;
    const char* pszStation = nullptr;
    for (int i = 1; i < argc; ++i)
    {
        const char* arg = argv[i];
        if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0)
        {
            return WriteOutput(Cp1252ToUtf8(std::string(kUsage) + kHelp));
        }
        if (std::strcmp(arg, "--punto") == 0)
        {
            if (bPoint)
                return UsageError("--punto se indicó dos veces.");
            bPoint = true;
        }
        else if (std::strcmp(arg, "--estacion") == 0)
        {
            if (pszStation != nullptr)
                return UsageError("--estacion se indicó dos veces.");
            if (++i == argc)
                return UsageError("Falta el nombre de la estación después de --estacion.");
            pszStation = argv[i];
        }
        else
        {
            positional.push_back(arg);
        }
    }

    if (positional.empty())
        return UsageError("Falta el tipo de conversión.");
    for (int i = 1; i < argc; ++i)
        if (!HasWindowsForm(argv[i]))
            return UsageError("Un argumento tiene caracteres que no existen en Windows-1252.");
    int nKind = ParseKind(positional[0]);
    if (nKind < 0)
        return UsageError("El tipo de conversión debe ser de 0 a 7 o uno de sus nombres.");

    CInputValues values;
    values.nKind = nKind;
    if (bPoint)
    {
        size_t nValues = positional.size() - 1;
        if (nValues < 1 || nValues > 4)
            return UsageError("--punto lleva de uno a cuatro valores.");
        for (size_t k = 0; k < nValues; ++k)
            values.strInput[k] = FromArgument(positional[k + 1]);
        return RunPoint(values, pszStation ? FromArgument(pszStation) : CString());
    }

    if (pszStation != nullptr)
        return UsageError("--estacion solo vale con --punto.");
    if (positional.size() < 3 || positional.size() > 4)
        return UsageError("Se esperaban ENTRADA y SALIDA, y quizá FINAL.");
    values.bProcessFile = 1;
    values.strInputFile = FromArgument(positional[1]);
    values.strOutputFile = FromArgument(positional[2]);
    if (positional.size() == 4)
        values.strFinalZone = FromArgument(positional[3]);
    return RunFileCommand(values);
}
