#pragma once
// User-defined dimensionless type curves drawn on an analysis chart: a
// catalogue method, this curve's own values of the method's dimensionless
// parameters, and the look of the curve and its label.
#include "foundation/persist/object_list.h"
#include "foundation/persist/stream_font.h"
#include "platform/canvas.h"
#include "platform/color.h"
#include "solutions/method.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace brv {

enum TLblTypecuveVertPos : std::uint8_t { vpAbove, vpOn, vpBelow };

/// Callback fired after a curve's settings were applied.
using TNotifyEvent = std::function<void(TObject *Sender)>;

class TTypecurve;

/// What the type-curve properties dialog shows and hands back.
struct TTypecurveDialogState {
    /// Offers only Method (a slug-test curve's own method) instead of the
    /// pumping-test catalogue.
    bool ForSlugtest = false;
    TMethod *Method = nullptr; // the selected model entry
    TStreamFont Font;
    int LineWidth = 3;
    TColor Color = clBlack;
    QString Name;
    QString LabelPosText;
    int LabelVertPosIndex = 0;
    int LineStyleIndex = 0;
    /// Column 1 of the parameter grid, rows 1, 2, ...
    QStringList ParamTexts;
};

/// Runs the dialog modally on state; Apply calls apply(state) while the
/// dialog stays open. True for OK. The user interface installs it in
/// SolutionDialogs.
using TTypecurveDialogRunner =
    std::function<bool(TTypecurveDialogState &state, const std::function<void(const TTypecurveDialogState &)> &apply)>;

class TTypecurve : public TObject {
public:
    BRV_STREAM_CLASS(TTypecurve)
    /// Width 3, black, solid, label above at tD = 1000, the first
    /// pumping-test method, no dimensionless parameters.
    TTypecurve();
    explicit TTypecurve(TBare) {}
    ~TTypecurve() override;

    /// Takes the dialog's settings. A parameter cell that is not a number
    /// refuses the whole set (false), leaving the curve as it was.
    virtual bool ApplyDialogSettings(const TTypecurveDialogState &State);
    virtual void Read(BinaryStream &S);
    virtual void Write(BinaryStream &S) const;
    /// Shows the properties dialog; true when it was closed with OK.
    virtual bool Edit(TNotifyEvent RefreshGraph);
    /// The method's dimensionless drawdown with this curve's values; 0
    /// without a method.
    virtual double Drawdown(double TD, const TMethodContext &Context) const;
    double Drawdown(double TD) const { return Drawdown(TD, TMethodContext{}); }

    int LineWidth() const { return FLineWidth; }
    void SetLineWidth(int v) { FLineWidth = v; }
    const QString &Name() const { return FName; }
    void SetName(const QString &v) { FName = v; }
    TColor Color() const { return FColor; }
    void SetColor(TColor v) { FColor = v; }
    PenStyle LineStyle() const { return FLineStyle; }
    void SetLineStyle(PenStyle v) { FLineStyle = v; }
    double LabelHorzPos() const { return FLabelHorzPos; }
    void SetLabelHorzPos(double v) { FLabelHorzPos = v; }
    TLblTypecuveVertPos LabelVertPos() const { return FLabelVertPos; }
    void SetLabelVertPos(TLblTypecuveVertPos v) { FLabelVertPos = v; }

    TMethod *Method = nullptr;
    std::unique_ptr<TObjectListOf<TDimLessParam>> DimLessParams;
    /// Opaque link of the main window's inspector; not stored.
    void *Item = nullptr;
    std::unique_ptr<TStreamFont> Font;

protected:
    /// The catalogue this curve's methods come from.
    virtual TObjectListOf<TMethod> *Catalogue() const;
    /// Whether the font is stored in the short-string form of old files.
    virtual bool ReadsShortStringFont() const;
    /// What the dialog starts with.
    virtual TTypecurveDialogState DialogState() const;
    /// The model entry the dialog selects: Method, or the first entry when
    /// Method is null.
    virtual TMethod *DialogMethod() const;

private:
    int FLineWidth = 0;
    QString FName;
    TColor FColor = clBlack;
    PenStyle FLineStyle = PenStyle::Solid;
    double FLabelHorzPos = 0;
    TLblTypecuveVertPos FLabelVertPos = vpAbove;
    TNotifyEvent FOnRefreshGraph;
};

class TSlugTypecurve : public TTypecurve {
public:
    BRV_STREAM_CLASS(TSlugTypecurve)
    TSlugTypecurve();
    explicit TSlugTypecurve(TBare) : TTypecurve(Bare) {}

protected:
    TObjectListOf<TMethod> *Catalogue() const override;
    bool ReadsShortStringFont() const override { return false; }
    TTypecurveDialogState DialogState() const override;
    /// The dialog offers only this curve's own method, or the first
    /// slug-test method for a curve without one: there is no other to
    /// choose, so OK must not swap it.
    TMethod *DialogMethod() const override;
};

class TTypecurveList : public TObjectListOf<TTypecurve> {
public:
    using TObjectListOf<TTypecurve>::TObjectListOf;
    QString ClassName() const override { return QStringLiteral("TTypecurveList"); }

    const TNotifyEvent &OnAddTypecurve() const { return FOnAddTypecurve; }
    void SetOnAddTypecurve(TNotifyEvent v) { FOnAddTypecurve = std::move(v); }

    /// Adds Sender when it is a curve not yet in the list, then tells
    /// OnAddTypecurve.
    virtual void DoAddTypecurve(TObject *Sender);
    /// Creates a curve and lets the user edit it. Returns it when the user
    /// confirmed or had applied it (it is in the list then); else null.
    virtual TTypecurve *AddTypecurve(bool ForSlugtest, TNotifyEvent RefreshGraph);

private:
    TNotifyEvent FOnAddTypecurve;
};

} // namespace brv
