#include "platform/mfc/SpanishTextsQt.h"

#include "platform/qt/TextQt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstring>

namespace
{
struct CText
{
    const char* pszContext;
    const char* pszSource; // Qt's own text
    const char* pszText;   // ours
};

// The file chooser's folder and file words as a Mexican user reads them, and the texts Qt's
// Spanish translation leaves in English.
const CText kTexts[] = {
    {"QFileDialog", "File &name:", "&Nombre del archivo:"},
    {"QFileDialog", "Files of type:", "Archivos de tipo:"},
    {"QFileDialog", "Look in:", "Buscar en:"},
    {"QFileDialog", "Directory:", "Carpeta:"},
    {"QFileDialog", "Directories", "Carpetas"},
    {"QFileDialog", "Find Directory", "Buscar carpeta"},
    {"QFileDialog", "Parent Directory", "Carpeta superior"},
    {"QFileDialog", "Go to the parent directory", "Ir a la carpeta superior"},
    {"QFileDialog", "Go forward", "Ir hacia adelante"},
    {"QFileDialog", "Forward", "Adelante"},
    {"QFileDialog", "Show &hidden files", "Mostrar los arc&hivos ocultos"},
    {"QFileDialog", "Could not delete directory.", "No se pudo eliminar la carpeta."},
    // Qt asks for each of the chooser's questions and warnings as one text, its lines and all.
    {"QFileDialog", "%1\nDirectory not found.\nPlease verify the correct directory name was given.",
     "%1\nNo se encuentra la carpeta.\nVerifique que el nombre de la carpeta sea correcto."},
    {"QFileDialog", "%1\nFile not found.\nPlease verify the correct file name was given.",
     "%1\nNo se encuentra el archivo.\nVerifique que el nombre del archivo sea correcto."},
    {"QFileDialog", "%1 already exists.\nDo you want to replace it?",
     "El archivo %1 ya existe.\n¿Desea reemplazarlo?"},
    {"QFileDialog", "'%1' is write protected.\nDo you want to delete it anyway?",
     "\"%1\" está protegido contra escritura.\n¿Desea eliminarlo de todos modos?"},
    {"QFileDialog", "File Folder", "Carpeta"},
    {"QFileSystemModel", "Invalid filename", "Nombre de archivo no válido"},
    {"QFileSystemModel", "Date Modified", "Fecha de modificación"},
    {"QAbstractFileIconProvider", "Folder", "Carpeta"},
    {"QAbstractFileIconProvider", "File", "Archivo"},
    {"QAbstractFileIconProvider", "Drive", "Unidad"},
    {"QAbstractFileIconProvider", "Shortcut", "Acceso directo"},
    {"QAbstractFileIconProvider", "Unknown", "Desconocido"},
};

class CMexicanSpanish : public QTranslator
{
public:
    using QTranslator::QTranslator;

    QString translate(const char* pszContext, const char* pszSource,
                      const char* /*pszDisambiguation*/, int /*n*/) const override
    {
        if (!pszContext || !pszSource)
            return QString();
        for (const CText& text : kTexts)
        {
            if (std::strcmp(text.pszContext, pszContext) == 0 &&
                std::strcmp(text.pszSource, pszSource) == 0)
                return ToQString(text.pszText);
        }
        return QString(); // Qt's translation, or Qt's own text
    }

    bool isEmpty() const override { return false; }
};
} // namespace

void AfxLoadWindowSystemTexts()
{
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Mexico));
    // Translators live as long as the application; the last one installed is asked first.
    auto* pQt = new QTranslator(QCoreApplication::instance());
    if (pQt->load(QStringLiteral("qtbase_es"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(pQt);
    QCoreApplication::installTranslator(new CMexicanSpanish(QCoreApplication::instance()));
}
