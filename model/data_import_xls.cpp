// .xls workbooks for the data import: the workbook library runs in the
// separate program brivanto-xlsreader, and here its reply is checked and
// turned into rows.
#include "model/data_import.h"

#include "platform/helper_program.h"
#include "platform/xls_reply.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>

namespace brv {

namespace {

const QByteArray kReplyStart(XlsReplyStart);
// A cell holds at most 32,767 characters, at most 3 bytes each in UTF-8.
constexpr qsizetype kMaxCellBytes = 32767 * 3;
constexpr int kStartTimeoutMs = 10'000;
constexpr int kPollMs = 50;

QString damagedReply() { return QStringLiteral("the workbook reader gave a damaged answer"); }

// Turns 16 hexadecimal digits, highest first, into the double with those bits, so that a number
// crosses between the processes without rounding: 3ff0000000000000 gives 1.0. Capital letters,
// other characters and other lengths give no value, which ParseXlsReply takes as damage.
std::optional<double> hexDouble(QByteArrayView text)
{
    if (text.size() != 16)
        return std::nullopt;
    std::uint64_t bits = 0;
    for (char ch : text) {
        int d;
        if (ch >= '0' && ch <= '9')
            d = ch - '0';
        else if (ch >= 'a' && ch <= 'f')
            d = ch - 'a' + 10;
        else
            return std::nullopt;
        bits = bits << 4 | static_cast<std::uint64_t>(d);
    }
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

// The reason of an "E" record.
QString readerReason(const QList<QByteArray> &f)
{
    // The tag, the reason and two numbers must be there for every reason, even one whose message
    // uses neither number.
    if (f.size() != 4)
        return damagedReply();
    const auto a = ReplyDecimal(f[2]);
    const auto b = ReplyDecimal(f[3]);
    if (!a || !b)
        return damagedReply();
    if (f[1] == XlsReasonUnreadable)
        return QStringLiteral("not a readable workbook");
    if (f[1] == XlsReasonMemory)
        return QStringLiteral("the workbook needs more memory than any worksheet does; the file is damaged");
    if (f[1] == XlsReasonNoSheet)
        return QStringLiteral("the workbook has no readable worksheet");
    if (f[1] == XlsReasonDeclared)
        return QStringLiteral("the worksheet declares %1 rows and %2 columns, more than an .xls worksheet holds")
            .arg(*a)
            .arg(*b);
    // Rows count from 0 in the reply and from 1 in the message, so 0 is shown as row 1. The
    // widening comes before the addition so that the largest number cannot wrap to 0.
    if (f[1] == XlsReasonCell)
        return QStringLiteral("damaged cell in row %1").arg(quint64(*a) + 1);
    return damagedReply();
}

// Whether a reply ends as the reader ends it, with "END" or an "E" record.
bool endsComplete(const QByteArray &reply)
{
    if (!reply.endsWith('\n'))
        return false;
    // The search starts one byte before the final line break and so finds the break that ends the
    // line before. In a reply of one line it finds none, and -1 + 1 takes the reply from its
    // start.
    const QByteArray last = reply.mid(reply.lastIndexOf('\n', reply.size() - 2) + 1);
    return last == QByteArray(XlsReplyEnd) + '\n' || last.startsWith(QByteArray(XlsErrorTag) + ' ');
}

} // namespace

QString XlsReaderProgram() { return HelperProgram(QStringLiteral("brivanto-xlsreader")); }

bool RunXlsReader(const QString &program, const QString &fileName, QByteArray &reply, QString &error,
                  const TXlsReaderLimits &limits, int columns)
{
    // ParseXlsReply clamps in the same way, so for the same argument the reader's column count and
    // the parser's agree.
    columns = std::clamp(columns, 1, int(XlsMaxColumns));
    if (!QFileInfo(program).isExecutable()) {
        error = QStringLiteral("the workbook reader %1 is missing").arg(QDir::toNativeSeparators(program));
        return false;
    }
    QProcess proc;
    proc.setProgram(program);
    proc.setArguments({fileName, QString::number(columns)});
    proc.setStandardInputFile(QProcess::nullDevice());
    proc.setStandardErrorFile(QProcess::nullDevice());
    StartHelperProcess(proc, QIODevice::ReadOnly);
    if (!proc.waitForStarted(kStartTimeoutMs)) {
        error = QStringLiteral("the workbook reader %1 cannot be started (%2)")
                    .arg(QDir::toNativeSeparators(program), proc.errorString());
        return false;
    }
    const auto tooLarge = [&limits] {
        return QStringLiteral("the workbook reader's answer grew beyond %1 MB; the file is taken as damaged")
            .arg(limits.maxReplyBytes / (1024 * 1024));
    };
    // The clock starts once the process runs, so a slow start does not use up the time for
    // reading.
    QElapsedTimer clock;
    clock.start();
    QByteArray out;
    switch (CollectHelperOutput(proc, clock, limits.maxReplyBytes, limits.timeoutMs, kPollMs, kStartTimeoutMs, out)) {
    case HelperOutput::TooLong: error = tooLarge(); return false;
    case HelperOutput::TimedOut:
    case HelperOutput::Stopped: // not asked for here
        error = QStringLiteral("reading the workbook took longer than %1 s; the file is taken as damaged")
                    .arg(limits.timeoutMs / 1000.0);
        return false;
    case HelperOutput::Ended: break;
    }
    // A reader that stops before its answer is complete ended on something
    // it could not handle (a sanitizer or the C++ library ends it by exit
    // code, not by a signal).
    if (proc.exitStatus() == QProcess::CrashExit || (proc.exitCode() != 0 && !endsComplete(out))) {
        // A non-zero exit code after a complete answer does not lead here: an error record then
        // still reaches ParseXlsReply, which gives its more exact reason.
        error = QStringLiteral("the file is damaged: reading it ended the workbook reader");
        return false;
    }
    if (out.size() > limits.maxReplyBytes) {
        error = tooLarge();
        return false;
    }
    reply = std::move(out);
    return true;
}

// Walks the reply record by record. A departure from the format leaves the loop for the message at
// the end, and rows is replaced just once, at a valid end record, so a refused reply leaves it
// untouched.
bool ParseXlsReply(const QByteArray &reply, TImportRows &rows, QString &error, int columns)
{
    columns = std::clamp(columns, 1, int(XlsMaxColumns));
    if (!reply.startsWith(kReplyStart)) {
        error = damagedReply();
        return false;
    }
    TImportRows result;
    QStringList row;
    qint64 rowNumber = -1;
    qint64 lastCell = -1; // row * columns + column of the last cell
    // Runs when a cell of another row begins and at the end record. A row without text is dropped,
    // which also covers the empty row before the first cell. Row numbers are not kept, so filled
    // rows 2 and 5 become neighbours.
    const auto flush = [&] {
        if (std::any_of(row.cbegin(), row.cend(), [](const QString &t) { return !t.isEmpty(); }))
            result.push_back(row);
    };
    qsizetype pos = kReplyStart.size();
    while (pos < reply.size()) {
        const qsizetype end = reply.indexOf('\n', pos);
        if (end < 0)
            break;
        const QByteArray line = reply.mid(pos, end - pos);
        pos = end + 1;
        const QList<QByteArray> f = line.split(' ');
        if (line == XlsReplyEnd) {
            if (pos != reply.size())
                break;
            flush();
            rows = std::move(result);
            return true;
        }
        if (f.value(0) == XlsErrorTag) {
            error = readerReason(f);
            return false;
        }
        if (f.size() != 5 || f[0] != XlsCellTag)
            break;
        const auto r = ReplyDecimal(f[1]);
        const auto c = ReplyDecimal(f[2]);
        if (!r || !c || *r >= XlsMaxRows || *c >= quint32(columns))
            break;
        // The cell's place in reading order: with two columns, row 3 column 1 gives 7 and row 4
        // column 0 gives 8. A repeated or earlier cell does not exceed lastCell and is refused.
        const qint64 cell = qint64(*r) * columns + *c;
        if (cell <= lastCell)
            break; // cells come once each, in order
        lastCell = cell;
        QString text;
        if (f[3] == XlsNumberCell) {
            const auto v = hexDouble(f[4]);
            if (!v)
                break;
            text = ImportNumberCell(*v);
        } else if (f[3] == XlsTextCell) {
            const auto n = ReplyDecimal(f[4]);
            // The length counts bytes, not characters, and the text must lie within the reply
            // together with its line break: a length of 5 needs 6 more bytes. The size test stands
            // before the look at the byte behind the text, which could otherwise lie beyond the
            // reply.
            if (!n || *n > kMaxCellBytes || reply.size() - pos < qsizetype(*n) + 1 || reply[pos + *n] != '\n')
                break;
            text = QString::fromUtf8(reply.constData() + pos, *n);
            // Skipping by length lets a text hold spaces and line breaks without their being taken
            // for records.
            pos += *n + 1;
        } else {
            break;
        }
        if (*r != rowNumber) {
            flush();
            // Starts as a full set of empty texts, so a column without a cell gives an empty field
            // and the rows all have the same width.
            row = QStringList(columns, QString());
            rowNumber = *r;
        }
        row[*c] = text;
    }
    error = damagedReply();
    return false;
}

bool ReadXlsRows(const QString &fileName, TImportRows &rows, QString &error, int columns)
{
    QByteArray reply;
    return RunXlsReader(XlsReaderProgram(), fileName, reply, error, TXlsReaderLimits(), columns) &&
           ParseXlsReply(reply, rows, error, columns);
}

} // namespace brv
