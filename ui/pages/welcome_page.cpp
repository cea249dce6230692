/*
 * Builds the start page and draws its two file lists. Row 0 of each list is a header that makeList
 * puts in, and the rows after it are files that carry their path as item data, which the delegate
 * paints as a second text line. A double-click on a row with a path and a click on the show/hide
 * link leave the page as signals; the page itself neither opens a file nor switches the example
 * list at that point. The caller answers the link through ArrangeWelcomePanel, which keeps the
 * state that Retranslate later uses to word the link again.
 */
#include "ui/pages/welcome_page.h"

#include <QCommandLinkButton>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace brv {

namespace {

constexpr int kItemHeight = 44;
// AddItem stores the path under this role and the delegate and ItemFile read it back. A header has
// no such data, which is how it yields an empty path.
constexpr int kPathRole = Qt::UserRole + 1;
// Set on header items alone; for a file item the missing value reads as false.
constexpr int kHeaderRole = Qt::UserRole + 2;

// Draws an item as its caption over its path, the path shortened in the
// middle to the width of the list less 30 pixels.
class FileItemDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        if (index.data(kHeaderRole).toBool()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem opt = option;
        // Fills a copy of the option with the item's text, font and state. The caption is taken
        // out before the style draws, so that the style paints the background and selection but no
        // text of its own beneath the two lines.
        initStyleOption(&opt, index);
        const QString caption = opt.text;
        opt.text.clear();
        QStyle *style = opt.widget ? opt.widget->style() : nullptr;
        if (style)
            style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);

        painter->save();
        // With a row 44 pixels high the margins of 4 leave 36, so the caption and the path get 18
        // pixels each.
        const QRect r = option.rect.adjusted(8, 4, -8, -4);
        QFont bold = option.font;
        bold.setBold(true);
        const bool selected = option.state & QStyle::State_Selected;
        const QPalette &pal = option.palette;
        painter->setPen(selected ? pal.color(QPalette::HighlightedText) : pal.color(QPalette::Text));
        painter->setFont(bold);
        const QFontMetrics boldMetrics(bold);
        painter->drawText(QRect(r.left(), r.top(), r.width(), r.height() / 2), Qt::AlignLeft | Qt::AlignVCenter,
                          boldMetrics.elidedText(caption, Qt::ElideRight, r.width()));
        painter->setFont(option.font);
        painter->setPen(selected ? pal.color(QPalette::HighlightedText) : pal.color(QPalette::PlaceholderText));
        // In a list 400 pixels wide the path may take 370, while its rectangle is 384 wide, so the
        // shortened text fits with room to spare. The lower bound of 0 keeps a very narrow list
        // from giving a negative width.
        const int width = std::max(0, option.rect.width() - 30);
        const QString path =
            QFontMetrics(option.font).elidedText(index.data(kPathRole).toString(), Qt::ElideMiddle, width);
        painter->drawText(QRect(r.left(), r.top() + r.height() / 2, r.width(), r.height() / 2),
                          Qt::AlignLeft | Qt::AlignVCenter, path);
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        if (!index.data(kHeaderRole).toBool())
            size.setHeight(kItemHeight);
        return size;
    }
};

// Must run on an empty list, because other methods find the header as item 0. The text stays empty
// until Retranslate sets it.
void addHeader(QListWidget *list)
{
    auto *header = new QListWidgetItem(list);
    // Enabled without the selectable flag, so the header looks normal but cannot be selected like
    // a file.
    header->setFlags(Qt::ItemIsEnabled);
    header->setData(kHeaderRole, true);
    QFont font = list->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.2);
    header->setFont(font);
    header->setSizeHint(QSize(0, 30));
}

} // namespace

TWelcomePage::TWelcomePage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PanelWelcome"));
    setAutoFillBackground(true);

    LblWelcome = new QLabel(this);
    LblWelcome->setObjectName(QStringLiteral("LblWelcome"));
    QFont big = LblWelcome->font();
    big.setPointSizeF(big.pointSizeF() * 2.0);
    big.setBold(true);
    LblWelcome->setFont(big);
    LblVersion = new QLabel(this);
    LblVersion->setObjectName(QStringLiteral("LblVersion"));

    BtnCreateNewProject = new QCommandLinkButton(this);
    BtnCreateNewProject->setObjectName(QStringLiteral("BtnCreateNewProject"));
    BtnOpenOtherProject = new QCommandLinkButton(this);
    BtnOpenOtherProject->setObjectName(QStringLiteral("BtnOpenOtherProject"));
    BtnVisitWebsite = new QCommandLinkButton(this);
    BtnVisitWebsite->setObjectName(QStringLiteral("BtnVisitWebsite"));

    FilesPolyList = makeList();
    FilesPolyList->setObjectName(QStringLiteral("FilesPolyList"));
    ExamplesPolyList = makeList();
    ExamplesPolyList->setObjectName(QStringLiteral("ExamplesPolyList"));
    ExamplesPolyList->setFixedHeight(210);

    LblExampleslist = new QLabel(this);
    LblExampleslist->setObjectName(QStringLiteral("LblExampleslist"));
    LblExampleslist->setTextFormat(Qt::RichText);
    // Only reports the click. The list and the link's wording change when ArrangeWelcomePanel is
    // called with the new state.
    connect(LblExampleslist, &QLabel::linkActivated, this, [this] { emit ExamplesToggleClicked(); });

    auto *buttons = new QVBoxLayout;
    buttons->addWidget(BtnCreateNewProject);
    buttons->addWidget(BtnOpenOtherProject);
    buttons->addWidget(BtnVisitWebsite);
    buttons->addStretch(1);

    auto *lists = new QVBoxLayout;
    lists->addWidget(FilesPolyList, 1);
    lists->addWidget(ExamplesPolyList);
    auto *toggleRow = new QHBoxLayout;
    toggleRow->addStretch(1);
    toggleRow->addWidget(LblExampleslist);
    lists->addLayout(toggleRow);

    auto *title = new QHBoxLayout;
    title->addWidget(LblWelcome);
    title->addStretch(1);
    title->addWidget(LblVersion, 0, Qt::AlignBottom);

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(28, 20, 28, 12);
    grid->setHorizontalSpacing(24);
    grid->addLayout(title, 0, 0, 1, 2);
    grid->addLayout(buttons, 1, 0);
    grid->addLayout(lists, 1, 1);
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(1, 3);
    grid->setRowStretch(1, 1);

    connect(FilesPolyList, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *item) {
        // The header has no path, so a double-click on it is dropped here and receivers of the
        // signal get a non-empty path.
        if (!ItemFile(item).isEmpty())
            emit FileItemDblClick(ItemFile(item));
    });
    connect(ExamplesPolyList, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *item) {
        if (!ItemFile(item).isEmpty())
            emit FileItemDblClick(ItemFile(item));
    });
    // Comes last because it writes to item 0 of both lists and to the link label, which must all
    // exist by now.
    Retranslate();
}

QListWidget *TWelcomePage::makeList()
{
    auto *list = new QListWidget(this);
    list->setItemDelegate(new FileItemDelegate(list));
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Headers are 30 pixels high and files 44, so the view must not take one item's size for all.
    list->setUniformItemSizes(false);
    addHeader(list);
    return list;
}

void TWelcomePage::Retranslate()
{
    LblWelcome->setText(tr("Welcome to Brivanto"));
    BtnCreateNewProject->setText(tr("Create a new Brivanto project"));
    BtnCreateNewProject->setDescription(tr("Start a new project to analyze pumping or slug tests"));
    BtnOpenOtherProject->setText(tr("Open other project..."));
    BtnOpenOtherProject->setDescription(tr("Browse for a file on your computer"));
    BtnVisitWebsite->setText(tr("Website of Brivanto"));
    BtnVisitWebsite->setDescription(tr("Visit the website of Brivanto in the Internet"));
    FilesPolyList->item(0)->setText(tr("Recent Projects"));
    ExamplesPolyList->item(0)->setText(tr("Example Projects"));
    // Words the show/hide link in the new language while keeping the current visibility.
    ArrangeWelcomePanel(m_examplesVisible);
}

void TWelcomePage::ClearItems(QListWidget *list)
{
    // takeItem hands the item over to the caller, hence the delete. Taking from the end down to a
    // count of 1 leaves row 0, which Retranslate depends on.
    while (list->count() > 1)
        delete list->takeItem(list->count() - 1);
}

QListWidgetItem *TWelcomePage::AddItem(QListWidget *list, const QString &caption, const QString &fileName)
{
    // Constructing the item with the list appends it and gives the list ownership. The returned
    // pointer is valid until the item is removed, for example by ClearItems.
    auto *item = new QListWidgetItem(caption, list);
    item->setData(kPathRole, fileName);
    item->setToolTip(fileName);
    item->setSizeHint(QSize(0, kItemHeight));
    return item;
}

QString TWelcomePage::ItemFile(const QListWidgetItem *item)
{
    return item ? item->data(kPathRole).toString() : QString();
}

void TWelcomePage::ArrangeWelcomePanel(bool examplesVisible)
{
    m_examplesVisible = examplesVisible;
    // The layout gives the recent list whatever height the example list
    // leaves free.
    ExamplesPolyList->setVisible(examplesVisible);
    const QString text = examplesVisible ? tr("Hide example projects") : tr("Show example projects");
    LblExampleslist->setText(QStringLiteral("<a href=\"toggle\">%1</a>").arg(text.toHtmlEscaped()));
}

} // namespace brv
