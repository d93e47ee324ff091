/*
 * Runs poppler's command-line tools on a PDF and parses their output into text lines, positioned
 * runs, page counts and image records. Each call starts its own process and waits for it to end. A
 * tool that cannot be run raises no error here: its output counts as empty, and the caller gets an
 * empty list or a zero.
 */
#include "tests/support/pdf_reader.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>

namespace hygro::test {
namespace {

QString Run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    // False both when the program cannot be started and when it takes more than 30 seconds; either
    // way the result is an empty string.
    if (!process.waitForFinished(30000)) return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

}  // namespace

bool HavePdfTools() {
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("pdftohtml")).isEmpty();
}

QStringList PdfTextLines(const QString& pdfPath) {
    QString text =
        Run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdfPath, QStringLiteral("-")});
    text.remove(QLatin1Char('\f'));
    // The newline at the end of the text leaves an empty last item, which is dropped with any
    // other trailing blanks. Blank lines between texts stay, so line positions are kept.
    QStringList lines = text.split(QLatin1Char('\n'));
    while (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
    return lines;
}

QList<PdfTextRun> PdfTextRuns(const QString& pdfPath) {
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("page"));
    // The tool writes its result to a file, adding .xml to the name given. The options leave out
    // images and limit the output to page 1.
    Run(QStringLiteral("pdftohtml"),
        {QStringLiteral("-xml"), QStringLiteral("-i"), QStringLiteral("-q"), QStringLiteral("-f"),
         QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), pdfPath, out});
    QFile file(out + QStringLiteral(".xml"));
    QList<PdfTextRun> runs;
    if (!file.open(QIODevice::ReadOnly)) return runs;
    // Maps a font's id to whether its family name says bold. It is filled as the fontspec elements
    // go by, and an id not seen yet reads as not bold.
    QMap<QString, bool> boldFonts;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) continue;
        const auto attributes = xml.attributes();
        if (xml.name() == QLatin1String("fontspec")) {
            const QString family = attributes.value(QLatin1String("family")).toString();
            boldFonts[attributes.value(QLatin1String("id")).toString()] =
                family.contains(QLatin1String("Bold"), Qt::CaseInsensitive);
        } else if (xml.name() == QLatin1String("text")) {
            PdfTextRun run;
            run.left = attributes.value(QLatin1String("left")).toInt();
            run.top = attributes.value(QLatin1String("top")).toInt();
            run.bold = boldFonts.value(attributes.value(QLatin1String("font")).toString());
            // pdftohtml marks bold runs with a <b> child (its font families drop the "Bold").
            while (!xml.atEnd() && !(xml.isEndElement() && xml.name() == QLatin1String("text"))) {
                xml.readNext();
                if (xml.isStartElement() && xml.name() == QLatin1String("b")) run.bold = true;
                // Child elements split the characters of a run into pieces, so they are appended:
                // a run of "a ", a bold "b" and " c" gives "a b c".
                if (xml.isCharacters()) run.text += xml.text();
            }
            runs.push_back(run);
        }
    }
    return runs;
}

int PdfPageCount(const QString& pdfPath) {
    const QString info = Run(QStringLiteral("pdfinfo"), {pdfPath});
    // With the multiline option ^ matches at the start of each line, not just at the start of the
    // whole output.
    const QRegularExpression pages(QStringLiteral("^Pages:\\s+(\\d+)"),
                                   QRegularExpression::MultilineOption);
    const auto match = pages.match(info);
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

int PdfImageCount(const QString& pdfPath) {
    return static_cast<int>(PdfImages(pdfPath).size());
}

QList<PdfImage> PdfImages(const QString& pdfPath) {
    // page num type width height color comp bpc enc interp object ID x-ppi y-ppi size ratio
    const QStringList lines = Run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdfPath})
                                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QList<PdfImage> images;
    for (qsizetype i = 2; i < lines.size(); ++i) {  // after two header lines
        const QStringList columns = lines[i].simplified().split(QLatin1Char(' '));
        // Index 13 is the last column read below, so a shorter row is skipped instead of being
        // read past its end.
        if (columns.size() < 14) continue;
        images.push_back({columns[3].toInt(), columns[4].toInt(), columns[12].toInt(),
                          columns[13].toInt(), columns[8]});
    }
    return images;
}

}  // namespace hygro::test
