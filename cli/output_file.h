#pragma once
// The output file of -o, which a run never leaves cut or wiped. A regular file (one that exists,
// or one to be made) is written to a temporary file beside it, named "." + its name + six
// characters, which replaces it only once the run has ended normally; a run that fails, throws or
// is interrupted removes the temporary file and leaves the file as it was. A symbolic link is
// followed to its target, which is the file replaced; the link stays. Anything else (a device such
// as /dev/null, a FIFO, a terminal) is written to directly, as it cannot be replaced.

#include <string>

namespace hygro::cli {

class OutputFile {
  public:
    // Opens the output for `path`: the temporary file, with the permission bits of the file it
    // replaces (and its owner and group where the process may set them) or those a new file gets
    // under the umask; or the file itself when it is not a regular file. On failure fd() is -1 and
    // `why` holds the message, naming the file.
    OutputFile(const std::string& path, std::string& why);
    // Without commit: closes the output and removes the temporary file.
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    int fd() const { return fd_; }
    // Whether the output goes to a temporary file that is to replace the file.
    bool replacing() const { return !temporary_.empty(); }

    // Takes the file at `file` as the output written so far, for output that replaces a file
    // (replacing()): it gets the temporary file's permission bits and owner, takes its place (a
    // rename, so `file` must lie on the temporary file's file system), and further output goes
    // after it; nothing is copied. False when it cannot (why says so): `file` is then where it
    // was and the output as before.
    bool adopt(const std::string& file, std::string& why);
    // Makes the written output lasting and closes it: the temporary file's data reach the disk
    // before it may replace the file, so that a crash never leaves a replaced file empty. False on
    // failure, with the message in `why`.
    bool finish(std::string& why);
    // After finish: the temporary file takes the file's place (nothing to do for a file written
    // directly). False on failure, with the message in `why`; the temporary file is then removed.
    bool replace(std::string& why);

  private:
    std::string name_;       // as given, for messages
    std::string path_;       // the file that receives the output: the link's target for a link
    std::string temporary_;  // empty when written directly, or once it replaced the file
    int fd_ = -1;
};

}  // namespace hygro::cli
