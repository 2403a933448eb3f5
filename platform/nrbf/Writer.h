#pragma once
// Writes a value tree as one MS-NRBF stream, in the order the .NET formatter uses: the header, then the
// root object, then every referenced object in the order it was first referenced, then the message end.
//
// Strings with equal text are written once and referenced after. Class objects and arrays held by the same
// pointer are written once; value types (structs and enums) are written inline where they are used. A
// class whose layout equals one already written refers to that layout (ClassWithId). Libraries are
// written just before the first record that needs them.
#include <string>

#include "platform/nrbf/Nrbf.h"

namespace platform::nrbf {

// The bytes of a stream whose root is `root` (a class object, an array or a string).
// Throws WriteError when a value does not fit its declaration or a text is not valid UTF-8.
[[nodiscard]] std::string Write(const Value& root);

}  // namespace platform::nrbf
