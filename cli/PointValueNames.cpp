#include "PointValueNames.h"

namespace
{
// The name of point field nField holding kind.
const char* ValueName(int nField, FieldKind kind)
{
    static const char* const kNames[kFieldCount][2] = {
        {"LATITUD", "NORTE"}, {"LONGITUD", "ESTE"}, {"MC", "ZONA"}, {"MC_FINAL", "ZONA_FINAL"}};
    const bool bSecond = kind == FieldKind::Number || kind == FieldKind::Zone;
    return kNames[nField][bSecond ? 1 : 0];
}
} // namespace

std::string PointValueNames(const CKindInfo& kind)
{
    std::string names;
    for (int k = 0; k < kFieldCount; ++k)
        if (kind.fields[k] != FieldKind::None)
            names += (names.empty() ? "" : " ") + std::string(ValueName(k, kind.fields[k]));
    return names;
}
