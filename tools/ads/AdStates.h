#pragma once
// `wrapling ads`: each ad format's state as the debug panel shows it, one line per format.
#include <iosfwd>
#include <string>

namespace tools {

/// One line: the format's name, then enabled, loaded, loading, showing, the cap in use and
/// the retry attempt. Main thread, while the world of the run still exists.
void PrintAdStates(std::ostream& out);

}  // namespace tools
