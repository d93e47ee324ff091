// Product pictures that cannot be read whole: never a wait, never a black box.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <filesystem>

#include "pages/picture_file.h"
#include "tests/pages/page_fixture.h"

namespace hygro {
namespace {

namespace fs = std::filesystem;
using pages::ReadPicture;

// Checks how ReadPicture treats damaged and unusual files, then how a page built on such a file
// behaves. The shipped bitmaps serve as raw material: their bytes are copied whole or cut into a
// temporary directory, so the originals are only read. The last test makes that directory the
// working directory while the page is created, so the page picks up the prepared files under their
// usual names.
QString Shipped(const char* name) {
    return QStringLiteral(HYGRO_RUNTIME_DIR "/") + QString::fromLatin1(name);
}

QByteArray ShippedBytes(const char* name) {
    QFile file(Shipped(name));
    // EXPECT and not ASSERT, because a fatal assertion cannot return from a function with a
    // result. After a failed open the test goes on with empty bytes.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

class PictureFileTest : public ::testing::Test {
  protected:
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    void write(const char* name, const QByteArray& bytes) const {
        // WriteOnly truncates, so a name can be reused: a 20-byte short.bmp keeps nothing of the
        // longer one written before it. A failed assertion here leaves this helper only, not the
        // calling test.
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    QTemporaryDir dir;
};

// Bitmaps in 24 and 8 bits, cut anywhere from inside the header to one byte short of the end.
TEST_F(PictureFileTest, ABitmapShorterThanItsHeaderSaysIsNoPicture) {
    for (const char* name : {"imp_prod_1.bmp", "imp_prod_3.bmp", "cal_prod_1.bmp"}) {
        const QByteArray whole = ShippedBytes(name);
        write("whole.bmp", whole);
        // Shows that the uncut copy is readable, so the nulls below come from the cut alone.
        EXPECT_FALSE(ReadPicture(path("whole.bmp")).isNull()) << name;
        for (const qsizetype length : {qsizetype{20}, qsizetype{54}, whole.size() / 50,
                                       whole.size() / 2, whole.size() - 1}) {
            write("short.bmp", whole.left(length));
            EXPECT_TRUE(ReadPicture(path("short.bmp")).isNull()) << name << " cut at " << length;
        }
    }
}

TEST_F(PictureFileTest, OnlyARegularFileIsReadAndALinkIsFollowed) {
    write("whole.bmp", ShippedBytes("imp_prod_1.bmp"));
    // Nothing ever writes to this FIFO, so a plain blocking open for reading would hang the test
    // instead of failing it.
    ASSERT_EQ(mkfifo(path("fifo.bmp").toLocal8Bit().constData(), 0600), 0);
    fs::create_directory(path("folder.bmp").toStdString());
    // A link to an endless device: following it must still end in a refusal, while link.bmp leads
    // to a regular file and is read.
    fs::create_symlink("/dev/zero", path("zero.bmp").toStdString());
    fs::create_symlink(path("whole.bmp").toStdString(), path("link.bmp").toStdString());
    for (const char* name : {"fifo.bmp", "folder.bmp", "zero.bmp", "missing.bmp"}) {
        EXPECT_TRUE(ReadPicture(path(name)).isNull()) << name;
    }
    EXPECT_EQ(ReadPicture(path("link.bmp")).size(), QSize(182, 150));
}

// What the user sees: the page opens at once with its message, the other pictures shown.
TEST_F(PictureFileTest, APageWithAPictureThatCannotBeReadWholeSaysSo) {
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"a FIFO",
         [&] { ASSERT_EQ(mkfifo(path("imp_prod_1.bmp").toLocal8Bit().constData(), 0600), 0); }},
        {"a cut bitmap",
         [&] {
             const QByteArray whole = ShippedBytes("imp_prod_1.bmp");
             write("imp_prod_1.bmp", whole.left(whole.size() / 2));
         }},
    };
    for (const auto& [what, make] : cases) {
        for (const char* name :
             {"imp_prod_2.bmp", "imp_prod_3.bmp", "imp_prod_4.bmp", "imp_prod_5.bmp"}) {
            write(name, ShippedBytes(name));
        }
        // The FIFO of the first case must go before the second writes a bitmap under the same
        // name, as opening a FIFO for writing waits for a reader. In the first round there is
        // nothing to remove, which is no error.
        fs::remove(path("imp_prod_1.bmp").toStdString());
        make();
        test::WindowHarness h;
        ui::ChildWindow page;
        {
            const test::InWorkingDirectory inDir(dir.path());
            ASSERT_TRUE(inDir.entered());
            page = pages::CreatePageWindow(QStringLiteral("ImpProd"), h.context);
        }
        ASSERT_NE(page.content, nullptr) << what;
        ASSERT_FALSE(h.messenger.textsAndTitles().empty()) << what;
        EXPECT_EQ(h.messenger.textsAndTitles().front(), "Bitmap not found|Error") << what;
        EXPECT_TRUE(test::Find<QLabel>(page.content, QStringLiteral("Photo1"))->pixmap().isNull())
            << what;
        EXPECT_FALSE(test::Find<QLabel>(page.content, QStringLiteral("Photo2"))->pixmap().isNull())
            << what;
        // CreatePageWindow's content has no other owner here, and it goes while the harness whose
        // context it was built with still exists.
        delete page.content;
    }
}

}  // namespace
}  // namespace hygro
