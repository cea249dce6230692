#pragma once
// The inspector beside the analysis chart: a bar of collapsible panels, each
// a list of captioned items that show and edit one property (a text, a
// number, a check, a choice from a list, a font, a colour) or act as a
// button. Panels and items
// are told apart by tags; an item may carry an object (a method, a method
// parameter, an analysis). The inspector holds no data of its own: the main
// window fills it and receives every commit through the signals.
#include "foundation/persist/stream_font.h"
#include "platform/color.h"

#include <QStringList>
#include <QTreeWidget>

#include <functional>
#include <optional>

class QWidget;

namespace brv {

class TAnalysisInspector : public QTreeWidget {
    Q_OBJECT
public:
    enum Kind { ikText, ikCheck, ikList, ikSpin, ikButton, ikFont, ikColor };

    explicit TAnalysisInspector(QWidget *parent = nullptr);

    /// A panel (open) at position (-1: at the end).
    QTreeWidgetItem *AddPanel(int Tag, const QString &Caption, int Position = -1);
    QTreeWidgetItem *Panel(int Tag) const;
    int PanelTag(const QTreeWidgetItem *Panel) const;
    /// Removes every panel whose tag is above Tag.
    void RemovePanelsAbove(int Tag);
    void SetPanelVisible(int Tag, bool Visible);
    void SetPanelCaption(int Tag, const QString &Caption);

    /// Result panels read like a small table: a narrow caption column of
    /// their own, rows of a fixed height and black grid lines on the window
    /// colour. The caption column widens to its longest caption.
    static constexpr int kResultCaptionWidth = 70;
    static constexpr int kResultItemHeight = 20;
    void SetResultStyle(int PanelTag, int CaptionWidth = kResultCaptionWidth);
    /// The caption width of a result panel; 0 for a panel in the shared columns.
    int CaptionWidth(int PanelTag) const;
    /// Where the value of an item of a result panel starts (viewport x).
    int ValueLeft(const QTreeWidgetItem *Item) const;

    QTreeWidgetItem *AddText(int PanelTag, int Tag, const QString &Caption, void *Object = nullptr);
    QTreeWidgetItem *AddCheck(int PanelTag, int Tag, const QString &Caption, void *Object = nullptr);
    QTreeWidgetItem *AddList(int PanelTag, int Tag, const QString &Caption, const QStringList &Values,
                             void *Object = nullptr);
    QTreeWidgetItem *AddSpin(int PanelTag, int Tag, const QString &Caption, int Minimum, int Maximum);
    /// The whole numbers a text item takes (a spin item has its own range).
    void SetRange(int PanelTag, int Tag, int Minimum, int Maximum);
    /// Value brought into the range of the item; unchanged for an item
    /// without a range.
    int Bounded(int PanelTag, int Tag, int Value) const;
    /// A font item: the font's name and size beside the caption; the button
    /// there asks for another font through FontDialog and commits it.
    QTreeWidgetItem *AddFont(int PanelTag, int Tag, const QString &Caption);
    /// A colour item: a swatch beside the caption; the button there asks for
    /// another colour through ColorDialog and commits it.
    QTreeWidgetItem *AddColor(int PanelTag, int Tag, const QString &Caption);
    /// A button item: the caption across both columns, a click reports it.
    QTreeWidgetItem *AddButton(int PanelTag, int Tag, const QString &Caption, void *Object = nullptr);

    QTreeWidgetItem *Item(int PanelTag, int Tag) const;
    /// The first item of any panel with a tag above MinPanelTag carrying Object.
    QList<QTreeWidgetItem *> ItemsOf(const void *Object, int MinPanelTag = 5) const;
    void *ObjectOf(const QTreeWidgetItem *Item) const;
    int TagOf(const QTreeWidgetItem *Item) const;

    // Values shown; none of them reports a commit.
    void SetText(int PanelTag, int Tag, const QString &Text);
    void SetText(QTreeWidgetItem *Item, const QString &Text);
    QString Text(int PanelTag, int Tag) const;
    void SetChecked(int PanelTag, int Tag, bool Checked);
    bool Checked(int PanelTag, int Tag) const;
    void SetFontValue(int PanelTag, int Tag, const TStreamFont &Font);
    TStreamFont FontValue(int PanelTag, int Tag) const;
    void SetColorValue(int PanelTag, int Tag, TColor Color);
    TColor ColorValue(int PanelTag, int Tag) const;
    void SetCaption(int PanelTag, int Tag, const QString &Caption);
    void SetItemVisible(int PanelTag, int Tag, bool Visible);
    bool ItemVisible(int PanelTag, int Tag) const;
    /// The pressed button of a panel (one at a time); null for none.
    void SetPressed(QTreeWidgetItem *Item);
    QTreeWidgetItem *Pressed(int PanelTag) const;

    /// Commits a value as the user would (tests, and the editors below).
    void Commit(QTreeWidgetItem *Item);
    void Click(QTreeWidgetItem *Item);
    /// Asks for a new value of a font or colour item as its button does.
    void ChooseValue(QTreeWidgetItem *Item);

    /// Ask for a font or a colour; empty when the user cancels. They run the
    /// platform dialogs until replaced (tests replace them).
    std::function<std::optional<TStreamFont>(const TStreamFont &Start)> FontDialog;
    std::function<std::optional<TColor>(TColor Start)> ColorDialog;

signals:
    /// A value was committed: Text is the text of a text, list or spin item,
    /// "1"/"0" for a check.
    void EditUpdate(int PanelTag, int Tag, void *Object, const QString &Text);
    void ButtonClick(int PanelTag, int Tag, void *Object);

protected:
    void drawRow(QPainter *Painter, const QStyleOptionViewItem &Option, const QModelIndex &Index) const override;

private:
    friend class TInspectorDelegate;
    bool inResultPanel(const QModelIndex &Index) const;
    int valueLeft(const QModelIndex &Index) const;
    void setValueWidget(QTreeWidgetItem *Item, QWidget *W);
    void fitCaption(QTreeWidgetItem *Item);
    QTreeWidgetItem *addItem(int PanelTag, int Tag, const QString &Caption, Kind K, void *Object);
    Kind kindOf(const QTreeWidgetItem *Item) const;
    QTreeWidgetItem *addChooser(int PanelTag, int Tag, const QString &Caption, Kind K);
    void showValue(QTreeWidgetItem *Item);
    bool m_filling = false;
};

} // namespace brv
