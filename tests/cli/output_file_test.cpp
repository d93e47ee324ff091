// An output file that takes an existing file as what is written so far (the first part of an
// input cut into blocks), keeping the rules of a replaced file: its permission bits, no
// temporary file left, the file as it was when the run does not end.
#include "cli/output_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace hygro::cli {
namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void Write(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

class AdoptTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(folder_);
        Write(output_, "old\n");
        ::chmod(output_.c_str(), 0640);
        Write(part_, "first part\n");
        ::chmod(part_.c_str(), 0600);
    }
    void TearDown() override { fs::remove_all(folder_); }

    fs::path folder_ = fs::temp_directory_path() / ("adopt-" + std::to_string(::getpid()));
    fs::path output_ = folder_ / "out.csv";
    fs::path part_ = folder_ / ".out.csv.part0";
};

TEST_F(AdoptTest, TheFileBecomesTheOutputWithTheOutputsBits) {
    std::string why;
    {
        OutputFile file(output_.string(), why);
        ASSERT_GE(file.fd(), 0) << why;
        ASSERT_TRUE(file.adopt(part_.string(), why)) << why;
        EXPECT_FALSE(fs::exists(part_));
        ASSERT_EQ(::write(file.fd(), "more\n", 5), 5);
        ASSERT_TRUE(file.finish(why)) << why;
        ASSERT_TRUE(file.replace(why)) << why;
    }
    EXPECT_EQ(Read(output_), "first part\nmore\n");
    struct stat st {};
    ASSERT_EQ(::stat(output_.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
}

TEST_F(AdoptTest, ARunThatDoesNotEndLeavesTheOutputAsItWas) {
    std::string why;
    {
        OutputFile file(output_.string(), why);
        ASSERT_TRUE(file.adopt(part_.string(), why)) << why;
    }
    EXPECT_EQ(Read(output_), "old\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
}

TEST_F(AdoptTest, AFileThatCannotBeTakenLeavesBothAsTheyWere) {
    std::string why;
    OutputFile file(output_.string(), why);
    EXPECT_FALSE(file.adopt((folder_ / "missing").string(), why));
    EXPECT_EQ(why, "cannot write " + output_.string() + ": No such file or directory");
    EXPECT_EQ(Read(part_), "first part\n");
    ASSERT_EQ(::write(file.fd(), "new\n", 4), 4);
    ASSERT_TRUE(file.finish(why) && file.replace(why)) << why;
    EXPECT_EQ(Read(output_), "new\n");
}

}  // namespace
}  // namespace hygro::cli
