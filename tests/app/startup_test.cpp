// Start-up in a temporary working directory: which data files load, and the messages counted.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QCursor>
#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <filesystem>
#include <functional>

#include "app/startup.h"
#include "tests/support/fixture_tables.h"
#include "tests/support/recording_messenger.h"

namespace hygro {
namespace {

// RunStartup is given no paths: it finds water.dat and ice.dat through the working directory. Each
// test therefore runs inside its own empty temporary directory, writes the files it needs, calls
// RunStartup and checks the tables and the recorded messages. The working directory belongs to the
// whole process and has to be put back afterwards.
class StartupTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Saved before the first assertion, because TearDown also runs when SetUp fails and needs
        // a valid path to return to.
        previous_ = QDir::currentPath();
        ASSERT_TRUE(dir_.isValid());
        QDir::setCurrent(dir_.path());
    }
    // Runs before the members are destroyed, so the process has left the temporary directory by
    // the time it is removed.
    void TearDown() override { QDir::setCurrent(previous_); }
    // A failed assertion leaves only this helper. The test itself goes on, with the failure
    // recorded.
    void write(const char* name, const SvpTable& table) {
        ASSERT_TRUE(test::WriteFile(dir_.filePath(QString::fromLatin1(name)).toStdString(),
                                    test::TableText(table)));
    }
    void writeText(const char* name, const std::string& text) {
        ASSERT_TRUE(test::WriteFile(dir_.filePath(QString::fromLatin1(name)).toStdString(), text));
    }

    QTemporaryDir dir_;
    QString previous_;
    SharedState state;
    test::RecordingMessenger messenger;
};

TEST_F(StartupTest, BothFilesPresentLoadSilently) {
    write("water.dat", test::LinearTable(1, 1));
    write("ice.dat", test::LinearTable(2, 1));
    // Set beforehand, so that the check below shows start-up resetting it and not merely leaving
    // the default.
    state.PictureAdviceShown = true;
    app::RunStartup(state, messenger);
    EXPECT_TRUE(messenger.messages().empty());
    // LinearTable(1, 1) starts at 1 and rises by 1 per slot, so slot 2000 holds 2001. The ice
    // table starts at 2, which would reveal a mix-up of the two.
    EXPECT_EQ(state.tables.WaterSvp[2000], 2001);
    EXPECT_EQ(state.tables.IceSvp[0], 2);
    EXPECT_FALSE(state.PictureAdviceShown);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(StartupTest, MissingWaterGivesOneMessageAndIceStillLoads) {
    write("ice.dat", test::LinearTable(2, 1));
    app::RunStartup(state, messenger);
    EXPECT_EQ(messenger.textsAndTitles(), std::vector<std::string>{"Data file not found|Error"});
    EXPECT_EQ(messenger.messages()[0].icon, MessageIcon::Exclamation);
    // The table stays as a default one, all of it, and the failure does not keep the second file
    // from loading.
    EXPECT_EQ(state.tables.WaterSvp, SvpTable{});
    EXPECT_EQ(state.tables.IceSvp[2000], 2002);
}

TEST_F(StartupTest, BothMissingGiveTwoMessagesThenTheWindowCanOpen) {
    app::RunStartup(state, messenger);
    EXPECT_EQ(messenger.texts(),
              (std::vector<std::string>{"Data file not found", "Data file not found"}));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(StartupTest, OverfullWaterFailsButIceIsRead) {
    // One value more than the table has slots. It is larger than the last one, so the file fails
    // for its length and not for falling values.
    std::string overfull = test::TableText(test::LinearTable(1, 1)) + "5000\n";
    writeText("water.dat", overfull);
    write("ice.dat", test::LinearTable(2, 1));
    app::RunStartup(state, messenger);
    EXPECT_EQ(messenger.texts(), std::vector<std::string>{"Data file not found"});
    // Values read before the failure stay in the table, unlike in the cases of the next test.
    EXPECT_EQ(state.tables.WaterSvp[2000], 2001);
    EXPECT_EQ(state.tables.IceSvp[2000], 2002);
}

// Whatever cannot be read whole as a data file is "Data file not found" at once, as a missing
// file is, and leaves its table as a missing file does: a FIFO without a writer and a device
// would each keep start-up from ever showing the window.
TEST_F(StartupTest, WhatCannotBeReadWholeIsNotFoundAtOnce) {
    namespace fs = std::filesystem;
    const fs::path water = fs::path(dir_.path().toStdString()) / "water.dat";
    // The functions only describe the cases; each runs in the loop below, after the path has been
    // cleared. They capture water by reference, so it has to outlive them.
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"a FIFO", [&] { ASSERT_EQ(mkfifo(water.c_str(), 0600), 0); }},
        {"a folder", [&] { fs::create_directory(water); }},
        {"a link to /dev/zero", [&] { fs::create_symlink("/dev/zero", water); }},
        {"a file whose reading fails", [&] { fs::create_symlink("/proc/self/mem", water); }},
        {"falling values", [&] { writeText("water.dat", "3\n2\n1\n"); }},
        {"negative values", [&] { writeText("water.dat", "-1\n-2\n-3\n"); }},
        {"an empty file", [&] { writeText("water.dat", ""); }},
        {"only zeros", [&] { writeText("water.dat", "0\n0\n"); }},
    };
    write("ice.dat", test::LinearTable(2, 1));
    for (const auto& [what, make] : cases) {
        // Clears what the previous case left, whatever its kind. A link is removed itself, not
        // followed to its target. On the first pass there is nothing to remove, which is no error.
        fs::remove_all(water);
        make();
        // New for each case, so that neither values nor messages carry over from the one before.
        SharedState fresh;
        test::RecordingMessenger messages;
        app::RunStartup(fresh, messages);
        EXPECT_EQ(messages.textsAndTitles(), std::vector<std::string>{"Data file not found|Error"})
            << what;
        EXPECT_EQ(fresh.tables.WaterSvp, SvpTable{}) << what;
        EXPECT_EQ(fresh.tables.IceSvp[2000], 2002) << what;
    }
}

// Fewer values than slots is a table: its lookups fail where it has no values.
TEST_F(StartupTest, ShortFileLoadsSilently) {
    writeText("water.dat", "1\n2\n3\n");
    write("ice.dat", test::LinearTable(2, 1));
    app::RunStartup(state, messenger);
    EXPECT_TRUE(messenger.messages().empty());
    EXPECT_EQ(state.tables.WaterSvp[2], 3);
    // Only three slots were filled, and a lookup beyond them gives no value instead of the zero
    // stored there.
    EXPECT_EQ(state.tables.SvpWater(-99.7), std::nullopt);
}

TEST_F(StartupTest, LinksAndEditorsMarksLoadSilently) {
    // A UTF-8 byte order mark in front and a Ctrl+Z character at the end must both be skipped.
    // Comparing the whole table below shows that neither cost a value at its end.
    writeText("real-water.dat", "\xEF\xBB\xBF" + test::TableText(test::LinearTable(1, 1)) + "\x1A");
    // The relative target is resolved from the folder of the link, where the real file lies.
    std::filesystem::create_symlink("real-water.dat", dir_.filePath("water.dat").toStdString());
    write("ice.dat", test::LinearTable(2, 1));
    app::RunStartup(state, messenger);
    EXPECT_TRUE(messenger.messages().empty());
    EXPECT_EQ(state.tables.WaterSvp, test::LinearTable(1, 1));
}

TEST_F(StartupTest, TheBusyPointerIsShownWhileLoading) {
    // The water file is left out on purpose: its message is the moment at which the hook below can
    // look at the pointer while start-up is still running.
    write("ice.dat", test::LinearTable(2, 1));
    bool busyDuringMessage = false;
    // Without an override cursor the pointer is null, hence the check before its shape is read. If
    // no message came at all, the flag would stay false and the test would fail.
    messenger.onShow = [&](const Message&) {
        const QCursor* cursor = QGuiApplication::overrideCursor();
        busyDuringMessage = cursor && cursor->shape() == Qt::WaitCursor;
    };
    app::RunStartup(state, messenger);
    EXPECT_TRUE(busyDuringMessage);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

}  // namespace
}  // namespace hygro
