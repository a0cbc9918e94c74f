#pragma once
// The tool command "i18n": turns tab-separated translation sheets into a data store asset.
#include <iosfwd>
#include <string>
#include <vector>

namespace tools {

/// `args` follow the word "i18n": import SHEET[,SHEET…] OUT. Returns 0 when done, 1 when
/// a sheet had problems (printed; the rest is written), 2 for bad arguments or an
/// unwritable OUT.
int RunI18nCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace tools
