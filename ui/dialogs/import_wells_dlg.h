#pragma once
// "Import Wells": the table of a well file with a check box per data row,
// the header-row switch, and the mapping of columns to well fields with a
// length unit per field. The reading and the creation of the wells are in
// model/well_import.*.
#include "model/well_import.h"

#include <QAbstractTableModel>
#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class QTableView;
class QTableWidget;

namespace brv {

/// The well table: column letters in the header, row numbers of the data
/// rows, a check box in the first column of each data row; the header row
/// (when the first row holds headers) is shown in bold without a box.
class WellTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit WellTableModel(QObject *parent = nullptr) : QAbstractTableModel(parent) {}
    void SetTable(TWellTable table);
    const TWellTable &Table() const { return m_table; }
    void SetFirstRowHeaders(bool on);
    bool FirstRowHeaders() const { return m_headerRow; }
    void SetAll(bool ticked);
    /// The data rows (after the header row) and their check boxes.
    std::vector<QStringList> DataRows() const;
    std::vector<bool> Ticked() const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    TWellTable m_table;
    std::vector<char> m_ticked; // per table row
    bool m_headerRow = false;
};

class TDlgImportWells : public QDialog {
    Q_OBJECT
public:
    /// lengthUnits: the unit descriptions offered in the unit column.
    explicit TDlgImportWells(const QStringList &lengthUnits, QWidget *parent = nullptr);

    /// Loads the file; false (after telling the user which file and why)
    /// when it cannot be shown.
    bool OpenFile(const QString &fileName);
    /// The mapping as the grid holds it.
    TWellMapping Mapping() const;
    void SetMapping(const TWellMapping &mapping);
    /// Creates the wells of the ticked rows; returns their number.
    int CreateImportedWells(TProject &project) const;

    bool FormCloseQuery();
    void accept() override;

    QTableView *GridData;
    QCheckBox *CBoxFirstRow;
    QLabel *LblMapping;
    QTableWidget *GridMapping;
    QPushButton *BtnAll, *BtnNone, *BtnOK, *BtnCancel;
    QStringList ColHeaders;
    QStringList LengthUnits;
    WellTableModel *Model;
};

} // namespace brv
