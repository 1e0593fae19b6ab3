/*
 * Checks, without opening a file, the exact two-line text built for a file that cannot be opened.
 * A table pairs a direction and an error number with the expected second line, and one loop
 * compares whole messages. Two checks after it cover an error named only by its number and an
 * output that is also the input.
 */
#include "rumbex/core/FileErrors.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

namespace
{
const char kOpenInput[] = "Error al abrir el archivo de entrada ...";
const char kOpenOutput[] = "Error al abrir el archivo de salida ...";

// The second line of an open message comes from the system's error number alone, whatever the
// platform's own codes were.
TEST(OpenFailureMessage, NamesTheFileAndWhy)
{
    struct Case
    {
        // Picks the expected first line, and can change the reason too: ENOENT blames the file for
        // an input but its folder for an output, since a missing output file can be created.
        bool bInput;
        int nError;
        // Held without the line break, which the comparison adds.
        const char* reason;
    };
    const Case cases[] = {
        {true, ENOENT, "El archivo \"d/x.dat\" no existe."},
        {true, ENOTDIR, "El archivo \"d/x.dat\" no existe."},
        {false, ENOENT, "La carpeta de \"d/x.dat\" no existe."},
        {false, ENOTDIR, "La carpeta de \"d/x.dat\" no existe."},
        {true, EISDIR, "\"d/x.dat\" es una carpeta, no un archivo."},
        {false, EISDIR, "\"d/x.dat\" es una carpeta, no un archivo."},
        {true, EACCES, "No se tiene permiso para leer \"d/x.dat\"."},
        {false, EPERM, "No se tiene permiso para escribir \"d/x.dat\"."},
        {false, ENOSPC, "No queda espacio en el disco para \"d/x.dat\"."},
#ifdef EDQUOT
        {false, EDQUOT, "No queda espacio en el disco para \"d/x.dat\"."},
#endif
        {false, EROFS, "\"d/x.dat\" está en un sistema de archivos de solo lectura."},
        {true, ENAMETOOLONG, "No se pudo abrir \"d/x.dat\" (el nombre es demasiado largo)."},
        {true, EMFILE, "No se pudo abrir \"d/x.dat\" (hay demasiados archivos abiertos)."},
        {false, EIO, "No se pudo abrir \"d/x.dat\" (falló la lectura o la escritura en el disco)."},
    };
    for (const Case& c : cases)
    {
        // EXPECT_EQ lets the loop go on after a mismatch, so the trace tells which row failed.
        SCOPED_TRACE(c.reason);
        // The std::string is needed because the conditional yields a plain pointer, which cannot
        // be joined to "\n" with +.
        EXPECT_EQ(OpenFailureMessage(c.bInput, "d/x.dat", c.nError).str(),
                  std::string(c.bInput ? kOpenInput : kOpenOutput) + "\n" + c.reason);
    }
    // An error without words of its own is named by its number.
    EXPECT_EQ(OpenFailureMessage(false, "d/x.dat", EPIPE).str(),
              std::string(kOpenOutput) +
                  "\nNo se pudo abrir \"d/x.dat\" (error del sistema número " +
                  std::to_string(EPIPE) + ").");
    // Takes no error number, and its first line is the output's.
    EXPECT_EQ(SameFileMessage("d/x.dat").str(),
              std::string(kOpenOutput) + "\n\"d/x.dat\" es el mismo archivo de entrada.");
}
} // namespace
