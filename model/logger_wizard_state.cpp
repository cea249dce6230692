/*
 * Holds the choices of the import wizard and carries them from a preview of the file to the list
 * of samples. LoadPreview stores the first lines, FillSeparatorGrid cuts them into spans that Cell
 * resolves, and ArriveAtStep ties this to the pages: step 2 cuts, steps 3 to 5 check the columns,
 * step 5 records the delimiters and start row for ImportNow, and step 6 fills in t=0. Two formats
 * are kept side by side: m_internal follows the chosen separators and date order and reads cells,
 * while m_user reads what is typed.
 */
#include "model/logger_wizard_state.h"

#include "platform/codepage.h"
#include "platform/ini_file.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace brv {

namespace {

// The position in these lists is the index held in S, so reordering them changes what an index
// means. The bounds in LoggerDateSeparator and LoggerDecimalSeparator must match the lengths.
constexpr char16_t kDateSeparators[] = {u'/', u'.', u'-'};
constexpr char16_t kDecimalSeparators[] = {u'.', u','};

template <std::size_t N> int indexOf(const char16_t (&list)[N], QChar c)
{
    for (std::size_t i = 0; i < N; ++i)
        if (list[i] == c.unicode())
            return int(i);
    // -1 stands for no selection; refreshInternalFormat then leaves that separator as it is.
    return -1;
}

// Elapsed times come from dates near 45,000 days, whose doubles carry about
// 1e-11 days of rounding; a step of exactly 60 s must still count as
// reached. 5e-11 days (4 microseconds) is far below any logger's resolution.
constexpr double kTimeSlack = 5e-11;

// Turns a token of a line into text for the cell readers without building a
// string per line: ASCII (nearly every cell) is widened into a reused buffer.
QStringView tokenText(QByteArrayView token, bool utf8, QString &scratch)
{
    // The view returned points into scratch and lasts until that string is used for the next
    // token.
    if (IsAscii(token)) {
        scratch.resize(token.size());
        char16_t *out = reinterpret_cast<char16_t *>(scratch.data());
        for (qsizetype i = 0; i < token.size(); ++i)
            out[i] = static_cast<unsigned char>(token[i]);
        return scratch;
    }
    scratch = utf8 ? QString::fromUtf8(token) : fromCp1252(token.toByteArray());
    return scratch;
}

} // namespace

QChar LoggerDateSeparator(int index) { return index >= 0 && index < 3 ? QChar(kDateSeparators[index]) : QChar(); }

QChar LoggerDecimalSeparator(int index) { return index >= 0 && index < 2 ? QChar(kDecimalSeparators[index]) : QChar(); }

LoggerWizardState::LoggerWizardState(const TFormatSettings &user, int currentYear, const QString &pathToSettings)
    : m_user(user), m_internal(user), m_currentYear(currentYear), m_pathToSettings(pathToSettings)
{
    // Preselects what matches the user's format. A separator that is not in the lists gives -1,
    // and m_internal keeps the user's own, copied above.
    S.DateSequence = DateSequenceOfPattern(user.ShortDateFormat);
    S.DateSeparator = indexOf(kDateSeparators, user.DateSeparator);
    S.DecimalSeparator = indexOf(kDecimalSeparators, user.DecimalSeparator);
    refreshInternalFormat();
}

QString LoggerWizardState::GetDataLabel() const
{
    return DataLabel.isEmpty() ? QCoreApplication::translate("TWizardDlg", "Data") : DataLabel;
}

void LoggerWizardState::refreshInternalFormat()
{
    // A list without a selection leaves its part as it was.
    if (S.DateSequence >= 0 && S.DateSequence < kDateSequenceCount)
        m_internal.ShortDateFormat = DateSequencePattern(S.DateSequence);
    if (const QChar c = LoggerDateSeparator(S.DateSeparator); !c.isNull())
        m_internal.DateSeparator = c;
    if (const QChar c = LoggerDecimalSeparator(S.DecimalSeparator); !c.isNull())
        m_internal.DecimalSeparator = c;
}

// The setters pass a choice on to m_internal at once. An index written into S directly has no
// effect on reading cells until refreshInternalFormat runs.
void LoggerWizardState::SetDateSequence(int index)
{
    S.DateSequence = index;
    refreshInternalFormat();
}

void LoggerWizardState::SetDateSeparator(int index)
{
    S.DateSeparator = index;
    refreshInternalFormat();
}

void LoggerWizardState::SetDecimalSeparator(int index)
{
    S.DecimalSeparator = index;
    refreshInternalFormat();
}

TLoggerCellGrammar LoggerWizardState::CellGrammar() const
{
    return TLoggerCellGrammar::FromFormat(m_internal, m_currentYear);
}

TLoggerCellGrammar LoggerWizardState::UserGrammar() const
{
    return TLoggerCellGrammar::FromFormat(m_user, m_currentYear);
}

bool LoggerWizardState::LoadPreview(QString &error, const TLoggerPreviewLimits &limits)
{
    TLoggerPreview p;
    if (!ReadLoggerPreview(FileName, p, error, limits))
        return false;
    // The spans in m_rows still belong to the former lines, so FillSeparatorGrid must run before
    // Cell is used on the new preview. A failed read keeps the old preview.
    m_preview = std::move(p);
    return true;
}

int LoggerWizardState::GetStartRow() const
{
    int row = 1;
    // Text that is no number counts as row 1, as do zero and negative rows.
    if (!TryStrToInt(S.RowText, row))
        return 1;
    return std::max(row, 1);
}

void LoggerWizardState::FillSeparatorGrid()
{
    // Fixed together with the spans: Cell and later the import go by the row this grid was cut
    // with, even if RowText has changed since.
    m_firstLine = GetStartRow();
    m_rows.clear();
    std::array<QString, 5> storage;
    const TDelimiterSet<char16_t> set = DelimiterSet16(S.Delimiters, storage);
    const qsizetype held = m_preview.Lines.size();
    int widest = 0;
    for (qsizetype i = qsizetype(m_firstLine) - 1; i < held; ++i) {
        const QString &line = m_preview.Lines[i];
        std::vector<TTokenSpan> spans;
        SplitLoggerLine<char16_t>(std::u16string_view(reinterpret_cast<const char16_t *>(line.utf16()), line.size()),
                                  set, S.Delimiters.OneDel, kMaxColumns, spans);
        widest = std::max(widest, int(spans.size()));
        m_rows.push_back(std::move(spans));
    }
    // The widest line sets the count, so shorter lines have empty cells at the right. Without any
    // rows, as when the start row lies past the held lines, it is 1.
    m_columnCount = std::max(widest, 1);
}

QStringView LoggerWizardState::Cell(int row, int col) const
{
    if (row < 0 || row >= RowCount() || col < 0)
        return {};
    const std::vector<TTokenSpan> &spans = m_rows[std::size_t(row)];
    if (std::size_t(col) >= spans.size())
        return {};
    // Rows count from 0 and m_firstLine from 1: with a start row of 5, row 0 is Lines[4]. The view
    // returned points into the preview and does not outlive it.
    const QString &line = m_preview.Lines[m_firstLine - 1 + row];
    return QStringView(line).mid(spans[col].begin, spans[col].end - spans[col].begin);
}

LoggerWizardState::ChoiceResult LoggerWizardState::ChooseColumn(int step, int col)
{
    if (col < 0 || col >= m_columnCount)
        return ChoiceResult::Unchanged;
    // Only columns taken on earlier steps are refused. A new date column may thus be the one held
    // for the time; CanGoNext then blocks step 4 until another time column is chosen.
    int *target = nullptr;
    if (step == 3) {
        target = &S.DateCol;
    } else if (step == 4) {
        if (col == S.DateCol)
            return ChoiceResult::Beep;
        target = &S.TimeCol;
    } else if (step == 5) {
        if (col == S.DateCol || col == S.TimeCol)
            return ChoiceResult::Beep;
        target = &S.DataCol;
    } else {
        return ChoiceResult::Unchanged;
    }
    if (*target == col)
        return ChoiceResult::Unchanged;
    *target = col;
    return ChoiceResult::Chosen;
}

void LoggerWizardState::ArriveAtStep(int step)
{
    if (step == 2)
        FillSeparatorGrid();
    if (step >= 3 && step <= 5) {
        // A column from a preset (a shared, editable file) or from another
        // split may lie outside this split: it is dropped, not labelled.
        for (int *col : {&S.DateCol, &S.TimeCol, &S.DataCol})
            if (*col < 0 || *col >= m_columnCount)
                *col = -1;
    }
    if (step == 5) {
        // The value column gives way when an earlier step has since taken its column. If both are
        // -1 the assignment changes nothing.
        if (S.DataCol == S.DateCol || S.DataCol == S.TimeCol)
            S.DataCol = -1;
        // The import works with these copies, so it cuts lines as in the grid in which the columns
        // were chosen. ImportNow therefore depends on step 5 having been reached.
        m_importDelimiters = S.Delimiters;
        m_importStartRow = m_firstLine;
    }
    if (step == 6) {
        // Only the first arrival fills in t=0, so that going back and forth does not overwrite
        // what the user has typed.
        if (FirstTime) {
            FirstTime = false;
            // The first row is read with the file's grammar but written in the user's format:
            // "2024/03/05" read as year, month, day becomes 05.03.2024 for a user with dd.mm.yyyy.
            // An unreadable cell leaves the field empty, and ImportBlockReason then asks for it.
            const TLoggerCellGrammar g = CellGrammar();
            TDateTime day = 0;
            double time = 0;
            // Written so that it reads back: the Import button must accept
            // the t=0 that the wizard itself filled in.
            S.T0Date =
                ParseLoggerDate(Cell(0, S.DateCol), g, day) ? LoggerT0DateText(day, m_user, m_currentYear) : QString();
            S.T0Time = ParseLoggerTime(Cell(0, S.TimeCol), g, time) ? LoggerT0TimeText(time, m_user, m_currentYear)
                                                                    : QString();
        }
        UpdateImportButton();
    }
}

QString LoggerWizardState::ColumnLabel(int step, int col) const
{
    // A column gets its name only from the step on which it is chosen. On step 3 a time column
    // from a preset still shows its number.
    if (step >= 3 && col == S.DateCol)
        return QCoreApplication::translate("TWizardDlg", "Date");
    if (step >= 4 && col == S.TimeCol)
        return QCoreApplication::translate("TWizardDlg", "Time");
    if (step >= 5 && col == S.DataCol)
        return GetDataLabel();
    return QString::number(col + 1);
}

namespace {

bool parseCell(LoggerWizardState::CellKind kind, QStringView text, const TLoggerCellGrammar &g)
{
    // The results are dropped, since only readability matters here. The grammar is a parameter so
    // that DecimalSeparatorHint can try a second separator.
    TDateTime day = 0;
    double v = 0;
    switch (kind) {
    case LoggerWizardState::CellKind::Date: return ParseLoggerDate(text, g, day);
    case LoggerWizardState::CellKind::Time: return ParseLoggerTime(text, g, v);
    case LoggerWizardState::CellKind::Value: return ParseLoggerNumber(text, g.DecimalSeparator, v);
    }
    return false;
}

} // namespace

bool LoggerWizardState::ParseCell(CellKind kind, QStringView text) const
{
    // Builds the grammar anew for each cell; a loop over many cells does better to build it once
    // and call parseCell, as DecimalSeparatorHint does.
    return parseCell(kind, text, CellGrammar());
}

QString LoggerWizardState::DecimalSeparatorHint(int step) const
{
    // The date step gets no hint, because a date cell has no decimal separator.
    const int col = step == 4 ? S.TimeCol : step == 5 ? S.DataCol : -1;
    const int rows = std::min(RowCount(), kMarkedRows);
    if (col < 0 || rows == 0)
        return {};
    const CellKind kind = step == 4 ? CellKind::Time : CellKind::Value;
    const TLoggerCellGrammar chosen = CellGrammar();
    // A locale's preselection may not be the file's: a German user's "," for
    // a file that writes ".".
    TLoggerCellGrammar other = chosen;
    other.DecimalSeparator = chosen.DecimalSeparator == u',' ? u'.' : u',';
    bool readsWithOther = false;
    for (int row = 0; row < rows; ++row) {
        const QStringView cell = Cell(row, col);
        // One readable cell is enough to drop the hint, so a heading among the rows does no harm.
        // With "," chosen, a column of "12.5" and "13.1" gives the hint, while a plain "12" in it
        // reads either way and silences it.
        if (parseCell(kind, cell, chosen))
            return {};
        readsWithOther = readsWithOther || parseCell(kind, cell, other);
    }
    auto tr = [](const char *text) { return QCoreApplication::translate("TWizardDlg", text); };
    const QString sign(chosen.DecimalSeparator), otherSign(other.DecimalSeparator);
    if (readsWithOther)
        return (kind == CellKind::Time
                    ? tr("No time in the preview reads with the decimal separator \"%1\"; the file writes \"%2\".")
                    : tr("No value in the preview reads with the decimal separator \"%1\"; the file writes \"%2\"."))
            .arg(sign, otherSign);
    // An unreadable time column has no message here when the other separator does not help either,
    // since its cause need not be the separator.
    if (kind == CellKind::Value)
        return tr("No value in the preview reads as a number with the decimal separator \"%1\".").arg(sign);
    return {};
}

bool LoggerWizardState::IsMarked(int step, int row, int col) const
{
    // Rows from kMarkedRows on are not checked and so stay unmarked, whether they can be read or
    // not.
    if (row < 0 || row >= std::min(RowCount(), kMarkedRows) || col < 0)
        return false;
    if (step >= 3 && col == S.DateCol)
        return !ParseCell(CellKind::Date, Cell(row, col));
    if (step >= 4 && col == S.TimeCol)
        return !ParseCell(CellKind::Time, Cell(row, col));
    if (step >= 5 && col == S.DataCol)
        return !ParseCell(CellKind::Value, Cell(row, col));
    return false;
}

bool LoggerWizardState::CanGoNext(int step) const
{
    // Steps 4 and 5 compare the columns again, because going back can put the date or the time on
    // a column that a later step already holds.
    switch (step) {
    case 1: return true;
    case 2: return m_columnCount >= 3;
    case 3: return S.DateCol >= 0;
    case 4: return S.TimeCol >= 0 && S.TimeCol != S.DateCol;
    case 5: return S.DataCol >= 0 && S.DataCol != S.DateCol && S.DataCol != S.TimeCol;
    default: return false;
    }
}

bool LoggerWizardState::ImportAllowed() const { return ImportBlockReason().isEmpty(); }

QString LoggerWizardState::T0DatePattern() const
{
    QString pattern = LoggerT0DatePattern(m_user);
    // The pattern has '/' as a placeholder; the message must show the separator that the user
    // really types.
    pattern.replace(u'/', m_user.DateSeparator);
    return pattern;
}

QString LoggerWizardState::ImportBlockReason() const
{
    // These fields are typed by the user, so they are read with the user's grammar and not with
    // that of the file. The first check that fails gives the message.
    const TLoggerCellGrammar g = UserGrammar();
    TDateTime day = 0;
    double time = 0, v = 0;
    auto tr = [](const char *text) { return QCoreApplication::translate("TWizardDlg", text); };
    if (!ParseLoggerDate(S.T0Date, g, day))
        return tr("The date of t=0 cannot be read; type it in the form %1.").arg(T0DatePattern());
    if (!ParseLoggerTime(S.T0Time, g, time)) {
        TDateTime example = 0;
        // An afternoon hour makes the example show whether the user's format counts to 24 or uses
        // a designator.
        TryEncodeTime(13, 45, 30, 0, example);
        return tr("The time of t=0 cannot be read; type it as hours, minutes and seconds, such as %1.")
            .arg(LoggerT0TimeText(example, m_user, m_currentYear));
    }
    if (S.TimeChange && !(ParseLoggerNumber(S.DeltaTime, m_user.DecimalSeparator, v) && v > 0))
        return tr("The change in time must be a number of seconds greater than 0.");
    if (S.DataChange && !(ParseLoggerNumber(S.DeltaData, m_user.DecimalSeparator, v) && v > 0))
        return tr("The change in %1 must be a number greater than 0.").arg(GetDataLabel());
    return {};
}

QString LoggerWizardState::SplitBlockReason() const
{
    if (m_columnCount >= 3)
        return {};
    auto tr = [](const char *text) { return QCoreApplication::translate("TWizardDlg", text); };
    if (m_rows.empty())
        return tr("The file has no line from row %1 on; choose an earlier start row on step 1.").arg(m_firstLine);
    return tr("The lines split into %1 column(s) only; the date, the time and the value need three. Choose the "
              "separators that the file uses.")
        .arg(m_columnCount);
}

QString LoggerWizardState::TOCLabel(int datumIndex, double amsl, double benchmark, const QString &unit,
                                    const TFormatSettings &user)
{
    if (datumIndex < 0 || datumIndex > 2)
        return {};
    // Index 0 is the top of casing itself, which is zero in its own system; 1 takes the sea level
    // datum and 2 the benchmark.
    const double value = datumIndex == 0 ? 0.0 : datumIndex == 1 ? amsl : benchmark;
    return Format(QStringLiteral("TOC = %f %s"), {value, unit}, user);
}

bool LoggerWizardState::ImportNow(QString &error, const std::function<bool(qint64, qint64)> &progress, bool *cancelled)
{
    // Counts and list start afresh, so a repeated import does not add to the former one.
    m_filtered = m_invalid = m_beforeT0 = 0;
    ResultList.clear();
    if (cancelled)
        *cancelled = false;
    const TLoggerCellGrammar user = UserGrammar();
    TDateTime t0Day = 0;
    double t0Time = 0;
    if (!ParseLoggerDate(S.T0Date, user, t0Day) || !ParseLoggerTime(S.T0Time, user, t0Time)) {
        error = QStringLiteral("t=0 is not a date and time");
        return false;
    }
    if (S.DateCol < 0 || S.TimeCol < 0 || S.DataCol < 0) {
        error = QStringLiteral("the date, time and value columns are not all chosen");
        return false;
    }
    enum class Mode { All, Time, Data } mode = Mode::All;
    double step = 0;
    // The change in value takes precedence when both filters are ticked. The steps are expected to
    // have passed ImportBlockReason, so the parse result is not tested again.
    if (S.DataChange) {
        mode = Mode::Data;
        ParseLoggerNumber(S.DeltaData, m_user.DecimalSeparator, step);
    } else if (S.TimeChange) {
        mode = Mode::Time;
        ParseLoggerNumber(S.DeltaTime, m_user.DecimalSeparator, step);
        // Seconds become days, the unit of elapsed: 60 s is about 0.000694.
        step /= 86400;
    }

    // The delimiters as bytes: UTF-8 lines and Windows-1252 lines differ
    // only in the user's own text; one that the code page cannot hold cannot
    // stand in such a line either.
    const TLoggerDelimiters &d = m_importDelimiters;
    const QByteArray otherUtf8 = d.Others ? d.OtherText.toUtf8() : QByteArray();
    QByteArray otherCp = d.Others ? toCp1252(d.OtherText) : QByteArray();
    // Going to the code page and back shows whether every character survived. A text that did not
    // is emptied and then cuts nothing in such lines.
    if (fromCp1252(otherCp) != (d.Others ? d.OtherText : QString()))
        otherCp.clear();
    // The order must be that of the UTF-16 set used for the grid, or the columns would differ from
    // those chosen. The last view points into other, so both byte arrays must live until the file
    // is read.
    auto byteSet = [&](const QByteArray &other) {
        TDelimiterSet<char> set;
        set[0] = d.Tab ? std::string_view("\t") : std::string_view();
        set[1] = d.Semicolon ? std::string_view(";") : std::string_view();
        set[2] = d.Comma ? std::string_view(",") : std::string_view();
        set[3] = d.Space ? std::string_view(" ") : std::string_view();
        set[4] = std::string_view(other.constData(), std::size_t(other.size()));
        return set;
    };
    const TDelimiterSet<char> utf8Set = byteSet(otherUtf8);
    const TDelimiterSet<char> cpSet = byteSet(otherCp);

    const TLoggerCellGrammar g = CellGrammar();
    const QChar decimal = g.DecimalSeparator;
    const int dateCol = S.DateCol, timeCol = S.TimeCol, dataCol = S.DataCol;
    // Splitting can end at the last column in use: for columns 0, 1 and 4 five tokens are enough,
    // however long the line is.
    const std::size_t needed = std::size_t(std::max({dateCol, timeCol, dataCol})) + 1;
    const qint64 fileSize = QFileInfo(FileName).size();
    const int startRow = m_importStartRow;

    // Kept outside the callback so that their memory is reused from line to line.
    std::vector<TTokenSpan> tokens;
    QString dateText, timeText, valueText;
    std::int64_t lineNo = 0;
    qint64 bytesSeen = 0;
    bool first = true;
    double reference = 0;
    bool stopped = false;

    auto onLine = [&](QByteArrayView line, bool knownUtf8) {
        ++lineNo;
        // One byte is added for the line end, so the count is an estimate where lines end in CR LF
        // or the file was converted. Progress is reported once in 65536 lines.
        bytesSeen += line.size() + 1;
        if (progress && (lineNo & 0xFFFF) == 0 && !progress(bytesSeen, fileSize)) {
            stopped = true;
            return false;
        }
        // Lines are counted from 1, as in the preview. Those before the start row count neither as
        // invalid nor as filtered.
        if (lineNo < startRow)
            return true;
        const bool utf8 = knownUtf8 || IsAscii(line) || IsValidUtf8(line);
        SplitLoggerLine<char>(std::string_view(line.data(), std::size_t(line.size())), utf8 ? utf8Set : cpSet, d.OneDel,
                              needed, tokens);
        auto cell = [&](int col, QString &scratch) -> QStringView {
            if (std::size_t(col) >= tokens.size())
                return {};
            const TTokenSpan &t = tokens[std::size_t(col)];
            return tokenText(line.sliced(t.begin, t.end - t.begin), utf8, scratch);
        };
        TDateTime day = 0;
        double time = 0, value = 0;
        if (!ParseLoggerTime(cell(timeCol, timeText), g, time) || !ParseLoggerDate(cell(dateCol, dateText), g, day) ||
            !ParseLoggerNumber(cell(dataCol, valueText), decimal, value)) {
            // A line counts once, however many of its cells fail; empty lines and headings after
            // the start row count too.
            ++m_invalid;
            return true;
        }
        // The whole days apart exactly, then the times of day: less rounding
        // than subtracting two date-times.
        const double elapsed = (day - t0Day) + (time - t0Time);
        // A sample exactly at t=0 is kept. From 23:00 on one day to 01:00 on the next the sum is 1
        // + (1/24 - 23/24) = 1/12 day, or 2 hours.
        if (elapsed < 0) {
            ++m_beforeT0;
            return true;
        }
        bool keep = true;
        // The first sample not before t=0 passes any filter and becomes the reference for the next
        // ones.
        if (first) {
            first = false;
            reference = mode == Mode::Data ? value : elapsed;
        } else if (mode == Mode::Data) {
            // "At least the step": decimal steps such as 0.05 must not be
            // missed by a last-digit rounding of the difference.
            const double slack = 1e-12 * std::max({std::fabs(reference), std::fabs(value), step});
            // The comparison is with the last kept value, not the preceding line, so slow drift
            // adds up: with a step of 0.1 the values 1.00, 1.06 and 1.12 keep the first and the
            // last. Rising and falling count alike.
            keep = std::fabs(reference - value) + slack >= step;
            if (keep)
                reference = value;
        } else if (mode == Mode::Time) {
            // The next interval starts at the time of the kept sample, not at a fixed multiple of
            // the step. With 60 s and samples every 50 s, those at 0, 100 and 200 s stay. A time
            // that runs back is filtered out.
            keep = elapsed + kTimeSlack >= reference + step;
            if (keep)
                reference = elapsed;
        }
        if (!keep) {
            ++m_filtered;
            return true;
        }
        // The time is still in days and the value in the file's own unit; FillLoggerMatrix
        // converts both later.
        ResultList.push_back({elapsed, value, LinearToDateTime(LinearDateTime(day, time))});
        return true;
    };
    if (!ForEachLoggerLine(FileName, onLine, error)) {
        // A read error can come after many good lines; the samples gathered so far are dropped so
        // that a partial list is not taken for the whole.
        ResultList.clear();
        return false;
    }
    // ForEachLoggerLine also returns true after a stop, so this flag alone tells a cancelled run
    // from a finished one.
    if (stopped) {
        ResultList.clear();
        m_filtered = m_invalid = m_beforeT0 = 0;
        if (cancelled)
            *cancelled = true;
        error = QStringLiteral("cancelled");
        return false;
    }
    // Success does not mean that there are samples: when every line was invalid or before t=0,
    // ResultList is empty and the counts tell why.
    return true;
}

} // namespace brv
