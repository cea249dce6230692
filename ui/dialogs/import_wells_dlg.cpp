/*
 * Lets the user choose which rows of a well file to import and which column feeds which well
 * field. OpenFile reads the file into the table model, refills the column lists and sets a default
 * mapping; the user then ticks rows and edits the mapping. CreateImportedWells passes the data
 * rows, their ticks, the mapping and the column letters on to the code that makes the wells. The
 * model keeps the whole table, header row included, and one flag decides whether row 0 counts as
 * data. Accepting is refused while two fields share a column.
 */
#include "ui/dialogs/import_wells_dlg.h"

#include "platform/ui_service.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace brv {

// --- the table ---

void WellTableModel::SetTable(TWellTable table)
{
    beginResetModel();
    m_table = std::move(table);
    // One tick per table row, header row included, so the same row number indexes both vectors.
    m_ticked.assign(m_table.Rows.size(), 1);
    endResetModel();
}

void WellTableModel::SetFirstRowHeaders(bool on)
{
    // OpenFile sets this flag directly after the check box may already have done so by its signal;
    // the second call ends here without another reset.
    if (on == m_headerRow)
        return;
    // A full reset, because the switch changes the look of row 0 and also the numbers of all rows
    // below it.
    beginResetModel();
    m_headerRow = on;
    // The row that becomes a data row again gets a ticked box.
    if (!on && !m_ticked.empty())
        m_ticked[0] = 1;
    endResetModel();
}

void WellTableModel::SetAll(bool ticked)
{
    // The entry of a header row is set too, but Ticked leaves it out. After "Select none", turning
    // the header off still brings row 0 back ticked.
    std::fill(m_ticked.begin(), m_ticked.end(), char(ticked));
    // Only column 0 has boxes, so only that column is announced. With an empty table there is no
    // valid index to announce.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::CheckStateRole});
}

std::vector<QStringList> WellTableModel::DataRows() const
{
    // The test for an empty table keeps begin() + 1 from passing the end. With a header row and 5
    // table rows the result is rows 1 to 4.
    return {m_table.Rows.begin() + (m_headerRow && !m_table.Rows.empty() ? 1 : 0), m_table.Rows.end()};
}

std::vector<bool> WellTableModel::Ticked() const
{
    // Uses the same offset as DataRows, so entry i of both results describes the same row;
    // CreateImportedWells passes them on as a pair.
    return {m_ticked.begin() + (m_headerRow && !m_ticked.empty() ? 1 : 0), m_ticked.end()};
}

int WellTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_table.Rows.size());
}

int WellTableModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : m_table.Columns; }

QVariant WellTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const bool header = m_headerRow && index.row() == 0;
    switch (role) {
    // value() gives an empty string past the end of a row, so rows shorter than the column count
    // show blank cells.
    case Qt::DisplayRole: return m_table.Rows[std::size_t(index.row())].value(index.column());
    case Qt::CheckStateRole:
        if (index.column() == 0 && !header)
            return m_ticked[std::size_t(index.row())] ? Qt::Checked : Qt::Unchecked;
        // An invalid variant makes the view draw no box at all, unlike Unchecked, which draws an
        // empty one.
        return {};
    case Qt::FontRole:
        if (header) {
            QFont f;
            f.setBold(true);
            return f;
        }
        return {};
    case Qt::BackgroundRole:
        if (header)
            return QApplication::palette().button();
        return {};
    default: return {};
    }
}

bool WellTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Refuses the same cells that flags() leaves without a box; the two conditions have to stay in
    // step.
    if (!index.isValid() || role != Qt::CheckStateRole || index.column() != 0 || (m_headerRow && index.row() == 0))
        return false;
    // The view sends the check state as a number, so it is compared with Qt::Checked and not read
    // as a bool.
    m_ticked[std::size_t(index.row())] = value.toInt() == Qt::Checked;
    emit dataChanged(index, index, {Qt::CheckStateRole});
    return true;
}

Qt::ItemFlags WellTableModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() == 0 && !(m_headerRow && index.row() == 0))
        f |= Qt::ItemIsUserCheckable;
    return f;
}

QVariant WellTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return WellColumnLetter(section);
    // Data rows count from 1; the header row has no number.
    const int number = m_headerRow ? section : section + 1;
    // With a header row, row 0 gets 0 and so an empty label, and row 1 gets 1. Without one, row 0
    // gets 1.
    return number > 0 ? QVariant(number) : QVariant(QString());
}

// --- the dialog ---

TDlgImportWells::TDlgImportWells(const QStringList &lengthUnits, QWidget *parent)
    : QDialog(parent), GridData(new QTableView(this)),
      CBoxFirstRow(new QCheckBox(tr("&First row contains headers"), this)),
      LblMapping(new QLabel(tr("Field mapping"), this)), GridMapping(new QTableWidget(wfCount - 1, 2, this)),
      BtnAll(new QPushButton(tr("Select &all"), this)), BtnNone(new QPushButton(tr("Select &none"), this)),
      BtnOK(new QPushButton(tr("Import"), this)), BtnCancel(new QPushButton(tr("Cancel"), this)),
      LengthUnits(lengthUnits), Model(new WellTableModel(this))
{
    setObjectName(QStringLiteral("DlgImportWells"));
    setWindowTitle(tr("Import Wells"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    resize(900, 560);
    GridData->setModel(Model);
    GridData->setWordWrap(false);
    GridData->verticalHeader()->setDefaultSectionSize(GridData->fontMetrics().height() + 6);
    GridData->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    GridData->setStyleSheet(QStringLiteral("QTableView { gridline-color: #b0b0b0; }"));
    GridData->horizontalHeader()->setMinimumSectionSize(60);
    GridMapping->setHorizontalHeaderLabels({tr("Column"), tr("Unit")});
    QStringList fields;
    for (int k = wfName; k < wfCount; ++k)
        fields << WellFieldText(k);
    GridMapping->setVerticalHeaderLabels(fields);
    GridMapping->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    GridMapping->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    GridMapping->setMinimumWidth(300);
    // Grid row r belongs to field r + 1; the loops over fields use k - 1 for the same reason.
    for (int r = 0; r < wfCount - 1; ++r) {
        auto *letter = new QComboBox;
        // Being editable lets setCurrentText in SetMapping put in a text that is not in the list;
        // a fixed list would ignore it.
        letter->setEditable(true);
        GridMapping->setCellWidget(r, 0, letter);
        if (WellFieldHasUnit(r + 1)) {
            auto *unit = new QComboBox;
            unit->addItems(LengthUnits);
            GridMapping->setCellWidget(r, 1, unit);
        } else {
            // A plain item instead of a combo box marks a field without a unit. The qobject_cast
            // in Mapping and SetMapping then gives null, and the unit is skipped.
            auto *none = new QTableWidgetItem(QStringLiteral("-"));
            none->setFlags(Qt::ItemIsEnabled);
            none->setTextAlignment(Qt::AlignCenter);
            GridMapping->setItem(r, 1, none);
        }
    }
    BtnOK->setDefault(true);

    connect(CBoxFirstRow, &QCheckBox::toggled, Model, &WellTableModel::SetFirstRowHeaders);
    connect(BtnAll, &QPushButton::clicked, this, [this] { Model->SetAll(true); });
    connect(BtnNone, &QPushButton::clicked, this, [this] { Model->SetAll(false); });
    connect(BtnOK, &QPushButton::clicked, this, &TDlgImportWells::accept);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *right = new QVBoxLayout;
    right->addWidget(CBoxFirstRow);
    right->addWidget(LblMapping);
    right->addWidget(GridMapping, 1);
    auto *select = new QHBoxLayout;
    select->addWidget(BtnAll);
    select->addWidget(BtnNone);
    right->addLayout(select);
    auto *top = new QHBoxLayout;
    top->addWidget(GridData, 1);
    top->addLayout(right);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnOK);
    buttons->addWidget(BtnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);
}

bool TDlgImportWells::OpenFile(const QString &fileName)
{
    setWindowTitle(tr("Import wells from %1").arg(QFileInfo(fileName).fileName()));
    TWellTable table;
    QString error;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = LoadWellTable(fileName, table, error);
    QApplication::restoreOverrideCursor();
    // Returns before the model and the mapping are touched.
    if (!ok) {
        // Saying which file and why, rather than showing nothing.
        ui().ShowMessage(tr("Cannot import wells from %1: %2.").arg(fileName, error), mtError);
        return false;
    }
    // Both values are read before the table is moved into the model, as the local one cannot be
    // relied on afterwards.
    const bool shapefile = table.IsShapefile;
    const int columns = table.Columns;
    Model->SetTable(std::move(table));
    ColHeaders.clear();
    for (int c = 0; c < columns; ++c)
        ColHeaders << WellColumnLetter(c);
    for (int r = 0; r < wfCount - 1; ++r) {
        auto *letter = static_cast<QComboBox *>(GridMapping->cellWidget(r, 0));
        letter->clear();
        // The blank first entry stands for a field without a column.
        letter->addItem(QString());
        letter->addItems(ColHeaders);
    }
    // Comes after the lists are refilled, because clearing and filling a box replaces its text.
    SetMapping(TWellMapping::Default(columns, shapefile));
    CBoxFirstRow->setChecked(shapefile);
    // setChecked sends its signal only when the state changes, so the flag is also set directly.
    Model->SetFirstRowHeaders(shapefile);
    if (columns <= 32)
        GridData->resizeColumnsToContents();
    return true;
}

TWellMapping TDlgImportWells::Mapping() const
{
    TWellMapping m;
    for (int k = wfName; k < wfCount; ++k) {
        m.Column[k] = static_cast<QComboBox *>(GridMapping->cellWidget(k - 1, 0))->currentText();
        if (auto *unit = qobject_cast<QComboBox *>(GridMapping->cellWidget(k - 1, 1)))
            m.Unit[k] = unit->currentText();
    }
    return m;
}

void TDlgImportWells::SetMapping(const TWellMapping &mapping)
{
    for (int k = wfName; k < wfCount; ++k) {
        static_cast<QComboBox *>(GridMapping->cellWidget(k - 1, 0))->setCurrentText(mapping.Column[k]);
        if (auto *unit = qobject_cast<QComboBox *>(GridMapping->cellWidget(k - 1, 1))) {
            // A unit text that is not offered leaves the box as it was; index -1 would blank it.
            const int i = unit->findText(mapping.Unit[k]);
            if (i >= 0)
                unit->setCurrentIndex(i);
        }
    }
}

int TDlgImportWells::CreateImportedWells(TProject &project) const
{
    // The qualified name is needed: inside the class the plain name finds this member and hides
    // the free function.
    return brv::CreateImportedWells(project, Model->DataRows(), Model->Ticked(), Mapping(), ColHeaders,
                                    Model->Table().Numbers);
}

bool TDlgImportWells::FormCloseQuery()
{
    if (Mapping().HasDuplicates()) {
        ui().ShowMessage(tr("You have selected duplicate columns for the fields. Please check your mapping settings."),
                         mtError);
        return false;
    }
    return true;
}

void TDlgImportWells::accept()
{
    // Without the call to the base the dialog stays open with the user's mapping, ready to be
    // corrected. Cancel goes to reject and skips the check.
    if (FormCloseQuery())
        QDialog::accept();
}

} // namespace brv
