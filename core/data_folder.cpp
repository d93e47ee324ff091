/*
 * Probes two candidate folders with stat, in order of preference, and settles on the first with a
 * data file.
 */
#include "core/data_folder.h"

#include <sys/stat.h>

namespace hygro {
namespace {

bool Exists(const std::string& path) {
    struct stat info {};
    // Any failure counts as absent, even a folder that may not be searched; a directory of that
    // name counts as present.
    return ::stat(path.c_str(), &info) == 0;
}

}  // namespace

std::optional<std::string> FindDataFolder(const std::string& programDir,
                                          std::string_view installDir) {
    const std::string installed = programDir + "/../" + std::string(installDir);
    for (const std::string& candidate : {programDir, installed}) {
        // Either file is enough, so the other may still be missing from the folder returned.
        if (Exists(candidate + "/water.dat") || Exists(candidate + "/ice.dat")) return candidate;
    }
    return std::nullopt;
}

}  // namespace hygro
