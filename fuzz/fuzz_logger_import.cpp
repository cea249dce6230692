// The logger import: the input is a logger export; the first input byte
// chooses the delimiters and whether empty tokens are dropped, the second
// the date sequence. The preview, the split and the whole import must never
// throw or crash, whatever the bytes.
#include "fuzz/fuzz_common.h"

#include "model/logger_wizard_state.h"

using namespace brv;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 2)
        return 0;
    const QString path = fuzz::writeInput("input.lev", data + 2, size - 2);
    LoggerWizardState w(TFormatSettings(), 2024, fuzz::scratch().path() + u'/');
    w.FileName = path;
    TLoggerDelimiters &d = w.S.Delimiters;
    d.Tab = data[0] & 1;
    d.Semicolon = data[0] & 2;
    d.Comma = data[0] & 4;
    d.Space = data[0] & 8;
    d.Others = data[0] & 16;
    d.OtherText = QStringLiteral("||");
    d.OneDel = data[0] & 32;
    w.SetDateSequence(data[1] % kDateSequenceCount);
    QString error;
    if (!w.LoadPreview(error))
        return 0;
    w.ArriveAtStep(2);
    w.ArriveAtStep(3);
    w.ChooseColumn(3, 0);
    w.ArriveAtStep(4);
    w.ChooseColumn(4, 1);
    w.ArriveAtStep(5);
    w.ChooseColumn(5, 2);
    for (int row = 0; row < w.RowCount() && row < 60; ++row)
        for (int col = 0; col < 3; ++col)
            (void)w.IsMarked(5, row, col);
    w.ArriveAtStep(6);
    w.S.T0Date = QStringLiteral("01/01/1900");
    w.S.T0Time = QStringLiteral("0:00");
    w.S.AllData = false;
    w.S.DataChange = data[0] & 64;
    w.S.TimeChange = !w.S.DataChange;
    w.S.DeltaData = w.S.DeltaTime = QStringLiteral("0.5");
    w.ImportNow(error);
    return 0;
}
