#pragma once
// What the fuzz targets share: in-memory files that the program opens by name, and a check
// that ends the run with a report.

#include "platform/text/CString.h"

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>
#include <sys/mman.h>
#include <unistd.h>

// Stops the run so that libFuzzer keeps the input as a crash.
#define FUZZ_REQUIRE(condition)                                                                    \
    do                                                                                             \
    {                                                                                              \
        if (!(condition))                                                                          \
        {                                                                                          \
            std::fprintf(stderr, "%s:%d: broken: %s\n", __FILE__, __LINE__, #condition);           \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)

// A file that lives in memory but has a name (/proc/self/fd/N), so the program opens it with
// its own Open, as it opens any data file. One per target, reused from run to run.
class CMemFile
{
public:
    explicit CMemFile(const char* pszName) : m_nFd(memfd_create(pszName, 0))
    {
        FUZZ_REQUIRE(m_nFd >= 0);
        m_strPath = "/proc/self/fd/" + std::to_string(m_nFd);
    }
    CString Path() const { return CString(m_strPath); }

    void Store(std::string_view bytes)
    {
        FUZZ_REQUIRE(ftruncate(m_nFd, 0) == 0);
        size_t done = 0;
        while (done < bytes.size())
        {
            ssize_t n =
                pwrite(m_nFd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
            FUZZ_REQUIRE(n > 0);
            done += static_cast<size_t>(n);
        }
    }

    std::string Load() const
    {
        std::string bytes;
        char buffer[65536];
        off_t offset = 0;
        for (ssize_t n; (n = pread(m_nFd, buffer, sizeof buffer, offset)) > 0; offset += n)
            bytes.append(buffer, static_cast<size_t>(n));
        return bytes;
    }

private:
    int m_nFd;
    std::string m_strPath;
};

// Every message of the header reader.
inline const std::set<std::string>& HeaderMessages()
{
    static const std::set<std::string> messages = {
        "El archivo de entrada está dañado o el encabezado del archivo no es válido.",
        "La primera línea del archivo de entrada debe tener la etiqueta \"Proyecto:\"",
        "La segunda línea del archivo de entrada debe tener la etiqueta \"Proyeccion:\"",
        "Error en la segunda línea, el tipo de proyección debe ser TME, UTM o GEO",
        "La tercera línea del archivo de entrada debe tener la etiqueta \"Fecha Proceso:\"",
        "Se eligió la opción de convertir coordenadas geodésicas, pero el archivo de entrada tiene "
        "datos de otra proyección",
        "Se eligió la opción de convertir coordenadas TME, pero el archivo de entrada tiene "
        "datos de otra proyección",
        "Se eligió la opción de convertir coordenadas UTM, pero el archivo de entrada tiene "
        "datos de otra proyección",
    };
    return messages;
}
