#pragma once
// How the core says that something failed. The operations the converter's description names keep
// their own shapes: a validator, ValidateInput, ReadHeader and WriteHeader return a message text
// that is empty on success, ParseRecord 1 or 0. Every other operation of the core that can fail
// returns a Fault: the message the user reads, or nothing when all went well.

#include "platform/text/CString.h"

#include <optional>
#include <utility>

using Fault = std::optional<CString>;

// The Fault of a message text in the described shape: an empty text is no fault.
inline Fault FaultOf(CString message)
{
    if (message.IsEmpty())
        return std::nullopt;
    return message;
}

// The message text, in the described shape, of a Fault: empty when there is none.
inline CString MessageOf(Fault fault)
{
    return fault ? std::move(*fault) : CString();
}
