#include "ui/dialogs/about_box.h"

#include "ui/services/version_info.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>

namespace brv {

TFormAbout::TFormAbout(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FormAbout"));
    setModal(true);
    const QPixmap picture(QStringLiteral(":/help/about.png"));
    const QSize size = picture.isNull() ? QSize(342, 216) : picture.size();
    setFixedSize(size);
    ImageAbout = new QLabel(this);
    ImageAbout->setObjectName(QStringLiteral("ImageAbout"));
    ImageAbout->setGeometry(0, 0, size.width(), size.height());
    ImageAbout->setPixmap(picture);
    // White texts straight on the picture.
    auto label = [this](const char *name, int pointSize, bool bold) {
        auto *l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        l->setAttribute(Qt::WA_TranslucentBackground);
        l->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
        QFont f = l->font();
        f.setPointSize(pointSize);
        f.setBold(bold);
        l->setFont(f);
        return l;
    };
    const TVersionInfo &info = VersionInfo();
    LblProduct = label("LblProduct", 18, true);
    LblProduct->setText(info.read ? info.ProductName() : QStringLiteral("Brivanto"));
    LblProduct->setGeometry(12, 8, size.width() - 24, 36);
    LblVersion = label("LblVersion", 9, false);
    LblVersion->setText(info.VersionText());
    LblVersion->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LblVersion->setGeometry(12, size.height() - 28, size.width() - 24, 20);
}

void TFormAbout::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    accept();
}

} // namespace brv
