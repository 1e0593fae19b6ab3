#include "rumbex/core/FileErrors.h"

#include "platform/text/TextFile.h"

#include <cerrno>

namespace
{
const char kOpenInput[] = "Error al abrir el archivo de entrada ...";
const char kOpenOutput[] = "Error al abrir el archivo de salida ...";

// The reason that the general message gives in parentheses: the words of the errors that have
// no message of their own, else the error's number.
CString GeneralReason(int nError)
{
    switch (nError)
    {
    case ENAMETOOLONG:
        return "el nombre es demasiado largo";
    case ELOOP:
        return "el nombre pasa por demasiados enlaces";
    case EMFILE:
    case ENFILE:
        return "hay demasiados archivos abiertos";
    case ENOMEM:
        return "no hay memoria suficiente";
    case EIO:
        return "falló la lectura o la escritura en el disco";
    case EBUSY:
    case ETXTBSY:
        return "el archivo está ocupado";
    case ENXIO:
    case ENODEV:
        return "el dispositivo no está disponible";
    case EFBIG:
    case EOVERFLOW:
        return "el archivo es demasiado grande";
    case EILSEQ:
        return "el nombre tiene caracteres que no existen en Windows-1252";
    case EINVAL:
        return "el nombre no es válido";
    }
    CString reason;
    reason.Format("error del sistema número %d", nError);
    return reason;
}

// The line of a failure message that says why: the path as given and the reason its system
// error number (errno, as the file layer reports it on every platform) tells. An error without
// words of its own is told as "pszWhat path (reason)".
CString FailureReason(bool bInput, const CString& strPath, int nError, const char* pszWhat)
{
    const char* pszPath = strPath.GetString();
    CString reason;
    switch (nError)
    {
    case ENOENT:
    case ENOTDIR:
        // A name that leads nowhere: the file itself for an input, which must be there; the
        // folder for an output, which is made.
        if (bInput)
            reason.Format("El archivo \"%s\" no existe.", pszPath);
        else
            reason.Format("La carpeta de \"%s\" no existe.", pszPath);
        break;
    case EISDIR:
        reason.Format("\"%s\" es una carpeta, no un archivo.", pszPath);
        break;
    case EACCES:
    case EPERM:
        reason.Format(bInput ? "No se tiene permiso para leer \"%s\"."
                             : "No se tiene permiso para escribir \"%s\".",
                      pszPath);
        break;
    case ENOSPC:
#ifdef EDQUOT // a quota is a full disk too; Windows' C library has no such number
    case EDQUOT:
#endif
        reason.Format("No queda espacio en el disco para \"%s\".", pszPath);
        break;
#ifdef _WIN32
    case EBUSY: // what the file layer makes of a sharing or a lock violation
        reason.Format("\"%s\" está abierto en otro programa.", pszPath);
        break;
    case EINVAL: // what the file layer makes of a name the system refuses
        reason.Format("El nombre \"%s\" tiene caracteres que Windows no admite en un archivo "
                      "(< > : \" | ? *).",
                      pszPath);
        break;
#endif
    case EROFS:
        reason.Format("\"%s\" está en un sistema de archivos de solo lectura.", pszPath);
        break;
    case CTextFile::kErrorDevice:
        reason.Format("\"%s\" es un dispositivo, no un archivo.", pszPath);
        break;
    case CTextFile::kErrorReservedName:
        reason.Format("\"%s\" es un nombre que Windows reserva para un dispositivo.", pszPath);
        break;
    case CTextFile::kErrorClosedStream:
        reason = bInput ? "La entrada estándar está cerrada." : "La salida estándar está cerrada.";
        break;
    default:
        reason.Format("%s \"%s\" (%s).", pszWhat, pszPath, GeneralReason(nError).GetString());
        break;
    }
    return reason;
}
} // namespace

CString OpenFailureMessage(bool bInput, const CString& strPath, int nError)
{
    return CString(bInput ? kOpenInput : kOpenOutput) + "\n" +
           FailureReason(bInput, strPath, nError, "No se pudo abrir");
}

CString SameFileMessage(const CString& strOutputFile)
{
    CString reason;
    reason.Format("\"%s\" es el mismo archivo de entrada.", strOutputFile.GetString());
    return CString(kOpenOutput) + "\n" + reason;
}

CString SaveFailureMessage(const CString& strOutputFile, int nError)
{
    return CString(kCloseOutputMessage) + "\n" +
           FailureReason(false, strOutputFile, nError, "No se pudo guardar");
}
