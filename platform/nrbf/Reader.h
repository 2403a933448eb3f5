#pragma once
// Reads one MS-NRBF stream into a value tree, treating the bytes as untrusted.
//
// The reader first parses every record (Records.h, keeping to the bounds of ReadLimits), then resolves
// references from the root: every reference must name an object of the kind its declaration asks for,
// and the graph must have no cycle. Objects referenced from several places become one shared node.
// Anything else is a FormatError whose message says what was wrong and where. The game's own records
// are read from views of the parsed records instead (View.h), with no tree.
#include <string_view>

#include "platform/nrbf/Nrbf.h"

namespace platform::nrbf {

// The root of the stream held by `bytes`. Throws FormatError on damaged or hostile input.
[[nodiscard]] Value Read(std::string_view bytes, const ReadLimits& limits = {});

}  // namespace platform::nrbf
