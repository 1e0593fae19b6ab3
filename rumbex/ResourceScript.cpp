#include "rumbex/ResourceScript.h"

#include "rumbex/Resource.h"
#include "rumbex/core/ConversionKind.h"

#include "RumbexVersion.h"

#include <array>
#include <iterator>

namespace
{
constexpr DWORD kText = SS_LEFT | WS_VISIBLE | WS_GROUP;
constexpr DWORD kCentredText = SS_CENTER | WS_VISIBLE | WS_GROUP;
constexpr DWORD kField = WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL | WS_VISIBLE;
// Results and the log are read and copied, not typed into: a click reaches them, Tab passes
// them by (a read-only field shows no caret, so the focus would vanish there).
constexpr DWORD kResult = (kField & ~WS_TABSTOP) | ES_READONLY;
constexpr DWORD kPush = BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE;
constexpr DWORD kFrame = BS_GROUPBOX | WS_VISIBLE;
constexpr DWORD kBox = BS_GROUPBOX | BS_CENTER | WS_VISIBLE;
constexpr DWORD kLog =
    ES_MULTILINE | ES_READONLY | ES_WANTRETURN | WS_VSCROLL | WS_HSCROLL | WS_BORDER | WS_VISIBLE;
// A style without WS_VISIBLE: the control starts hidden.
constexpr DWORD Hidden(DWORD style)
{
    return style & ~WS_VISIBLE;
}

// Main dialog, in tab order, which is the order a user fills it in: the kind, the point's fields
// and the station's name, the factors' check box and the height, then the file mode's check box
// and its files, "Convertir", "Cuadro de construcción..." and "Salir". The top row is the file
// mode's, inside three caption-less frames; "Datos de Entrada" holds one point's fields, "Datos de
// Salida" the results, the row of the point's factors under them, and the log. "Convertir" is the
// default button: Enter converts from every field. The labels are the table of kinds'
// (ConversionKind.h), laid out for TME to UTM; the third keeps the template's own "MC (g  m)",
// which the dialog relabels as it opens.
const DLGITEMTEMPLATE mainItems[] = {
    {IDC_STATIC, DlgClass::Static, "Tipo de Conversión:", 27, 10, 67, 8, kText, 0},
    {IDC_KIND, DlgClass::ComboBox, "", 95, 9, 92, 84, CBS_DROPDOWNLIST | WS_TABSTOP | WS_VISIBLE,
     0},
    {IDC_INPUT_LABEL1, DlgClass::Static, kLabelNorth, 33, 73, 60, 8, kCentredText, 0},
    {IDC_INPUT1, DlgClass::Edit, "", 35, 84, 55, 14, kField, 0},
    {IDC_INPUT_LABEL2, DlgClass::Static, kLabelEast, 119, 73, 70, 8, kCentredText, 0},
    {IDC_INPUT2, DlgClass::Edit, "", 125, 84, 59, 14, kField, 0},
    {IDC_INPUT_LABEL3, DlgClass::Static, "MC (g  m)", 195, 74, 73, 8, kCentredText, 0},
    {IDC_INPUT3, DlgClass::Edit, "", 209, 84, 44, 14, kField, 0},
    {IDC_INPUT_LABEL4, DlgClass::Static, kLabelZone, 275, 74, 73, 8, Hidden(kCentredText), 0},
    {IDC_INPUT4, DlgClass::Edit, "", 289, 84, 44, 14, Hidden(kField), 0},
    {IDC_STATION_LABEL, DlgClass::Static, "Nombre de la Estación:", 31, 106, 77, 8, kText, 0},
    {IDC_STATION, DlgClass::Edit, "", 109, 103, 188, 14, kField, 0},
    // The factors are asked for in point mode only: a file's records have no room for them.
    {IDC_FACTORS, DlgClass::Button, "Factores", 19, 183, 42, 10,
     BS_AUTOCHECKBOX | WS_TABSTOP | WS_VISIBLE, 0},
    {IDC_HEIGHT_LABEL, DlgClass::Static, "Altura (m)", 196, 170, 56, 8, kCentredText | WS_DISABLED,
     0},
    {IDC_HEIGHT, DlgClass::Edit, "", 200, 181, 48, 14, kField | WS_DISABLED, 0},
    {IDC_PROCESS_FILE, DlgClass::Button, "Procesar Archivo", 201, 10, 70, 10,
     BS_AUTOCHECKBOX | WS_TABSTOP | WS_VISIBLE, 0},
    {IDC_INPUT_FILE_LABEL, DlgClass::Static, "Archivo Entrada", 52, 29, 52, 8, kText | WS_DISABLED,
     0},
    {IDC_INPUT_FILE, DlgClass::Edit, "", 21, 41, 106, 14, kField | WS_DISABLED, 0},
    {IDC_BROWSE_INPUT, DlgClass::Button, "...", 129, 41, 12, 14, kPush | WS_DISABLED, 0},
    {IDC_OUTPUT_FILE_LABEL, DlgClass::Static, "Archivo Salida", 185, 29, 46, 8, kText | WS_DISABLED,
     0},
    {IDC_OUTPUT_FILE, DlgClass::Edit, "", 151, 41, 106, 14, kField | WS_DISABLED, 0},
    {IDC_BROWSE_OUTPUT, DlgClass::Button, "...", 259, 41, 12, 14, kPush | WS_DISABLED, 0},
    {IDC_FINAL_ZONE_LABEL, DlgClass::Static, kLabelFinalZone, 285, 29, 66, 8,
     Hidden(kCentredText) | WS_DISABLED, 0},
    {IDC_FINAL_ZONE, DlgClass::Edit, "", 301, 41, 34, 14, Hidden(kField) | WS_DISABLED, 0},
    {IDC_CONVERT, DlgClass::Button, "Convertir", 41, 274, 124, 14, kPush | BS_DEFPUSHBUTTON, 0},
    // The cuadro is made of a file's stations: file mode's, like the file fields.
    {IDC_CUADRO, DlgClass::Button, "Cuadro de construcción...", 173, 274, 96, 14,
     kPush | WS_DISABLED, 0},
    {IDCANCEL, DlgClass::Button, "Salir", 277, 274, 50, 14, kPush, 0},
    {IDC_INPUT_GROUP, DlgClass::Button, "Datos de Entrada", 9, 61, 345, 64, kBox,
     WS_EX_DLGMODALFRAME},
    {IDC_STATIC, DlgClass::Button, "Datos de Salida", 9, 129, 345, 141, kBox, WS_EX_DLGMODALFRAME},
    {IDC_INPUT_FILE_FRAME, DlgClass::Button, "", 11, 22, 135, 37, kFrame | WS_DISABLED, 0},
    {IDC_OUTPUT_FILE_FRAME, DlgClass::Button, "", 145, 22, 136, 37, kFrame | WS_DISABLED, 0},
    {IDC_FINAL_ZONE_FRAME, DlgClass::Button, "", 281, 22, 74, 37, kFrame | WS_DISABLED, 0},
    {IDC_LOG, DlgClass::Edit, "", 19, 207, 326, 53, kLog, 0},
    {IDC_OUT_NORTH_LABEL, DlgClass::Static, kLabelNorth, 31, 140, 60, 8, kCentredText, 0},
    {IDC_OUT_NORTH, DlgClass::Edit, "", 28, 151, 66, 14, kResult, 0},
    {IDC_OUT_EAST_LABEL, DlgClass::Static, kLabelEast, 119, 140, 70, 8, kCentredText, 0},
    {IDC_OUT_EAST, DlgClass::Edit, "", 119, 151, 70, 14, kResult, 0},
    {IDC_OUT_ZONE_LABEL, DlgClass::Static, kLabelZone, 193, 142, 73, 8, kCentredText, 0},
    {IDC_OUT_ZONE, DlgClass::Edit, "", 209, 151, 44, 14, kResult, 0},
    {IDC_STATIC, DlgClass::Button, "Log de Salida", 17, 199, 331, 66, kBox, 0},
    {IDC_DATUM_NOTE, DlgClass::Static, "para el ITRF92", 261, 154, 50, 8, kText, 0},
    // The point's factors, greyed until the check box asks for them.
    {IDC_OUT_SCALE_LABEL, DlgClass::Static, "Factor de escala", 64, 170, 64, 8,
     kCentredText | WS_DISABLED, 0},
    {IDC_OUT_SCALE, DlgClass::Edit, "", 66, 181, 60, 14, kResult | WS_DISABLED, 0},
    {IDC_OUT_CONVERGENCE_LABEL, DlgClass::Static, "Convergencia", 130, 170, 64, 8,
     kCentredText | WS_DISABLED, 0},
    {IDC_OUT_CONVERGENCE, DlgClass::Edit, "", 132, 181, 60, 14, kResult | WS_DISABLED, 0},
    {IDC_OUT_COMBINED_LABEL, DlgClass::Static, "Factor combinado", 254, 170, 70, 8,
     kCentredText | WS_DISABLED, 0},
    {IDC_OUT_COMBINED, DlgClass::Edit, "", 259, 181, 60, 14, kResult | WS_DISABLED, 0},
    // Over "Convertir", shown while a long file run goes on.
    {IDC_PROGRESS, DlgClass::Progress, "", 41, 274, 124, 14, 0, 0},
    // In the place of "Salir" beside the bar, shown with it: the run's way out. Tab never
    // reaches it: the run takes no keys but Esc, which clicks it.
    {IDC_CANCEL_RUN, DlgClass::Button, "Cancelar", 277, 274, 50, 14, Hidden(kPush) & ~WS_TABSTOP,
     0},
};

// The selector's items, one per row of the table of kinds; the index is the ConversionKind.
const std::array<const char*, kKindCount> kindItems = []
{
    std::array<const char*, kKindCount> texts{};
    for (int nKind = 0; nKind < kKindCount; ++nKind)
        texts[nKind] = g_kinds[nKind].pszSelectorText;
    return texts;
}();

const DLGITEMTEMPLATE aboutItems[] = {
    {IDC_STATIC, DlgClass::Static, "128", 21, 10, 21, 20, SS_ICON | WS_VISIBLE, 0},
    {IDC_STATIC, DlgClass::Static, "rumbex Versión " RUMBEX_VERSION_SHORT, 99, 15, 83, 8,
     SS_LEFT | SS_NOPREFIX | WS_GROUP | WS_VISIBLE, 0},
    {IDC_STATIC, DlgClass::Static, "Sección de Sistemas de Coordenadas", 49, 41, 163, 8, kText, 0},
    {IDOK, DlgClass::Button, "Aceptar", 103, 55, 50, 14,
     BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP | WS_VISIBLE, 0},
    {IDC_STATIC, DlgClass::Static, "Departamento de Geodesia", 83, 32, 102, 8, kText, 0},
    {IDC_STATIC, DlgClass::Static, "Oficina de Cartografía y Levantamientos", 51, 24, 182, 8, kText,
     0},
};

const DLGTEMPLATE* const dialogs[] = {&g_aboutDialogTemplate, &g_mainDialogTemplate};

const STRINGRESOURCE strings[] = {{IDS_ABOUTBOX, "&Acerca de rumbex..."}};

// Built into the program as Qt resources; a missing image leaves the icon without that size.
const char* const iconImages[] = {":/rumbex/rumbex-16.png", ":/rumbex/rumbex-32.png"};
const ICONRESOURCE icons[] = {{IDR_MAINFRAME, iconImages, 2}};
} // namespace

const DLGTEMPLATE g_mainDialogTemplate = {
    IDD_RUMBEX_DIALOG,
    "rumbex",
    368,
    301,
    WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
    WS_EX_APPWINDOW,
    8,
    "MS Sans Serif",
    mainItems,
    static_cast<int>(std::size(mainItems)),
    IDC_KIND,
    kindItems.data(),
    static_cast<int>(kindItems.size()),
};

const DLGTEMPLATE g_aboutDialogTemplate = {
    IDD_ABOUTBOX,
    "Acerca de rumbex",
    263,
    74,
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
    0,
    8,
    "MS Sans Serif",
    aboutItems,
    static_cast<int>(std::size(aboutItems)),
    0,
    nullptr,
    0,
};

const AFX_RESOURCES g_resourceScript = {
    dialogs, static_cast<int>(std::size(dialogs)), strings, static_cast<int>(std::size(strings)),
    icons,   static_cast<int>(std::size(icons)),
};

namespace
{
[[maybe_unused]] const bool registered = (AfxSetResources(&g_resourceScript), true);
}
