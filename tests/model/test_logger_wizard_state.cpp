/*
 * Drives the logger import wizard through its state object, without a window. A test writes a log
 * file and loads its preview, sets delimiters, start row and formats, arrives at the steps in
 * order while choosing the date, time and data columns, and then imports into ResultList. The
 * order counts: step 2 splits the preview that the column choices refer to, and step 6 takes t=0
 * from the first row. Presets are kept in an ini file in the same temporary directory, which is
 * how one state object passes its settings to another.
 */
#include "model/logger_wizard_state.h"

#include "platform/ini_file.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace brv {
namespace {

// A logger export in the layout of a level logger: a header block, then
// date, time and level separated by tabs.
const char *kLevFile = "Data file for DataLogger.\n"
                       "==============================\n"
                       "Serial_number:\n"
                       "1012345\n"
                       "Location:\n"
                       "Well 7\n"
                       "[Level]\n"
                       "UNIT: m\n"
                       "[Data]\n"
                       "5\n"
                       "2024/03/05\t12:00:00.0\t10.132\n"
                       "2024/03/05\t12:00:30.0\t10.140\n"
                       "2024/03/05\t12:01:00.0\t10.155\n"
                       "2024/03/05\t12:01:30.0\t10.170\n"
                       "2024/03/05\t12:02:00.0\t10.190\n"
                       "END\n";

// The layout of a pressure logger's export: a header of settings, then
// columns padded with blanks, and a closing line.
const char *kMonFile = "Data file for Diver\r\n"
                       "=====================\r\n"
                       "[Logger settings]\r\n"
                       "  Instrument type  =DI240\r\n"
                       "  Location         =well 3\r\n"
                       "[Channel 1]\r\n"
                       "  Identification   =PRESSURE\r\n"
                       "  Reference level  =     0.000 cm\r\n"
                       "[Data]\r\n"
                       "          3\r\n"
                       "05.03.24 23:59:58      1012.5      9.80\r\n"
                       "05.03.24 23:59:59      1012.7      9.81\r\n"
                       "06.03.24 00:00:01      1013.0      9.79\r\n"
                       "END OF DATA FILE OF DATALOGGER FOR WINDOWS\r\n";

class LoggerWizard : public ::testing::Test {
protected:
    // Writes the text to log.txt and returns a state with its preview loaded. The file name is the
    // same for each call and Truncate replaces the content, so a state made earlier in the same
    // test would import the newer text. FileName has to be set before LoadPreview. Failures are
    // EXPECTs because ASSERT cannot be used in a function that returns a value.
    LoggerWizardState make(const QByteArray &text)
    {
        const QString path = dir.filePath(QStringLiteral("log.txt"));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
        f.close();
        LoggerWizardState w(user, 2024, dir.path() + u'/');
        w.FileName = path;
        QString error;
        EXPECT_TRUE(w.LoadPreview(error)) << error.toStdString();
        return w;
    }
    // Walks the steps as the Next button does.
    static void walk(LoggerWizardState &w, int dateCol, int timeCol, int dataCol)
    {
        // Arriving here splits the preview with the delimiters and start row held in S at that
        // moment, so a test sets those before it calls walk.
        w.ArriveAtStep(2);
        w.ArriveAtStep(3);
        // The first argument is the step that the choice belongs to (3 date, 4 time, 5 data), the
        // second the column counted from 0.
        w.ChooseColumn(3, dateCol);
        w.ArriveAtStep(4);
        w.ChooseColumn(4, timeCol);
        w.ArriveAtStep(5);
        w.ChooseColumn(5, dataCol);
        // This overwrites T0Date and T0Time on the first arrival, so a test that wants another t=0
        // sets it after walk.
        w.ArriveAtStep(6);
    }
    static std::vector<double> seconds(const LoggerWizardState &w)
    {
        std::vector<double> out;
        // Times are fractions of a day, and 30 s as 30 / 86400 need not come back as exactly 30.
        // Rounding to whole milliseconds lets the tests compare the vectors with ==.
        for (const TDataPoint &p : w.ResultList)
            out.push_back(std::round(p.fTime * 86400 * 1000) / 1000);
        return out;
    }
    TFormatSettings user; // dd/mm/yyyy, "/", ".", hh:nn:ss
    QTemporaryDir dir;
};

TEST_F(LoggerWizard, LevelLoggerExport)
{
    LoggerWizardState w = make(kLevFile);
    w.S.RowText = QStringLiteral("11");
    // Sequence 0 is year, month, day, as in 2024/03/05.
    w.SetDateSequence(0);
    walk(w, 0, 1, 2);
    // The date is shown in the user's dd/mm/yyyy although the file writes the year first, and the
    // time loses its ".0".
    EXPECT_EQ(w.S.T0Date, QStringLiteral("05/03/2024"));
    EXPECT_EQ(w.S.T0Time, QStringLiteral("12:00:00"));
    EXPECT_TRUE(w.ImportEnabled);
    QString error;
    ASSERT_TRUE(w.ImportNow(error)) << error.toStdString();
    EXPECT_EQ(seconds(w), (std::vector<double>{0, 30, 60, 90, 120}));
    EXPECT_EQ(w.ResultList[2].fData, 10.155);
    // fTimePoint is the absolute day number, with noon as 0.5, while fTime counts from t=0.
    EXPECT_DOUBLE_EQ(w.ResultList[0].fTimePoint, EncodeDate(2024, 3, 5) + 0.5);
    EXPECT_EQ(w.InvalidLinesCount(), 1); // END
    EXPECT_EQ(w.FilteredLinesCount(), 0);
}

TEST_F(LoggerWizard, PressureLoggerExportOverMidnight)
{
    LoggerWizardState w = make(kMonFile);
    w.S.RowText = QStringLiteral("11");
    // The columns are padded with several blanks, and a run of them has to count as one delimiter
    // for the temperature to land in column 3.
    w.S.Delimiters.Tab = false;
    w.S.Delimiters.Space = true;
    w.SetDateSequence(2);
    // Separator 1 is ".", and sequence 2 is day, month, year.
    w.SetDateSeparator(1);
    walk(w, 0, 1, 3);
    EXPECT_EQ(w.ColumnCount(), 8); // the closing line has eight words
    QString error;
    ASSERT_TRUE(w.ImportNow(error));
    // The last row is after midnight: 23:59:58 to 00:00:01 gives 3 s because date and time are
    // combined before t=0 is subtracted.
    EXPECT_EQ(seconds(w), (std::vector<double>{0, 1, 3}));
    EXPECT_EQ(w.ResultList[2].fData, 9.79);
    // The closing line is split like a data row, but its first two words are no date and time.
    EXPECT_EQ(w.InvalidLinesCount(), 1);
}

TEST_F(LoggerWizard, NextNeedsThreeColumnsAndDistinctChoices)
{
    LoggerWizardState w = make("a;b\nc;d\n");
    w.S.Delimiters.Semicolon = true;
    w.ArriveAtStep(2);
    // Date, time and data need a column each, so two columns cannot be enough.
    EXPECT_EQ(w.ColumnCount(), 2);
    EXPECT_FALSE(w.CanGoNext(2));

    w = make("a;b;c\n");
    w.S.Delimiters.Semicolon = true;
    w.ArriveAtStep(2);
    EXPECT_TRUE(w.CanGoNext(2));
    // S can be changed at will, but the split follows it only on the next arrival at step 2.
    w.S.RowText = QStringLiteral("5"); // beyond the last line: only the header row
    w.ArriveAtStep(2);
    EXPECT_EQ(w.RowCount(), 0);
    EXPECT_FALSE(w.CanGoNext(2));
    w.S.RowText = QStringLiteral("x"); // no integer: row 1
    w.ArriveAtStep(2);
    EXPECT_EQ(w.GetStartRow(), 1);
    EXPECT_EQ(w.RowCount(), 1);

    w.ArriveAtStep(3);
    EXPECT_FALSE(w.CanGoNext(3));
    EXPECT_EQ(w.ChooseColumn(3, 1), LoggerWizardState::ChoiceResult::Chosen);
    w.ArriveAtStep(4);
    // Column 1 already holds the date. The refused choice is not stored, so the step stays closed
    // until another column is picked.
    EXPECT_EQ(w.ChooseColumn(4, 1), LoggerWizardState::ChoiceResult::Beep);
    EXPECT_FALSE(w.CanGoNext(4));
    EXPECT_EQ(w.ChooseColumn(4, 0), LoggerWizardState::ChoiceResult::Chosen);
    w.ArriveAtStep(5);
    // Column 0 holds the time by now and is refused in the same way.
    EXPECT_EQ(w.ChooseColumn(5, 0), LoggerWizardState::ChoiceResult::Beep);
    EXPECT_EQ(w.ChooseColumn(5, 2), LoggerWizardState::ChoiceResult::Chosen);
    EXPECT_TRUE(w.CanGoNext(5));
    EXPECT_EQ(w.ColumnLabel(5, 1), QStringLiteral("Date"));
    EXPECT_EQ(w.ColumnLabel(5, 0), QStringLiteral("Time"));
    EXPECT_EQ(w.ColumnLabel(5, 2), QStringLiteral("Data"));
    // A column chosen on a later step shows its plain number, counted from 1, on an earlier one:
    // column 0 is "Time" on step 5 but "1" on step 3.
    EXPECT_EQ(w.ColumnLabel(3, 0), QStringLiteral("1"));
}

TEST_F(LoggerWizard, WarningMarksCoverTheFirstFiftyRowsOfChosenColumns)
{
    QByteArray text = "date\ttime\tlevel\n";
    // The seconds run from 10 to 59 and then start again, which keeps them at two digits. With the
    // header there are 61 rows, more than the fifty that are looked at.
    for (int i = 0; i < 60; ++i)
        text += "05/03/2024\t12:00:" + QByteArray::number(10 + i % 50) + "\tx\n";
    LoggerWizardState w = make(text);
    walk(w, 0, 1, 2);
    // The arguments are step, row and column. Row 0 is the header, whose "date" cannot be read as
    // a date.
    EXPECT_TRUE(w.IsMarked(5, 0, 0)); // the header line is a data row here
    EXPECT_FALSE(w.IsMarked(5, 1, 0));
    EXPECT_TRUE(w.IsMarked(5, 1, 2));   // "x" is no number
    EXPECT_FALSE(w.IsMarked(5, 55, 2)); // beyond the rows looked at
    EXPECT_FALSE(w.IsMarked(3, 1, 2));  // not chosen on step 3
}

TEST_F(LoggerWizard, StepsFourAndFiveSayWhenNoCellReadsWithTheDecimalSeparator)
{
    const struct {
        const char *text;
        int decimal; // 0 ".", 1 ","
        int step;
        const char *says; // part of the hint, or null for none
    } cases[] = {
        // A German user's "," against a file that writes ".".
        {"05/03/2024\t12:00:00\t10.13\n05/03/2024\t12:00:30\t10.16\n", 1, 5, "the file writes \".\""},
        {"05/03/2024\t12:00:00\t10.13\n05/03/2024\t12:00:30\t10.16\n", 0, 5, nullptr},
        {"05/03/2024\t12:00:00\t10,13\n", 0, 5, "the file writes \",\""},
        // A header line and a stray text do not hide the readings.
        {"date\ttime\tlevel\n05/03/2024\t12:00:00\tx\n05/03/2024\t12:00:30\t10.16\n", 1, 5,
         "separator \",\"; the file writes \".\""},
        {"date\ttime\tlevel\n05/03/2024\t12:00:00\t10,13\n05/03/2024\t12:00:30\t10.16\n", 1, 5, nullptr},
        // Whole numbers read with either separator.
        {"05/03/2024\t12:00:00\t10\n", 1, 5, nullptr},
        // A column of texts reads with neither.
        {"05/03/2024\t12:00:00\tok\n", 0, 5, "reads as a number"},
        // Fractions of a second are written with the decimal separator too.
        {"05/03/2024\t12:00:00.5\t10\n", 1, 4, "No time in the preview"},
        {"05/03/2024\t12:00:00\t10\n", 1, 4, nullptr},
        {"05/03/2024\tnoon\t10\n", 1, 4, nullptr}, // not a matter of the separator
    };
    // One cell that reads with the chosen separator is enough to silence the hint. When none does,
    // the hint names the other separator if the file's numbers read with that, and otherwise says
    // that nothing reads as a number.
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.text) + " step " + std::to_string(c.step));
        LoggerWizardState w = make(c.text);
        // Set before the steps are walked, since the hints judge the cells by this choice.
        w.SetDecimalSeparator(c.decimal);
        w.ArriveAtStep(2);
        w.ArriveAtStep(3);
        w.ChooseColumn(3, 0);
        w.ArriveAtStep(4);
        EXPECT_TRUE(w.DecimalSeparatorHint(5).isEmpty()); // no value column yet
        w.ChooseColumn(4, 1);
        w.ArriveAtStep(5);
        w.ChooseColumn(5, 2);
        // Step 4 judges the time column and step 5 the value column.
        const QString hint = w.DecimalSeparatorHint(c.step);
        if (c.says)
            EXPECT_TRUE(hint.contains(QLatin1String(c.says))) << hint.toStdString();
        else
            EXPECT_TRUE(hint.isEmpty()) << hint.toStdString();
        EXPECT_TRUE(w.CanGoNext(5)); // a hint, not a barrier
    }
}

TEST_F(LoggerWizard, HeaderBelowTheStartRowIsNoInvalidLine)
{
    LoggerWizardState w = make("date\ttime\tlevel\n05/03/2024\t12:00\t1\n05/03/2024\t12:01\t2\n");
    w.S.RowText = QStringLiteral("2");
    walk(w, 0, 1, 2);
    QString error;
    ASSERT_TRUE(w.ImportNow(error));
    EXPECT_EQ(w.ResultList.size(), 2u);
    EXPECT_EQ(w.InvalidLinesCount(), 0);
}

// Builds tab-separated rows of date, time and value from 12:00:00 on. With 30 s between rows, row
// 3 has s = 90 and reads 12:01:30. The date is fixed, so the last row has to stay before midnight,
// that is less than 12 hours after the first. Values are written with two decimals, so a finer
// increment would be rounded.
QByteArray series(int count, int secondsApart, double first, double increment)
{
    QByteArray text;
    for (int i = 0; i < count; ++i) {
        const int s = i * secondsApart;
        text += QStringLiteral("05/03/2024\t%1:%2:%3\t%4\n")
                    .arg(12 + s / 3600)
                    .arg(s / 60 % 60, 2, 10, QLatin1Char('0'))
                    .arg(s % 60, 2, 10, QLatin1Char('0'))
                    .arg(first + i * increment, 0, 'f', 2)
                    .toLatin1();
    }
    return text;
}

TEST_F(LoggerWizard, Thinning)
{
    // The input is eleven rows, 30 s and 0.01 apart. With a step of 45 s the row at 30 is dropped
    // and 60 is kept; 90 is again just 30 s after the last kept one, so the result is the same as
    // for 60. With t=0 at 12:01:15 the rows at 0, 30 and 60 s fall before it, and of the remaining
    // eight four are kept and four filtered.
    struct Case {
        bool byTime, byData;
        const char *step;
        const char *t0;
        std::vector<double> kept; // seconds after t=0
        int filtered;
    } cases[] = {
        {false, false, "", "12:00:00", {0, 30, 60, 90, 120, 150, 180, 210, 240, 270, 300}, 0},
        // kept when 60 s after the last kept sample
        {true, false, "60", "12:00:00", {0, 60, 120, 180, 240, 300}, 5},
        {true, false, "45", "12:00:00", {0, 60, 120, 180, 240, 300}, 5},
        // 0.01 per sample: kept once the drift from the last kept value adds up to 0.05
        {false, true, "0.05", "12:00:00", {0, 150, 300}, 8},
        // rows before t=0 are neither kept nor counted; the first after it always is
        {true, false, "60", "12:01:15", {15, 75, 135, 195}, 4},
    };
    for (const Case &c : cases) {
        LoggerWizardState w = make(series(11, 30, 1.0, 0.01));
        walk(w, 0, 1, 2);
        // The three rules exclude each other, so exactly one flag is set for each case.
        w.S.AllData = !c.byTime && !c.byData;
        w.S.TimeChange = c.byTime;
        w.S.DataChange = c.byData;
        (c.byTime ? w.S.DeltaTime : w.S.DeltaData) = QString::fromLatin1(c.step);
        // Set after walk, because step 6 has just put the first row's time here.
        w.S.T0Time = QString::fromLatin1(c.t0);
        QString error;
        SCOPED_TRACE(std::string(c.step) + " " + c.t0);
        ASSERT_TRUE(w.ImportNow(error));
        EXPECT_EQ(seconds(w), c.kept);
        EXPECT_EQ(w.FilteredLinesCount(), c.filtered);
        EXPECT_EQ(w.InvalidLinesCount(), 0);
    }
}

TEST_F(LoggerWizard, ImportButtonRule)
{
    LoggerWizardState w = make(series(3, 30, 1, 0));
    walk(w, 0, 1, 2);
    EXPECT_TRUE(w.ImportAllowed());
    // The date is read as dd/mm/yyyy, so 05/13/2024 has month 13 and is refused. The step has to
    // be a number above zero, and 0.5 will do, but it counts only when thinning by time is on: the
    // rows without thinning pass with an empty step.
    struct Case {
        const char *date, *time;
        bool byTime;
        const char *step;
        bool allowed;
    } cases[] = {
        {"05/03/2024", "12:00", false, "", true},  {"05/13/2024", "12:00", false, "", false},
        {"05/03/2024", "25:00", false, "", false}, {"05/03/2024", "12:00", true, "60", true},
        {"05/03/2024", "12:00", true, "0", false}, {"05/03/2024", "12:00", true, "-1", false},
        {"05/03/2024", "12:00", true, "x", false}, {"05/03/2024", "12:00", true, "0.5", true},
    };
    for (const Case &c : cases) {
        w.S.T0Date = QString::fromLatin1(c.date);
        w.S.T0Time = QString::fromLatin1(c.time);
        // AllData and TimeChange are kept opposite, as a pair of radio buttons would be.
        w.S.AllData = !c.byTime;
        w.S.TimeChange = c.byTime;
        w.S.DeltaTime = QString::fromLatin1(c.step);
        EXPECT_EQ(w.ImportAllowed(), c.allowed) << c.date << " " << c.time << " " << c.step;
    }
}

TEST_F(LoggerWizard, StepSixTakesTZeroFromTheFirstRowOnlyOnce)
{
    LoggerWizardState w = make(series(3, 30, 1, 0));
    walk(w, 0, 1, 2);
    EXPECT_EQ(w.S.T0Time, QStringLiteral("12:00:00"));
    // Stands for a t=0 typed by the user. Going back a step and forward again must not replace it
    // with the first row's 12:00:00.
    w.S.T0Time = QStringLiteral("12:00:30");
    w.ArriveAtStep(5);
    w.ArriveAtStep(6);
    EXPECT_EQ(w.S.T0Time, QStringLiteral("12:00:30"));
}

TEST_F(LoggerWizard, PresetsRoundTripInTableOrder)
{
    LoggerWizardState w = make(series(3, 30, 1, 0));
    w.UnitCount = 6;
    w.S.RowText = QStringLiteral("3");
    // Tab is off here while a new state has it on, so a value that was not stored and read back
    // would show.
    w.S.Delimiters = {false, true, false, true, true, QStringLiteral("||"), false};
    w.S.DateCol = 2;
    w.S.TimeCol = 0;
    w.S.DataCol = 1;
    // The setters are used for these three because they also change the internal format, which is
    // checked after loading. Sequence 4 is day, year, month, separator 2 is "-" and decimal
    // separator 1 is ",".
    w.SetDateSequence(4);
    w.SetDateSeparator(2);
    w.SetDecimalSeparator(1);
    w.S.DataUnit = 3;
    w.S.DataDatum = 1;
    w.S.T0Date = QStringLiteral("05/03/2024");
    w.S.T0Time = QStringLiteral("12:00:00");
    w.S.AllData = false;
    w.S.TimeChange = true;
    w.S.DeltaTime = QStringLiteral("60");
    w.S.DeltaData = QStringLiteral("0,05");
    w.SaveSettings(QStringLiteral("Well 7"));
    w.SaveSettings(QStringLiteral("Second"));

    // A second state on the same directory shares nothing with the first but the ini file, so what
    // it shows has been through the file.
    LoggerWizardState r(user, 2024, dir.path() + u'/');
    r.UnitCount = 6;
    // Names come in the order of saving; sorted, "Second" would be first.
    EXPECT_EQ(r.PresetNames(), (QStringList{"Well 7", "Second"}));
    // Set by hand so that the next check shows loading a preset takes it back.
    r.ImportEnabled = true;
    r.LoadSettings(QStringLiteral("Well 7"));
    EXPECT_FALSE(r.ImportEnabled);
    EXPECT_EQ(r.S.RowText, w.S.RowText);
    EXPECT_EQ(r.S.Delimiters, w.S.Delimiters);
    EXPECT_EQ(std::make_tuple(r.S.DateCol, r.S.TimeCol, r.S.DataCol), std::make_tuple(2, 0, 1));
    EXPECT_EQ(std::make_tuple(r.S.DateSequence, r.S.DateSeparator, r.S.DecimalSeparator), std::make_tuple(4, 2, 1));
    // The "/" in the pattern is a placeholder; the character used between the parts is
    // DateSeparator, here "-".
    EXPECT_EQ(r.InternalFormat().ShortDateFormat, QStringLiteral("D/Y/M"));
    EXPECT_EQ(r.InternalFormat().DateSeparator, u'-');
    EXPECT_EQ(r.InternalFormat().DecimalSeparator, u',');
    EXPECT_EQ(std::make_tuple(r.S.DataUnit, r.S.DataDatum), std::make_tuple(3, 1));
    EXPECT_EQ(r.S.T0Date, w.S.T0Date);
    EXPECT_EQ(r.S.T0Time, w.S.T0Time);
    EXPECT_EQ(std::make_tuple(r.S.AllData, r.S.TimeChange, r.S.DataChange), std::make_tuple(false, true, false));
    EXPECT_EQ(r.S.DeltaTime, w.S.DeltaTime);
    EXPECT_EQ(r.S.DeltaData, w.S.DeltaData);

    const IniFile ini(r.GetSettingsFileName());
    // The order of the keys in the file is part of what is checked, so a new setting has to be
    // added to this list at its place.
    EXPECT_EQ(
        ini.ReadSection(QStringLiteral("Well 7")),
        (QStringList{"RowStart",   "Tab",        "Semicolon",  "Comma",        "Space",         "Others",
                     "OtherText",  "OneDel",     "DateColumn", "DateSequence", "DateSeparator", "DecimalSeparator",
                     "TimeColumn", "DataColumn", "DataUnit",   "DataDatum",    "T0Date",        "T0Time",
                     "AllData",    "TimeChange", "DeltaTime",  "DataChange",   "DeltaData"}));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Well 7"), QStringLiteral("Semicolon"), {}), QStringLiteral("1"));

    // Deleting one preset must leave the other in the file.
    r.DeleteSettings(QStringLiteral("Well 7"));
    EXPECT_EQ(r.PresetNames(), QStringList{"Second"});
}

TEST_F(LoggerWizard, OlderAndPartialPresets)
{
    {
        // The braces end the life of this object, after UpdateFile has written the keys, before
        // any state reads the file.
        IniFile ini(dir.filePath(QStringLiteral("logwiz.ini")));
        // This section has both the older single key and the newer ones with other values, so the
        // result shows which of them wins.
        ini.WriteInteger(QStringLiteral("Old"), QStringLiteral("DateFormat"), 4);
        ini.WriteInteger(QStringLiteral("Old"), QStringLiteral("DateSequence"), 0);
        ini.WriteInteger(QStringLiteral("Old"), QStringLiteral("DecimalSeparator"), 1);
        ini.WriteInteger(QStringLiteral("Odd"), QStringLiteral("DateFormat"), 9);
        ini.WriteInteger(QStringLiteral("Odd"), QStringLiteral("DateSequence"), 17); // outside its list
        ini.WriteInteger(QStringLiteral("Odd"), QStringLiteral("DataChange"), 0);
        // A rule that is on followed by one stored as 0: reading the 0 must not bring AllData
        // back.
        ini.WriteInteger(QStringLiteral("Radio"), QStringLiteral("TimeChange"), 1);
        ini.WriteInteger(QStringLiteral("Radio"), QStringLiteral("DataChange"), 0);
        ini.WriteInteger(QStringLiteral("Cols"), QStringLiteral("DateColumn"), 57);
        ini.WriteInteger(QStringLiteral("Cols"), QStringLiteral("TimeColumn"), -9);
        ini.UpdateFile();
    }
    LoggerWizardState w = make(series(3, 30, 1, 0));
    w.LoadSettings(QStringLiteral("Old"));
    // "Day Month Year" with "."; the newer keys are not read.
    EXPECT_EQ(std::make_tuple(w.S.DateSequence, w.S.DateSeparator, w.S.DecimalSeparator), std::make_tuple(2, 1, 0));
    EXPECT_TRUE(w.S.Delimiters.Tab); // missing keys leave the controls as they are
    EXPECT_EQ(w.S.RowText, QStringLiteral("1"));

    // Sequence 3 differs from the 2 that "Old" has just set, so the check below proves that the
    // values 9 and 17 changed nothing.
    w.SetDateSequence(3);
    w.LoadSettings(QStringLiteral("Odd"));
    EXPECT_EQ(w.S.DateSequence, 3);
    EXPECT_TRUE(w.S.AllData);
    // A stored 0 selects no rule, so AllData from before stays on.
    EXPECT_FALSE(w.S.DataChange);

    w.LoadSettings(QStringLiteral("Radio"));
    EXPECT_EQ(std::make_tuple(w.S.AllData, w.S.TimeChange, w.S.DataChange), std::make_tuple(false, true, false));

    // Columns that the split does not have are dropped on arrival, not labelled.
    w.LoadSettings(QStringLiteral("Cols"));
    // A negative column becomes -1, no choice, already on loading. The 57 can be judged only once
    // the number of columns is known, which is 3 here, and is dropped on arrival at step 3.
    EXPECT_EQ(w.S.TimeCol, -1);
    w.ArriveAtStep(2);
    w.ArriveAtStep(3);
    EXPECT_EQ(w.S.DateCol, -1);
    EXPECT_FALSE(w.CanGoNext(3));
}

TEST_F(LoggerWizard, ImportUsesTheSplitThatStepFiveSaw)
{
    LoggerWizardState w = make(series(3, 30, 1, 0));
    walk(w, 0, 1, 2);
    // Back on step 2 a delimiter changes, and Import is pressed there.
    w.S.Delimiters.Tab = false;
    // The rows hold no comma, so the new split has one column and the chosen columns 1 and 2 do
    // not exist in it. Three samples can come out only if the import keeps to the tab split.
    w.S.Delimiters.Comma = true;
    w.ArriveAtStep(2);
    QString error;
    ASSERT_TRUE(w.ImportNow(error));
    EXPECT_EQ(w.ResultList.size(), 3u);
}

TEST_F(LoggerWizard, TOCLabel)
{
    // The index picks the number: 0 gives zero, 1 the first value and 2 the second. Two decimals
    // are written with the separator of the format passed in, and the unit text is appended as
    // given.
    EXPECT_EQ(LoggerWizardState::TOCLabel(0, 133.5, 2, QStringLiteral("m"), user), QStringLiteral("TOC = 0.00 m"));
    EXPECT_EQ(LoggerWizardState::TOCLabel(1, 133.5, 2, QStringLiteral("m"), user), QStringLiteral("TOC = 133.50 m"));
    TFormatSettings comma = user;
    comma.DecimalSeparator = u',';
    EXPECT_EQ(LoggerWizardState::TOCLabel(2, 133.5, 2, QStringLiteral("ft"), comma), QStringLiteral("TOC = 2,00 ft"));
    // No selection gives a null string, which isNull tells apart from an empty text.
    EXPECT_TRUE(LoggerWizardState::TOCLabel(-1, 1, 2, QStringLiteral("m"), user).isNull());
}

TEST_F(LoggerWizard, HostileLines)
{
    // One line of 10 MB of delimiters, then a good line: the preview holds
    // a bounded part, and the import reads both.
    QByteArray text = QByteArray(10 * 1024 * 1024, '\t') + "\n05/03/2024\t12:00\t1.5\n";
    LoggerWizardState w = make(text);
    EXPECT_LE(w.Preview().Lines[0].size(), w.Preview().MaxLineLength);
    // With OneDel off each tab starts a new column, so this line would ask for over ten million;
    // the split stops at kMaxColumns.
    w.S.Delimiters.OneDel = false;
    w.ArriveAtStep(2);
    EXPECT_EQ(w.ColumnCount(), LoggerWizardState::kMaxColumns);
    walk(w, 0, 1, 2);
    // The first row consists of tabs and has no date for step 6 to take, so t=0 is given here.
    // Without it the good line could not be placed in time.
    w.S.T0Date = QStringLiteral("05/03/2024");
    w.S.T0Time = QStringLiteral("12:00");
    QString error;
    ASSERT_TRUE(w.ImportNow(error));
    EXPECT_EQ(w.ResultList.size(), 1u);
    // The line of tabs counts as one invalid line, however many cells it has.
    EXPECT_EQ(w.InvalidLinesCount(), 1);
}

TEST_F(LoggerWizard, ImportCanBeCancelled)
{
    QByteArray text;
    // About 1.5 MB of rows, so that the import reports progress before it has finished.
    for (int i = 0; i < 70000; ++i)
        text += "05/03/2024\t12:00\t1.5\n";
    LoggerWizardState w = make(text);
    walk(w, 0, 1, 2);
    QString error;
    bool cancelled = false;
    // A callback that returns false stops the import. ImportNow returns false for errors too, so
    // the flag is what tells a cancelled import from a failed one.
    EXPECT_FALSE(w.ImportNow(
        error, [](qint64, qint64) { return false; }, &cancelled));
    EXPECT_TRUE(cancelled);
    // Samples read before the stop are not left behind.
    EXPECT_TRUE(w.ResultList.empty());
}

} // namespace
} // namespace brv
