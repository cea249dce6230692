// The geometry pictures are drawn once, when first asked for: ground and
// water table, the bore with its packer and test interval, and either a
// gauge on the surface pipe or a transducer below the packer.
#include "reports/lugeon_pictures.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPainterPath>

namespace brv {

namespace {

QImage makePicture(bool Transducer)
{
    QImage image(400, 600, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QPen outline(Qt::black, 4);
    // Ground surface and the water table.
    p.setPen(outline);
    p.drawLine(0, 140, 400, 140);
    p.setPen(QPen(QColor(40, 90, 200), 3, Qt::DashLine));
    p.drawLine(0, 250, 130, 250);
    p.drawLine(270, 250, 400, 250);
    p.setBrush(QColor(40, 90, 200));
    p.setPen(Qt::NoPen);
    p.drawPolygon(QPolygon({QPoint(60, 250), QPoint(44, 226), QPoint(76, 226)}));
    // The bore.
    p.setBrush(QColor(235, 225, 205));
    p.setPen(outline);
    p.drawRect(150, 140, 100, 440);
    // Packer and the test interval below it.
    p.setBrush(QColor(90, 90, 90));
    p.drawRect(146, 330, 108, 50);
    p.setBrush(QColor(160, 200, 240));
    p.drawRect(150, 380, 100, 200);
    p.setPen(QPen(Qt::black, 2));
    for (int y = 400; y < 580; y += 30)
        p.drawLine(160, y, 240, y + 12);
    // Injection pipe from the surface down to the packer.
    p.setPen(outline);
    p.setBrush(Qt::white);
    p.drawRect(190, 40, 20, 290);
    if (Transducer) {
        p.setBrush(QColor(220, 60, 60));
        p.drawRect(185, 420, 30, 70);
        p.setPen(QPen(Qt::black, 2));
        p.drawLine(200, 330, 200, 420);
    } else {
        p.setBrush(QColor(220, 60, 60));
        p.drawLine(210, 70, 270, 70);
        p.drawEllipse(QPoint(300, 70), 30, 30);
        p.setPen(QPen(Qt::black, 3));
        p.drawLine(300, 70, 318, 52);
    }
    p.end();
    return image;
}

struct Pictures {
    QImage Gauge, Transducer;
    bool Loaded = false;
};

Pictures &pictures()
{
    static Pictures p;
    return p;
}

// The picture under the name the current language gives it, else the drawn one.
QImage loadPicture(const char *name, bool Transducer)
{
    const QImage named(QCoreApplication::translate("LugeonPictures", name));
    return named.isNull() ? makePicture(Transducer) : named;
}

const Pictures &loaded()
{
    Pictures &p = pictures();
    if (!p.Loaded)
        ReloadLugeonPictures();
    return p;
}

} // namespace

const QImage &LugeonGaugePicture() { return loaded().Gauge; }

const QImage &LugeonTransducerPicture() { return loaded().Transducer; }

void ReloadLugeonPictures()
{
    Pictures &p = pictures();
    p.Gauge = loadPicture(QT_TRANSLATE_NOOP("LugeonPictures", ":/pictures/lugeon_gauge.png"), false);
    p.Transducer = loadPicture(QT_TRANSLATE_NOOP("LugeonPictures", ":/pictures/lugeon_transducer.png"), true);
    p.Loaded = true;
}

} // namespace brv
