// The data-file loader through a real file: the loader reads a file in pieces, and whatever the
// bytes, it reads them as the loader of a file held whole does, also when the end of a piece
// falls anywhere inside them.

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/vapour_tables.h"
#include "fuzz/fuzz_support.h"

namespace {

using hygro::SvpTable;
using hygro::fuzz::Require;

// The size of the loader's pieces.
constexpr std::size_t kPiece = 64 * 1024;

// A folder of this process's own under the temporary directory, removed at exit.
const std::string& FilePath() {
    static const std::string path = [] {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/hygro-fuzz-XXXXXX";
        if (!mkdtemp(pattern.data())) hygro::fuzz::Fail("no temporary folder", pattern);
        static const std::string dir = pattern;
        std::atexit([] { std::filesystem::remove_all(dir); });
        return dir + "/table.dat";
    }();
    return path;
}

void Write(const std::string& path, std::string_view bytes) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    Require(fd >= 0, "the temporary file opens", path);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        Require(n > 0, "the temporary file is written", path);
        done += static_cast<std::size_t>(n);
    }
    close(fd);
}

void RequireFileReadsAsBytes(std::string_view bytes, std::string_view input) {
    static SvpTable fromFile, fromBytes;
    fromFile.fill(0.0);
    fromBytes.fill(0.0);
    Write(FilePath(), bytes);
    const bool fileLoaded = hygro::LoadSvpTable(FilePath(), fromFile);
    const bool bytesLoaded = hygro::ParseSvpTable(bytes, fromBytes);
    Require(fileLoaded == bytesLoaded && fromFile == fromBytes,
            "a file loads as its bytes held whole do", input);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = hygro::fuzz::AsText(data, size);
    RequireFileReadsAsBytes(bytes, bytes);
    // For one input in four, blanks in front, so that the end of the first piece falls `cut`
    // bytes into the input (a whole piece of blanks is most of the time of a run).
    const unsigned last = size == 0 ? 0 : data[size - 1];
    if ((last + size) % 4 == 0) {
        const std::size_t cut = (last * 131u + size) % (size + 1);
        RequireFileReadsAsBytes(std::string(kPiece - cut, ' ') + std::string(bytes), bytes);
    }
    return 0;
}
