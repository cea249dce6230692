// The report user fields on the preview: which text each field shows on the
// page last drawn, the hit test under the mouse, the selection and the drag
// of a field to a new place, and the frames the preview draws around them.
// Everything works in page units; the preview turns pixels into page points
// (ReportDeviceToPage) and repaints what InvalidateReportRect names.
#include "views/reports/report_view.h"

#include "model/analysis.h"
#include "model/data_correction.h"
#include "model/datalist.h"
#include "model/project.h"
#include "model/pumptest.h"
#include "foundation/settings/settings.h"
#include "foundation/settings/user_field.h"
#include "platform/color.h"

#include <array>
#include <vector>

namespace brv {

namespace {

// The fields in the order of their owning list.
std::array<TUserField *, 4> allFields() { return {TestField, DischargeField, WaterlevelField, AnalysisField}; }

// The page header's font at the report font size, as the pages write the
// user fields with it.
TStreamFont pageFont(const TPageHeader &Header)
{
    TStreamFont font = Header.DefaultFont();
    font.SetSize(Preferences().Fontsize);
    return font;
}

} // namespace

void TReportView::InvalidateReportRect(const QRect &R) const
{
    if (OnInvalidateReportRect && !R.isEmpty())
        OnInvalidateReportRect(R);
}

QString TReportView::GetUserFieldText(const TUserField *Field) const
{
    if (!Field || !FProject)
        return QString();
    TTest *active = FProject->ActiveTest();
    if (Field == TestField)
        return active ? active->StrUser() : QString();
    if (Field == DischargeField) {
        const auto *pt = dynamic_cast<const TPumptest *>(active);
        return pt ? pt->GetDischargeUserTest() : QString();
    }
    if (Field == WaterlevelField) {
        const auto *list = dynamic_cast<const TDatalist *>(LastItemDisplayed);
        return list ? list->StrUser() : QString();
    }
    if (Field == AnalysisField) {
        const auto *a = dynamic_cast<const TAnalysis *>(LastItemDisplayed);
        return a ? a->StrUser() : QString();
    }
    return QString();
}

TUserField *TReportView::GetSelectedUserField() const
{
    for (TUserField *f : allFields())
        if (f && f->Selected())
            return f;
    return nullptr;
}

void TReportView::UnselectUserFields()
{
    for (TUserField *f : allFields())
        if (f)
            f->SetSelected(false);
}

QRect TReportView::UserFieldRect(Canvas &ACanvas, const TUserField *Field)
{
    if (!Field)
        return QRect(0, 0, 0, 0);
    // The texts are those of the page on the sheet, so its test is the
    // active one while they are read.
    const ActiveTestScope scope(FProject, LastItemDisplayed);
    const TStreamFont font = pageFont(fPageHeader);
    font.SetCanvasFont(&ACanvas);
    return Field->GetDrawRect(&ACanvas, GetUserFieldText(Field), font);
}

TUserField *TReportView::HitTestUserFields(Canvas &ACanvas, QPoint P)
{
    const TUserField *before = GetSelectedUserField();
    TUserField *hit = nullptr;
    for (TUserField *f : allFields()) {
        if (!f)
            continue;
        const QRect r = UserFieldRect(ACanvas, f);
        if (!r.contains(P))
            continue;
        f->SetSelected(true);
        if (f != before)
            InvalidateReportRect(r);
        DraggingSourceRect = r;
        hit = f;
    }
    return hit;
}

bool TReportView::UserFieldMouseMove(Canvas &ACanvas, QPoint P)
{
    if (!FProject)
        return false;
    if (DraggingField) {
        // The outline is drawn by the preview's paint: the old place and
        // the new one are repainted.
        InvalidateReportRect(DraggingRect);
        DraggingRect = DraggingSourceRect.translated(P - DraggingSource);
        InvalidateReportRect(DraggingRect);
        return DraggedUserField != nullptr;
    }
    if (TUserField *selected = GetSelectedUserField()) {
        const QRect r = UserFieldRect(ACanvas, selected);
        if (!r.contains(P)) {
            selected->SetSelected(false);
            InvalidateReportRect(r);
        }
    }
    DraggedUserField = HitTestUserFields(ACanvas, P);
    return DraggedUserField != nullptr;
}

bool TReportView::UserFieldMouseDown(QPoint P)
{
    DraggingField = DraggedUserField != nullptr;
    if (!DraggingField)
        return false;
    DraggingSource = P;
    DraggingRect = DraggingSourceRect;
    InvalidateReportRect(DraggingRect);
    return true;
}

TUserField *TReportView::UserFieldMouseUp(QPoint P)
{
    if (!DraggingField)
        return nullptr;
    DraggingField = false;
    TUserField *f = DraggedUserField;
    InvalidateReportRect(DraggingRect);
    if (!f)
        return nullptr;
    // Page units to whole millimetres, cut towards zero: a drag shorter
    // than a millimetre leaves the field where it was.
    f->SetX(f->X() - (DraggingSource.x() - P.x()) / 10);
    f->SetY(f->Y() - (DraggingSource.y() - P.y()) / 10);
    return f;
}

void TReportView::DrawUserFieldSelections(const TObject *AObject, Canvas &ACanvas)
{
    if (!FProject || !AObject)
        return;
    const ActiveTestScope scope(FProject, AObject);
    TTest *active = FProject->ActiveTest();
    const bool analysis = dynamic_cast<const TAnalysis *>(AObject) != nullptr;
    const bool list = dynamic_cast<const TDatalist *>(AObject) != nullptr;
    const bool summary = active && AObject == active->AnalysisList();
    const bool correction = dynamic_cast<const TDataCorrection *>(AObject) != nullptr;
    if (!analysis && !list && !summary && !correction)
        return;
    std::vector<TUserField *> shown{TestField};
    if (dynamic_cast<const TPumptest *>(active))
        shown.push_back(DischargeField);
    if (analysis)
        shown.push_back(AnalysisField);
    if (list)
        shown.push_back(WaterlevelField);
    const CanvasFont saved = ACanvas.font();
    const TStreamFont font = pageFont(fPageHeader);
    font.SetCanvasFont(&ACanvas);
    for (TUserField *f : shown)
        if (f)
            f->DrawSelected(&ACanvas, GetUserFieldText(f), font);
    ACanvas.setFont(saved);
}

void TReportView::DrawDraggingOutline(Canvas &ACanvas) const
{
    if (!DraggingField)
        return;
    const CanvasPen savedPen = ACanvas.pen();
    const CanvasBrush savedBrush = ACanvas.brush();
    ACanvas.setPen(CanvasPen{static_cast<CanvasColor>(clBlue), 2, PenStyle::Solid, PenMode::Copy});
    ACanvas.brush().style = BrushStyle::Clear;
    ACanvas.rectangle(DraggingRect.left(), DraggingRect.top(), DraggingRect.x() + DraggingRect.width(),
                      DraggingRect.y() + DraggingRect.height());
    ACanvas.setPen(savedPen);
    ACanvas.setBrush(savedBrush);
}

QPoint TReportView::ReportDeviceToPage(const Canvas &ACanvas, QPoint Device)
{
    // The scroll box moves the whole sheet, so the sheet's mapping carries
    // no scroll offset and its pixels map straight to page points.
    return ACanvas.dpToLp(Device);
}

QRect TReportView::ReportPageToDevice(const Canvas &ACanvas, const QRect &R)
{
    const QPoint a = ACanvas.lpToDp(R.topLeft());
    const QPoint b = ACanvas.lpToDp(QPoint(R.x() + R.width(), R.y() + R.height()));
    return QRect(a, b).normalized();
}

} // namespace brv
