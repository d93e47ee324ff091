#pragma once
// Reading the files the program takes from beside it (data files, pictures) without ever
// blocking on something that only looks like a file.

#include <cstddef>
#include <optional>
#include <string>

namespace hygro {

// A regular file open for reading. Opening follows symbolic links and refuses anything that is
// not a regular file (a directory, a FIFO, a socket, any device) at once: it neither waits for a
// FIFO's writer nor reads a device. The descriptor is closed when the object goes.
class RegularFile {
  public:
    explicit RegularFile(const std::string& path);
    ~RegularFile();
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    bool isOpen() const { return fd_ >= 0; }

    // Reads until `size` bytes are in `data` or the file ends. Returns the count (less than
    // `size` only at the end of the file), or nullopt on a read error or when not open.
    std::optional<std::size_t> read(char* data, std::size_t size);

    // Hands the descriptor to the caller, who closes it; the object is then closed. -1 if not open.
    int release();

  private:
    int fd_ = -1;
};

}  // namespace hygro
