#pragma once
// The committed output of a generator in tools/ checked by running the generator again.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

namespace hygro::test {

// The bytes of a file (a resource path too); empty when it cannot be read.
inline QByteArray FileBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

// Runs `generator` with a fresh folder as its one argument and expects it to write exactly the
// files `expected`, each byte for byte the same as its namesake in `shippedDir`.
inline void ExpectGeneratorWrites(const QString& generator, QStringList expected,
                                  const QString& shippedDir) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QProcess process;
    process.start(generator, {dir.path()});
    ASSERT_TRUE(process.waitForFinished(60000));
    ASSERT_EQ(process.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();

    expected.sort();
    QStringList written = QDir(dir.path()).entryList(QDir::Files);
    written.sort();
    EXPECT_EQ(written, expected);
    for (const QString& name : expected) {
        const QByteArray shipped = FileBytes(QDir(shippedDir).filePath(name));
        EXPECT_FALSE(shipped.isEmpty()) << name.toStdString();
        EXPECT_TRUE(FileBytes(dir.filePath(name)) == shipped) << name.toStdString();
    }
}

}  // namespace hygro::test
