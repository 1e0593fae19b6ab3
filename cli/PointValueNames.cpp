#include "PointValueNames.h"

namespace
{
// The name of point field nField holding kind.
const char* ValueName(int nField, FieldKind kind)
{
    static const char* const kNames[kFieldCount][2] = {
        {"LATITUD", "NORTE"}, {"LONGITUD", "ESTE"}, {"MC", "ZONA"}, {"MC_FINAL", "ZONA_FINAL"}};
    const bool bSecond =
        kind == FieldKind::Number || kind == FieldKind::Zone || kind == FieldKind::ChosenZone;
    return kNames[nField][bSecond ? 1 : 0];
}
} // namespace

std::string PointValueNames(const CKindInfo& kind)
{
    std::string names;
    for (int k = 0; k < kFieldCount; ++k)
        if (kind.fields[k] != FieldKind::None)
        {
            // A value that may be left out, as a chosen zone, goes in brackets.
            const std::string name = ValueName(k, kind.fields[k]);
            names += (names.empty() ? "" : " ") +
                     (kind.fields[k] == FieldKind::ChosenZone ? "[" + name + "]" : name);
        }
    return names;
}
