/*
 * Checks the import of readings from text files, .xlsx and .xls workbooks and a data logger into a
 * data list. An import replaces the points when it finds usable rows; a refused file leaves them
 * alone, and nearly every failing case starts from a marked list to prove it. Old .xls files go
 * through a separate reader process, whose text reply is parsed in a second step, so the process,
 * the reply format and the whole import are tested one by one. Messages are caught by a scripted
 * UI service, and the decimal separator is global state that tests must restore.
 */
#include "model/data_import.h"

#include "model/datalist.h"
#include "model/model_dialogs.h"
#include "platform/format.h"
#include "platform/ui_service.h"
#include "support/scripted_ui_service.h"
#include "support/temp_files.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <zip.h>

#include <limits>

#include <fcntl.h>
#include <unistd.h>

namespace brv {
namespace {

// The directory macro is a string literal from the build, which the compiler joins to the text
// after it. A macro without quotes would not compile.
QString fixture(const char *name)
{
    return QStringLiteral(BRIVANTO_TEST_DATA_DIR "/data_import/") + QString::fromLatin1(name);
}

// Flattens a list to pairs, so that a test compares count, order and both coordinates in one step.
std::vector<std::pair<double, double>> points(const TDatalist &list)
{
    std::vector<std::pair<double, double>> v;
    for (int i = 0; i < list.Count(); ++i)
        v.emplace_back(list.Items(i)->X(), list.Items(i)->Y());
    return v;
}

TEST(DataImport, TabSeparatedText)
{
    // The scripted service takes the place of message boxes and records each request. The check at
    // the end of the test that none arrived shows that good files import silently.
    ScriptedUiService script;
    const ScopedUiService installed(script);
    TTimeWaterlevel wl;
    wl.AddDatapoint(-1, -1); // replaced by the import
    ASSERT_TRUE(wl.ImportFile(fixture("fetter_drawdown.txt")));
    ASSERT_EQ(wl.Count(), 22); // the comment lines drop out
    EXPECT_EQ(points(wl).front(), std::make_pair(180.0, 0.09144));
    EXPECT_EQ(points(wl).back(), std::make_pair(30000.0, 3.32232));

    TDatalist mixed;
    ASSERT_TRUE(mixed.ImportFile(fixture("mixed.asc")));
    // Only lines with two numbers become points, so any other text in the file leaves no trace.
    EXPECT_EQ(points(mixed), (std::vector<std::pair<double, double>>{{0, 1.5}, {30, 2.25}}));

    TDatalist semi;
    semi.AddDatapoint(1, 1);
    ASSERT_TRUE(semi.ImportFile(fixture("semicolons.csv")));
    EXPECT_EQ(points(semi), (std::vector<std::pair<double, double>>{{1, 0.5}, {2, 0.7}}));
    EXPECT_TRUE(script.requests().empty());
}

using test::WriteTempFile;

TEST(DataImport, CsvIsReadByTheSeparatorItUses)
{
    // A file named .csv is split by the separator its readings use. In "1\t0.5;x" the tab wins,
    // the second field "0.5;x" is no number, and only the row of 2 remains. In "1;0,5" the
    // semicolon separates and the comma is the user's decimal sign. When commas separate, numbers
    // are read with a point even for a user whose decimal sign is a comma.
    const struct {
        const char *name;
        QByteArray text;
        char16_t decimal; // the user's decimal separator
        std::vector<std::pair<double, double>> expected;
    } cases[] = {
        {"comma.CSV", "time,level\r\n1,0.5\r\n2,0.75\r\n", u'.', {{1, 0.5}, {2, 0.75}}},
        // Between commas the decimal point is a point, whatever the user's.
        {"comma.csv", "1,0.5\n2.5,1e-3\n", u',', {{1, 0.5}, {2.5, 0.001}}},
        {"semi.csv", "t;s\n1;0,5\n2;0,7\n", u',', {{1, 0.5}, {2, 0.7}}},
        {"tabs.csv", "1\t0.5;x\n2\t0.7\n", u'.', {{2, 0.7}}}, // a tab wins over semicolons
        {"tabs.txt", "1,5\t2\n", u',', {{1.5, 2}}},
        // Separators in headers and comments do not decide; the readings do.
        {"header.csv", "time (s),drawdown (m; below TOC)\n1,0.5\n2,0.75\n", u'.', {{1, 0.5}, {2, 0.75}}},
        {"comment.csv", "# logger\tLX-2\n1,0.5\n2,0.75\n", u'.', {{1, 0.5}, {2, 0.75}}},
        {"late.csv", "1,0.5\n2,0.75\nend; see notes\n", u'.', {{1, 0.5}, {2, 0.75}}},
        {"semihead.csv", "time, s;level, m\n1;0,5\n2;0,7\n", u',', {{1, 0.5}, {2, 0.7}}},
        {"semitab.csv", "note\tA\n1;0,5\n", u',', {{1, 0.5}}},
    };
    QTemporaryDir dir;
    // This refers to the program-wide settings, so the loop changes them for everything that runs
    // later in the process. The copy is put back after the last case.
    TFormatSettings &fs = DefaultFormatSettings();
    const TFormatSettings saved = fs;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        fs.DecimalSeparator = c.decimal;
        TDatalist list;
        const bool ok = list.ImportFile(WriteTempFile(dir, c.name, c.text));
        // EXPECT and not ASSERT, because ASSERT would return from the test before the saved
        // settings are restored.
        EXPECT_TRUE(ok);
        EXPECT_EQ(points(list), c.expected);
    }
    fs = saved;
}

TEST(DataImport, QuotedRecordsStopAtTheLimit)
{
    const QStringList lines{"W1,1,2", "\"Well", "north\",3,4", "W3,5,6", "\"open,7,8", "W5,9,10"};
    const struct {
        std::size_t limit;
        bool ok;
        std::vector<QStringList> records;
    } cases[] = {
        {0, true, {}},
        {1, true, {{"W1", "1", "2"}}},
        // A record that spans lines is one record.
        {2, true, {{"W1", "1", "2"}, {"Well\nnorth", "3", "4"}}},
        // The unclosed quote past the limit is never reached ...
        {3, true, {{"W1", "1", "2"}, {"Well\nnorth", "3", "4"}, {"W3", "5", "6"}}},
        // ... within it, it refuses the text.
        {4, false, {}},
        {std::numeric_limits<std::size_t>::max(), false, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.limit);
        TImportRows rows;
        QString error;
        EXPECT_EQ(SplitQuotedRecords(lines, u',', rows, error, c.limit), c.ok);
        if (c.ok)
            EXPECT_EQ(rows, c.records);
        else
            EXPECT_TRUE(error.contains(QStringLiteral("line 5"))) << error.toStdString();
    }
}

TEST(DataImport, FileWithoutReadingsLeavesTheListAsItWas)
{
    QTemporaryDir dir;
    TFormatSettings &fs = DefaultFormatSettings();
    const TFormatSettings saved = fs;
    fs.DecimalSeparator = u',';
    // With a comma as decimal sign "1.5" is not a number, so the first file has no reading at all.
    // The other two hold only words or nothing.
    const QString files[] = {
        WriteTempFile(dir, "point.TXT", "1.5\t2.25\n3.5\t4.5\n"), // another locale's numbers
        WriteTempFile(dir, "words.csv", "time,level\nstart,end\n"),
        WriteTempFile(dir, "empty.asc", ""),
    };
    for (const QString &file : files) {
        SCOPED_TRACE(file.toStdString());
        ScriptedUiService script;
        const ScopedUiService installed(script);
        TDatalist list;
        // The point (7, 8) shows whether the list was cleared before the file proved usable. It
        // must still be there after the failure, and exactly one error message must have been
        // shown.
        list.AddDatapoint(7, 8);
        EXPECT_FALSE(list.ImportFile(file));
        EXPECT_EQ(points(list), (std::vector<std::pair<double, double>>{{7, 8}}));
        ASSERT_EQ(script.requests().size(), 1u);
        EXPECT_EQ(script.requests()[0].type, mtError);
        EXPECT_EQ(script.requests()[0].text,
                  QStringLiteral("No row of %1 holds two numbers; the data list is left as it was.").arg(file));
    }
    fs = saved;
}

// A workbook of one sheet, written with libzip.
QString writeXlsx(const QTemporaryDir &dir, const char *name, const QByteArray &sheet)
{
    const QString path = dir.filePath(QString::fromLatin1(name));
    int err = 0;
    zip_t *zip = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!zip) {
        ADD_FAILURE() << "cannot create " << name;
        return path;
    }
    // With the last argument 0, libzip refers to the caller's buffer and does not take it over.
    // The data are read when the archive is closed, so the sheet must live until zip_close.
    zip_source_t *src = zip_source_buffer(zip, sheet.constData(), static_cast<zip_uint64_t>(sheet.size()), 0);
    if (!src || zip_file_add(zip, "xl/worksheets/sheet1.xml", src, ZIP_FL_OVERWRITE) < 0) {
        // A successful zip_file_add takes over the source, so it is freed here only when adding
        // failed.
        zip_source_free(src);
        ADD_FAILURE() << "cannot add the sheet";
    }
    if (zip_close(zip) != 0) {
        // A failed zip_close leaves the archive open, and zip_discard releases it without writing.
        zip_discard(zip);
        ADD_FAILURE() << "cannot write " << name;
    }
    return path;
}

TEST(DataImport, EmptyWorkbookRowsCostNothingAndRowsAreBounded)
{
    QTemporaryDir dir;
    const QByteArray data = "<row><c r=\"A3\"><v>60</v></c><c r=\"B3\"><v>0.5</v></c></row>"
                            "<row><c r=\"A4\"><v>120</v></c><c r=\"B4\"><v>0.75</v></c><c r=\"C4\"><v>9</v></c></row>";
    // The second row has its only value in column C, which the import does not use, and an empty
    // cell in A, so it yields nothing. Together with the first row, the 500,000 empty ones and the
    // two data rows, the sheet has 500,004 rows.
    QByteArray sheet = "<worksheet><sheetData><row/><row><c r=\"C1\"><v>1</v></c><c r=\"A1\"/></row>";
    // Reserves room for the 6 characters of each "<row/>", so the string does not have to grow
    // again and again in the loop.
    sheet.reserve(sheet.size() + 500'000 * 6 + data.size() + 30);
    for (int i = 0; i < 500'000; ++i) // half a million empty rows
        sheet += "<row/>";
    sheet += data + "</sheetData></worksheet>";
    const QString path = writeXlsx(dir, "sparse.xlsx", sheet);

    TImportRows rows;
    QString error;
    ASSERT_TRUE(ReadXlsxRows(path, rows, error)) << error.toStdString();
    // Half a million empty rows must not appear as empty entries. The 9 in column C of the last
    // row is cut off, as only the first two columns are read.
    EXPECT_EQ(rows, (TImportRows{{"60", "0.5"}, {"120", "0.75"}}));
    TDatalist list;
    ASSERT_TRUE(list.ImportFile(path));
    EXPECT_EQ(points(list), (std::vector<std::pair<double, double>>{{60, 0.5}, {120, 0.75}}));

    // The limit counts every row of the sheet, empty or not: the reading
    // stops at the first row beyond it.
    EXPECT_TRUE(ReadXlsxRows(path, rows, error, 500'004));
    // A refused read must not touch the caller's rows, so the result of the last good read is kept
    // for comparison.
    TImportRows before = rows;
    EXPECT_FALSE(ReadXlsxRows(path, rows, error, 500'003));
    EXPECT_EQ(error, "the worksheet holds more than 500003 rows");
    EXPECT_EQ(rows, before);
    // The error reports the limit and not the true row count, since reading stops at the third
    // row.
    EXPECT_FALSE(ReadXlsxRows(path, rows, error, 2));
    EXPECT_EQ(error, "the worksheet holds more than 2 rows");
}

// A small archive whose sheet inflates to many millions of empty rows is
// refused at the import's row limit, as it is read.
TEST(DataImport, WorkbookOfEmptyRowsBeyondTheLimitIsRefused)
{
    QTemporaryDir dir;
    // One more empty row than the limit of 1,000,000. With the data row at the end the sheet has
    // 1,000,002 rows, the limit that lets the second read through.
    const int emptyRows = 1'000'001;
    QByteArray sheet = "<worksheet><sheetData>";
    sheet.reserve(sheet.size() + emptyRows * 6 + 100);
    for (int i = 0; i < emptyRows; ++i)
        sheet += "<row/>";
    sheet += "<row><c r=\"A1\"><v>1</v></c><c r=\"B1\"><v>2</v></c></row></sheetData></worksheet>";
    const QString path = writeXlsx(dir, "empty_rows.xlsx", sheet);

    // The "old" entry must survive the refusal and be replaced, not added to, by the read that
    // succeeds.
    TImportRows rows{{"old"}};
    QString error;
    EXPECT_FALSE(ReadXlsxRows(path, rows, error, 1'000'000));
    EXPECT_EQ(error, "the worksheet holds more than 1000000 rows");
    EXPECT_EQ(rows, TImportRows{{"old"}});
    ASSERT_TRUE(ReadXlsxRows(path, rows, error, 1'000'002)) << error.toStdString();
    EXPECT_EQ(rows, (TImportRows{{"1", "2"}}));
}

// levels.xls with the row count of its dimensions record replaced.
QByteArray xlsDeclaring(quint32 rows)
{
    // The sheet's real cells stay as they are; only the declared count changes. Declared and
    // stored rows then disagree, which is what the tests need.
    QFile f(fixture("levels.xls"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = f.readAll();
    // DIMENSIONS (0x0200, 14 bytes): first row, last row + 1, first and last
    // column + 1, reserved.
    const qsizetype at = bytes.indexOf(QByteArray("\x00\x02\x0e\x00", 4));
    // The pattern is searched in the raw file, where the same four bytes might also turn up by
    // chance. With more than one match the patch could land in the wrong place, so the test fails
    // instead. The length 4 is given explicitly because the pattern contains zero bytes.
    if (at < 0 || bytes.indexOf(QByteArray("\x00\x02\x0e\x00", 4), at + 1) >= 0) {
        ADD_FAILURE() << "the fixture needs exactly one dimensions record";
        return {};
    }
    // The row count starts 8 bytes into the record, after 4 bytes of record head and 4 bytes of
    // first row. It is stored low byte first: 65537 becomes 01 00 01 00.
    for (int i = 0; i < 4; ++i)
        bytes[at + 8 + i] = static_cast<char>((rows >> (8 * i)) & 0xFF);
    return bytes;
}

TEST(DataImport, OldWorkbookRowsAreReadAsStoredNotAsDeclared)
{
    QTemporaryDir dir;
    // The largest sheet the format holds: only the stored rows come back.
    TImportRows rows;
    QString error;
    ASSERT_TRUE(ReadXlsRows(WriteTempFile(dir, "full.xls", xlsDeclaring(65536)), rows, error)) << error.toStdString();
    // The file declares 65536 rows but stores 240, and only the stored ones may come back.
    EXPECT_EQ(rows.size(), 240u);

    // 65537 is one row more than the format allows and is refused with the declared size in the
    // message. The two largest values fail earlier, so their message is the general one.
    const struct {
        quint32 rows;
        const char *reason;
    } cases[] = {
        {8'000'000, "the worksheet declares 8000000 rows and 2 columns, more than an .xls worksheet holds"},
        {65537, "the worksheet declares 65537 rows and 2 columns, more than an .xls worksheet holds"},
        {130'000'000, "not a readable workbook"}, // refused by the reader library itself
        {0xFFFFFFFFu, "not a readable workbook"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.rows);
        const QString path = WriteTempFile(dir, "declared.xls", xlsDeclaring(c.rows));
        ScriptedUiService script;
        const ScopedUiService installed(script);
        TDatalist list;
        list.AddDatapoint(1, 2);
        EXPECT_FALSE(list.ImportFile(path));
        EXPECT_EQ(list.Count(), 1);
        ASSERT_EQ(script.requests().size(), 1u);
        EXPECT_EQ(script.requests()[0].text, QStringLiteral("Cannot import Excel file %1: %2").arg(path, c.reason));
    }
}

// Workbooks whose broken allocation table or directory made the workbook
// library crash or read past its buffers inside the program: now the reader
// process meets them, and the import refuses them with a message.
TEST(DataImport, DamagedOldWorkbooksAreRefusedWithoutHarm)
{
    // The text after the file name is left open because the reason may differ between files. What
    // counts is that the import returns, shows one error and keeps the point (1, 2).
    for (const char *name : {"damaged_fat.xls", "damaged_name.xls", "damaged_dimensions.xls"}) {
        SCOPED_TRACE(name);
        ScriptedUiService script;
        const ScopedUiService installed(script);
        TDatalist list;
        list.AddDatapoint(1, 2);
        EXPECT_FALSE(list.ImportFile(fixture(name)));
        EXPECT_EQ(points(list), (std::vector<std::pair<double, double>>{{1, 2}}));
        ASSERT_EQ(script.requests().size(), 1u);
        EXPECT_EQ(script.requests()[0].type, mtError);
        EXPECT_TRUE(
            script.requests()[0].text.startsWith(QStringLiteral("Cannot import Excel file %1: ").arg(fixture(name))))
            << script.requests()[0].text.toStdString();
    }
}

// Stand-ins for the reader that misbehave as a reader on a damaged file
// would: the import gives up on them with a reason and goes on.
TEST(DataImport, XlsReaderThatCrashesOverrunsOrHangsOnlyRefusesTheFile)
{
    QTemporaryDir dir;
    // The limits are a time in milliseconds and a reply size in bytes; empty braces keep the
    // defaults. 300 ms shows up as "0.3 s" and 1 << 20 bytes as "1 MB". With exec the command
    // takes the place of the shell, so ending the child process ends the sleep or the endless
    // output itself.
    const struct {
        const char *script;
        TXlsReaderLimits limits;
        QString reason;
    } cases[] = {
        {"kill -SEGV $$\n", {}, QStringLiteral("the file is damaged: reading it ended the workbook reader")},
        // as a sanitizer ends it: by exit code, without a reason
        {"echo BRVXLS 1; exit 1\n", {}, QStringLiteral("the file is damaged: reading it ended the workbook reader")},
        {"exec sleep 30\n",
         {300, 64 << 20},
         QStringLiteral("reading the workbook took longer than 0.3 s; the file is taken as damaged")},
        {"exec yes BRVXLS\n",
         {30'000, 1 << 20},
         QStringLiteral("the workbook reader's answer grew beyond 1 MB; the file is taken as damaged")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.script);
        // The shell reads its one argument as a script file.
        const QString script = WriteTempFile(dir, "reader.sh", c.script);
        // A failed run must not hand over a partial answer, so the buffer has to keep its old
        // content even when the child had already written something.
        QByteArray reply = "untouched";
        QString error;
        EXPECT_FALSE(RunXlsReader(QStringLiteral("/bin/sh"), script, reply, error, c.limits));
        EXPECT_EQ(error, c.reason);
        EXPECT_EQ(reply, "untouched");
    }

    QByteArray reply;
    QString error;
    // A reader that cannot be found gets its own message, so that a broken installation is not
    // mistaken for a damaged file.
    const QString missing = dir.filePath(QStringLiteral("no-reader"));
    EXPECT_FALSE(RunXlsReader(missing, fixture("levels.xls"), reply, error));
    EXPECT_EQ(error, QStringLiteral("the workbook reader %1 is missing").arg(missing));

    // The real reader sits beside the program.
    ASSERT_TRUE(RunXlsReader(XlsReaderProgram(), fixture("levels.xls"), reply, error)) << error.toStdString();
    // The reply opens with a version line, then has one C line per cell with row, column, kind and
    // value, and closes with END. The first row of the fixture is 0 and 0, which as a double is
    // sixteen zero digits.
    EXPECT_TRUE(reply.startsWith("BRVXLS 1\nC 0 0 N 0000000000000000\nC 0 1 N 0000000000000000\n"));
    EXPECT_TRUE(reply.endsWith("\nEND\n"));
}

// The reader gets nothing of ours but standard input, output and error,
// here not a descriptor opened without close-on-exec.
TEST(DataImport, XlsReaderInheritsNoDescriptorOfTheProgram)
{
    QTemporaryDir dir;
    // Opened without O_CLOEXEC, so by default this descriptor would pass to a child process. The
    // runner itself has to keep it out.
    const int leaked = ::open("/dev/null", O_RDONLY);
    ASSERT_GE(leaked, 0);
    QByteArray reply;
    QString error;
    const bool ran = RunXlsReader(QStringLiteral("/bin/sh"), WriteTempFile(dir, "reader.sh", "exec ls /proc/self/fd\n"),
                                  reply, error);
    ::close(leaked);
    // The outcome is checked only after the descriptor is closed, because a failing ASSERT returns
    // at once and would leave it open for the tests that follow.
    ASSERT_TRUE(ran) << error.toStdString();
    // The listing prints one descriptor per line, and simplified() joins them with single blanks.
    EXPECT_EQ(reply.simplified().toStdString(), "0 1 2 3"); // 3: the listing's own
}

TEST(DataImport, XlsReaderReplyIsCheckedBeforeItIsTaken)
{
    const QByteArray start = "BRVXLS 1\n";
    // 1.5 and 2 as IEEE doubles
    const QByteArray one5 = "3ff8000000000000", two = "4000000000000000";
    // A T line gives the number of bytes that follow, so text may contain line breaks: "ab\ncd" is
    // 5 bytes. Rows 0 and 7 end up next to each other because empty rows are not kept, and the
    // missing first column of row 7 becomes an empty string. Rows count from 0 in the reply but
    // from 1 in messages, so cell 41 is reported as row 42.
    const struct {
        QByteArray reply;
        TImportRows rows; // when taken
        QString error;    // when refused
    } cases[] = {
        {start + "C 0 0 N " + one5 + "\nC 0 1 T 5\nab\ncd\nC 7 1 N " + two + "\nEND\n",
         {{"1.5", "ab\ncd"}, {"", "2"}},
         {}},
        {start + "END\n", {}, {}},
        {start + "C 3 0 T 0\n\nEND\n", {}, {}}, // an empty text makes no row
        {start + "E unreadable 0 0\n", {}, "not a readable workbook"},
        {start + "E declared 70000 3\n",
         {},
         "the worksheet declares 70000 rows and 3 columns, more than an .xls worksheet holds"},
        {start + "E cell 41 0\n", {}, "damaged cell in row 42"},
        {start + "E nosheet 0 0\n", {}, "the workbook has no readable worksheet"},
        {start + "E memory 0 0\n", {}, "the workbook needs more memory than any worksheet does; the file is damaged"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.reply.toStdString());
        TImportRows rows{{"old"}};
        QString error;
        // A case with no error text is one that must be accepted. Rows are replaced on success,
        // even by an empty result, and otherwise keep "old".
        EXPECT_EQ(ParseXlsReply(c.reply, rows, error), c.error.isEmpty());
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(rows, c.error.isEmpty() ? c.rows : TImportRows{{"old"}});
    }

    // The parser takes nothing on faith. Rows must lie below 65536 and columns be 0 or 1, cells
    // must ascend by row and then column without repeats, a number needs exactly 16 hex digits,
    // and a text must have its stated length. END has to be there and be last. Signs such as -1 or
    // +1 are refused as well.
    const QByteArray damaged[] = {
        "",
        "BRVXLS 2\nEND\n",
        start,                                                     // no end
        start + "END\nC 0 0 N " + two + "\n",                      // cells after the end
        start + "C 65536 0 N " + two + "\nEND\n",                  // beyond the largest worksheet
        start + "C 0 2 N " + two + "\nEND\n",                      // a column the import does not use
        start + "C 1 0 N " + two + "\nC 0 1 N " + two + "\nEND\n", // out of order
        start + "C 0 0 N " + two + "\nC 0 0 N " + two + "\nEND\n", // twice
        start + "C 0 0 N 4000\nEND\n",
        start + "C 0 0 N 400000000000000G\nEND\n",
        start + "C 0 0 T 9\nab\nEND\n", // text beyond the reply
        start + "C 0 0 T 2\nabcEND\n",
        start + "C 0 0 T 99999999\n",
        start + "C -1 0 N " + two + "\nEND\n",
        start + "C +1 0 N " + two + "\nEND\n",
        start + "C 0 0 X 1\nEND\n",
        start + "E nonsense 0 0\n",
        start + "E declared 1\n",
    };
    for (const QByteArray &reply : damaged) {
        SCOPED_TRACE(reply.toStdString());
        TImportRows rows{{"old"}};
        QString error;
        EXPECT_FALSE(ParseXlsReply(reply, rows, error));
        EXPECT_EQ(error, "the workbook reader gave a damaged answer");
        // Several of these replies begin with a valid cell, so the parser must not pass on rows
        // until the whole reply has been checked.
        EXPECT_EQ(rows, TImportRows{{"old"}});
    }
}

TEST(DataImport, DecimalSeparatorOfTheUser)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("comma.TXT"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("1,5\t2,25\n");
    // Closing writes out the buffered text. Without it the import could open a file that is still
    // empty.
    f.close();
    TFormatSettings &fs = DefaultFormatSettings();
    const TFormatSettings saved = fs;
    fs.DecimalSeparator = u',';
    TDatalist list;
    // The result is stored first and asserted after the settings are restored, so that a failure
    // cannot leave the comma in force for later tests.
    const bool ok = list.ImportFile(path);
    fs = saved;
    ASSERT_TRUE(ok);
    EXPECT_EQ(points(list), (std::vector<std::pair<double, double>>{{1.5, 2.25}}));
}

TEST(DataImport, Workbook)
{
    TDatalist list;
    ASSERT_TRUE(list.ImportFile(fixture("levels.xlsx")));
    EXPECT_EQ(points(list),
              (std::vector<std::pair<double, double>>{{60, 0.123456789012345678}, {150, 3}, {180, 2.5}}));

    // The raw reader keeps the heading row as text. Dropping rows without two numbers is left to
    // ImportFile, which is why the heading is missing from the points above.
    TImportRows rows;
    QString error;
    ASSERT_TRUE(ReadXlsxRows(fixture("levels.xlsx"), rows, error));
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0], (QStringList{QStringLiteral("time [s]"), QStringLiteral("level [m]")}));
}

TEST(DataImport, RefusedFilesLeaveTheListUnchanged)
{
    // An unknown file type is only information to the user, while a workbook that cannot be read
    // is an error.
    const struct {
        const char *file;
        TMsgDlgType type;
        const char *start;
    } cases[] = {
        {"values.dat", mtInformation, "The file format of "},
        {"broken.xls", mtError, "Cannot import Excel file "},
        {"broken.xlsx", mtError, "Cannot import Excel file "},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        ScriptedUiService script;
        const ScopedUiService installed(script);
        TDatalist list;
        list.AddDatapoint(1, 2);
        EXPECT_FALSE(list.ImportFile(fixture(c.file)));
        EXPECT_EQ(points(list), (std::vector<std::pair<double, double>>{{1, 2}}));
        ASSERT_EQ(script.requests().size(), 1u);
        EXPECT_EQ(script.requests()[0].type, c.type);
        EXPECT_TRUE(script.requests()[0].text.startsWith(QLatin1String(c.start))) << script.requests()[0].text.toStdString();
    }

    ScriptedUiService script;
    const ScopedUiService installed(script);
    TDatalist list;
    list.AddDatapoint(1, 2);
    // A file that does not exist raises an exception instead of showing a message, so callers have
    // to handle both ways of failing. The list stays as it was here too.
    EXPECT_THROW(list.ImportFile(fixture("missing.txt")), EModelError);
    EXPECT_EQ(list.Count(), 1);
    const QString unsupported = fixture("values.dat");
    EXPECT_FALSE(list.ImportFile(unsupported));
    EXPECT_EQ(script.requests().back().text, QStringLiteral("The file format of %1 is not supported.").arg(unsupported));
}

TEST(DataImport, LoggerHandOver)
{
    ScopedModelDialogs dialogs;
    TWell well;
    well.SetAltitude(100);
    TTimeWaterlevel wl;
    wl.SetWell(&well);
    wl.AddDatapoint(5, 5);
    TCoordinateSystem cs = csTopOfCasing;
    // Without an installed hook the call returns false and does not crash.
    EXPECT_FALSE(wl.ImportLogger(units::min, units::cm, cs)); // no wizard installed

    TLoggerImportRequest seen;
    // The handler plays the logger wizard. It fills only the second row of the matrix, and the
    // first arrives as the point (0, 0). It also switches the coordinate system, which must reach
    // the caller through cs.
    dialogs->loggerImport = [&](const TLoggerImportRequest &r, TMtx &data, TCoordinateSystem &c) {
        seen = r;
        data.Size(2, 2);
        data(1, 0) = 10;
        data(1, 1) = 42;
        c = csSeaLevel;
        return true;
    };
    ASSERT_TRUE(wl.ImportLogger(units::min, units::cm, cs));
    EXPECT_EQ(cs, csSeaLevel);
    EXPECT_EQ(seen.DataLabel, QStringLiteral("Water Level"));
    // The well's altitude of 100 arrives as 10000 because the request is made in the centimetres
    // passed to ImportLogger. The benchmark was never entered and arrives as 0.
    EXPECT_EQ(seen.AmslDatum, 10000);
    EXPECT_EQ(seen.BenchmarkDatum, 0); // not entered
    EXPECT_EQ(seen.StrAltitudeUnit, QStringLiteral("cm"));
    EXPECT_EQ(seen.UnitItems, (std::vector<TConvType>{units::m, units::cm, units::mm, units::ft, units::in, units::yd}));
    // The imported rows replace the point (5, 5) that was there before.
    EXPECT_EQ(points(wl), (std::vector<std::pair<double, double>>{{0, 0}, {10, 42}}));

    dialogs->loggerImport = [](const TLoggerImportRequest &, TMtx &, TCoordinateSystem &) { return false; };
    // A cancelled wizard returns false and keeps the two points of the earlier import.
    EXPECT_FALSE(wl.ImportLogger(units::min, units::cm, cs));
    EXPECT_EQ(wl.Count(), 2);
}

TEST(DataImport, OldWorkbook)
{
    TDatalist list;
    ASSERT_TRUE(list.ImportFile(fixture("levels.xls")));
    // Runs the whole path for an undamaged .xls file, from the reader process through the reply to
    // the list. Checking the count together with the first and last point catches rows lost at
    // either end.
    ASSERT_EQ(list.Count(), 240);
    EXPECT_EQ(list.Items(0)->X(), 0);
    EXPECT_EQ(list.Items(239)->X(), 2390);
    EXPECT_EQ(list.Items(239)->Y(), 119.5);
}

} // namespace
} // namespace brv
