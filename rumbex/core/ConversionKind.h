#pragma once
// The eight conversions and what each one is. g_kinds holds one row per kind, in the order of
// the dialog's kind selector: the row's index is the selector item and the ConversionKind. The
// dialog, the point conversion, the file run, input validation and rumbex-cli read a kind's
// names, texts, projections and fields here; only the call into the engine switches on the
// kind (RunConversion). A kind is looked up once, where it comes in (the dialog's selector,
// rumbex-cli's TIPO, a fuzzer's byte): below that the core takes its row, never its number.

// A grid the kinds read and write, as line 2 of a data file names it; each has its own record
// layout.
enum class FileProjection
{
    Tme = 1, // northing, easting, central meridian degrees and minutes
    Utm = 2, // northing, easting, zone
    Geo = 3  // latitude degrees, minutes, seconds; longitude degrees, minutes, seconds
};

enum ConversionKind
{
    GeoToUtm = 0,
    GeoToTme = 1,
    TmeToGeo = 2,
    TmeToUtm = 3,
    TmeToTme = 4,
    UtmToGeo = 5,
    UtmToTme = 6,
    UtmZoneChange = 7
};

constexpr int kKindCount = 8;

// What a point field holds. The four fields, in dialog order, are the two coordinates, the input
// grid's meridian or zone and the output grid's meridian or zone; a kind shows those it reads.
enum class FieldKind
{
    None,     // hidden: the kind does not read it
    Angle,    // "g m s.sss": latitude (first field), longitude (second)
    Number,   // metres: northing (first field), easting (second)
    Meridian, // "ggg mm": a central meridian, the input grid's (third) or the output's (fourth)
    Zone,     // a UTM zone, 11 to 16: the input grid's (third) or the output's (fourth)
    // The output's UTM zone, 11 to 16, or empty for the zone the longitude falls in (fourth
    // field only): a project that straddles two zones is put whole in one of them.
    ChosenZone
};

constexpr int kFieldCount = 4;
constexpr int kFinalField = 3; // the output grid's meridian or zone, also the file run's FINAL

// The labels of the dialog's point fields and results, as its template and its kind changes
// show them.
inline constexpr char kLabelLatitude[] = "Latitud (g  m  s.sss)";
inline constexpr char kLabelLongitude[] = "Longitud (g  m  s.sss)";
inline constexpr char kLabelNorth[] = "Norte (mts.)";
inline constexpr char kLabelEast[] = "Este (mts.)";
inline constexpr char kLabelMeridian[] = "MC (ggg  mm)";
inline constexpr char kLabelZone[] = "Zona";
inline constexpr char kLabelFinalMeridian[] = "MC Final (ggg  mm)";
inline constexpr char kLabelFinalZone[] = "Zona Final";

// The label of point field nField (0 to 3) holding field: what it holds and, for a meridian or
// zone, whether it is the input grid's (third field) or the output grid's (fourth). Null for a
// field the kind hides.
constexpr const char* FieldLabel(FieldKind field, int nField)
{
    switch (field)
    {
    case FieldKind::Angle:
        return nField == 0 ? kLabelLatitude : kLabelLongitude;
    case FieldKind::Number:
        return nField == 0 ? kLabelNorth : kLabelEast;
    case FieldKind::Meridian:
        return nField == kFinalField ? kLabelFinalMeridian : kLabelMeridian;
    case FieldKind::Zone:
        return nField == kFinalField ? kLabelFinalZone : kLabelZone;
    case FieldKind::ChosenZone:
        return kLabelFinalZone;
    case FieldKind::None:
        break;
    }
    return nullptr;
}

// What follows the two coordinates of a converted point.
enum class OutputKind
{
    Angles,  // none: the coordinates are latitude and longitude texts
    Zone,    // the UTM zone: a zone change's as typed, else the chosen one or the longitude's
    Meridian // the output grid's central meridian, as typed in the final field
};

struct CKindInfo
{
    ConversionKind id;           // the row's own index
    const char* pszCliName;      // rumbex-cli's TIPO
    const char* pszSelectorText; // the selector's item
    const char* pszLogTitle;     // first line of a point's log block
    const char* pszLogHeading;   // second line: the column heading
    FileProjection inputProjection;
    FileProjection outputProjection;
    FieldKind fields[kFieldCount];
    OutputKind output;
};

extern const CKindInfo g_kinds[kKindCount];

// The row of a kind, or null for a value outside 0..7 (no selection).
const CKindInfo* FindKind(int nKind);

// Whether the output grid's meridian or zone may come from the user: the final field is shown and
// read, and a file run takes FINAL (which a chosen zone may leave empty).
inline bool TakesFinalGrid(const CKindInfo& kind)
{
    return kind.fields[kFinalField] != FieldKind::None;
}

// Whether the output carries the final field's text as typed (a zone change's zone, a TME
// meridian) rather than the zone the conversion put the point in.
inline bool WritesTypedFinal(const CKindInfo& kind)
{
    return kind.fields[kFinalField] == FieldKind::Zone ||
           kind.fields[kFinalField] == FieldKind::Meridian;
}
