#pragma once
// Where the program's data files (water.dat, ice.dat, the pictures) are read from.

#include <optional>
#include <string>
#include <string_view>

namespace hygro {

// The program's own folder when it holds water.dat or ice.dat (a build tree), otherwise the data
// folder installed beside it, `programDir/../installDir`, when that holds either; nullopt when
// neither does. Symbolic links are followed.
std::optional<std::string> FindDataFolder(const std::string& programDir,
                                          std::string_view installDir);

}  // namespace hygro
