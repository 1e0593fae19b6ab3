#pragma once
// The messages of a file run that a data file stops: those of the reads and writes, and those of
// a file that does not open or cannot be saved, which say why in the words of the system's
// error number (errno, as the file layer reports it on every platform).

#include "platform/text/CString.h"

inline constexpr char kWriteOutputMessage[] = "Error al escribir en el archivo de salida";
inline constexpr char kWriteHeaderMessage[] =
    "Error al escribir el encabezado en el archivo de salida";
inline constexpr char kReadInputMessage[] = "Error al leer el archivo de entrada";
inline constexpr char kCloseInputMessage[] = "El archivo de entrada no pudo cerrarse";
inline constexpr char kCloseOutputMessage[] = "El archivo de salida no pudo cerrarse";
inline constexpr char kInputChangedMessage[] =
    "El archivo de entrada cambió mientras se procesaba; el archivo de salida se dejó como estaba";

// The message of a data file that did not open: the open message of the input or the output,
// then, on a line of its own, the file's path as given and why, from nError.
CString OpenFailureMessage(bool bInput, const CString& strPath, int nError);
// The message of an output that is the input file itself, under this or any other name.
CString SameFileMessage(const CString& strOutputFile);
// The message of a completed run's output that could not be put in place, and why, from nError.
CString SaveFailureMessage(const CString& strOutputFile, int nError);
