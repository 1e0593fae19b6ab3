// The four field validators over any text. The first byte picks the validator and which of its pair
// the text is; the rest is the text. An accepted text stores a value in the validator's range; a
// refused one gives one of the validator's own messages and leaves the value alone.

#include "engine/CoordConverter.h"
#include "fuzz/FuzzSupport.h"
#include "rumbex/core/Validators.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <set>

namespace
{
std::set<std::string> Messages(int nValidator, bool bFirst)
{
    const std::string word = bFirst ? (nValidator == 0   ? "Norte"
                                       : nValidator == 3 ? "Latitud"
                                                         : "inicial")
                                    : (nValidator == 0   ? "Este"
                                       : nValidator == 3 ? "Longitud"
                                                         : "final");
    switch (nValidator)
    {
    case 0:
        return {"El " + word + " no debe incluir letras, solo números",
                "El " + word + " no debe incluir espacios, solo números",
                "El Norte no debe llevar signo menos",
                "El " + word + " debe llevar punto decimal, no coma"};
    case 1:
        return {"Falta indicar la zona UTM " + word,
                "El rango de la zona UTM " + word + " es de 11 a 16"};
    case 2:
        return {"El Meridiano Central " + word + " solo debe incluir grados y minutos",
                "El Meridiano Central " + word + " no debe incluir letras, solo números",
                "Los minutos del Meridiano Central " + word + " deben ser menores a 60",
                "Falta indicar el Meridiano Central " + word,
                "La longitud del meridiano central " + word +
                    " debe estar entre los 85 y 120 grados"};
    default:
        return {"La " + word + " debe incluir grados, minutos y segundos",
                "La " + word + " no debe incluir letras en los grados, solo números",
                "La " + word + " no debe incluir letras en los minutos, solo números",
                "La " + word + " solo debe incluir grados, minutos y segundos",
                "La " + word + " no debe incluir letras en los segundos, solo números",
                "Los minutos de la " + word + " deben ser menores a 60",
                "Los segundos de la " + word + " deben ser menores a 60.0",
                "La " + word + " debe estar entre 0 y " + (bFirst ? "90" : "180") + " grados"};
    }
}

bool SameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const int nValidator = data[0] % 4;
    const bool bFirst = (data[0] / 4) % 2 != 0;
    const GridEnd end = bFirst ? GridEnd::Initial : GridEnd::Final;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    const double k = CCoordConverter().m_dDegreesPerRadian;

    // A value no validator can store, to see whether a refusal touched it.
    const double kUntouched = -12345.678;
    double value = kUntouched;
    CString message;
    switch (nValidator)
    {
    case 0:
        message =
            ValidateNumber(CString(text), value, bFirst ? GridAxis::Northing : GridAxis::Easting);
        break;
    case 1:
        message = ValidateZone(CString(text), value, end, k);
        break;
    case 2:
        message = ValidateCentralMeridian(CString(text), value, end, k);
        break;
    default:
        message = ValidateAngle(CString(text), value,
                                bFirst ? AngleAxis::Latitude : AngleAxis::Longitude, k);
        break;
    }

    if (!message.IsEmpty())
    {
        FUZZ_REQUIRE(Messages(nValidator, bFirst).count(message.str()) == 1);
        FUZZ_REQUIRE(SameBits(value, kUntouched));
        return 0;
    }
    FUZZ_REQUIRE(!std::isnan(value));
    const double degrees = value * k;
    switch (nValidator)
    {
    case 0:
        // Only an easting may be negative.
        FUZZ_REQUIRE(value >= 0.0 || !bFirst);
        break;
    case 1:
        FUZZ_REQUIRE(std::fabs(degrees - std::round(degrees)) < 1e-9 && degrees > 86.5 &&
                     degrees < 117.5 && static_cast<int>(std::round(degrees)) % 6 == 3);
        break;
    case 2:
        FUZZ_REQUIRE(degrees >= 85.0 - 1e-9 && degrees < 121.0);
        break;
    default:
        // Up to a pole for a latitude, half way round for a longitude.
        FUZZ_REQUIRE(value >= 0.0 && degrees <= (bFirst ? 90.0 : 180.0) + 1e-9);
        break;
    }
    return 0;
}
